/*
 * Holds the rules by which spray records change state. A spot starts at progress 0, is finished at
 * 1, and is copied into the archive when its slot is placed again or when spot 0 is placed. The
 * archive is a packed array, oldest first, whose live part is the first `persistedCount` entries.
 * The preview is a single record outside both arrays and is never archived here. Placement resets
 * the wall fit flags, except where a nearly unmoved preview can keep its fit.
 */
#include "spray/core/spray_spot.h"

#include <cstring>

namespace mod_spray::core {

namespace {

constexpr float kMinSize = 0.5f;
constexpr float kMaxSize = 4.0f;
constexpr float kHeightSourceFloor = 0.35f;
constexpr float kUnderlayFactor = 1.05f;
constexpr float kNearArchived = 0.25f;
constexpr float kPreviewStillMoved = 0.02f;
constexpr float kPreviewStillNormalDot = 0.998f;
constexpr float kPreviewStillSize = 0.05f;

float Distance(RwV3d a, RwV3d b) { return Length(a - b); }

bool IsFinished(const SpraySpot& s) { return s.progress >= 1.0f; }

void Empty(SpraySpot& s) {
    s.used = 0;
    s.progress = 0.0f;
    s.doneMs = 0;
}

// Closes the gap after each removal, so the remaining entries keep their age order and stay
// packed.
void RemoveArchivedNear(SprayRecords& r, RwV3d point) {
    int i = 0;
    while (i < r.persistedCount) {
        if (Distance(r.persisted[i].pos, point) < kNearArchived) {
            for (int k = i; k + 1 < r.persistedCount; ++k) r.persisted[k] = r.persisted[k + 1];
            --r.persistedCount;
            r.persisted[r.persistedCount].used = 0;
        } else {
            // Advances only when nothing was removed: after a removal the next entry has moved
            // into index i and still has to be checked.
            ++i;
        }
    }
}

}  // namespace

WallHit WallHitFromFloats(const float* six) {
    return {{six[0], six[1], six[2]}, {six[3], six[4], six[5]}};
}

// With width 2 and height 0 the source is 2.1, which becomes the height; with width 4 it is 4.2,
// cut to 4. A height of 0.4 passes the 0.35 floor and is then raised to 0.5. A NaN height fails
// the comparison and falls back to the width.
SpotSize ApplySizeRule(float widthArg, float heightArg) {
    SpotSize size{};
    size.width = (!IsFinite(widthArg) || widthArg < kMinSize) ? kMinSize : (widthArg > kMaxSize ? kMaxSize : widthArg);
    const float source = heightArg > kHeightSourceFloor ? heightArg : widthArg * kUnderlayFactor;
    size.height = (IsFinite(source) && source >= kMinSize) ? (source > kMaxSize ? kMaxSize : source) : kMinSize;
    return size;
}

std::int32_t ResolveImageIndex(std::int32_t count, std::int32_t index) {
    if (count < 1) return 0;
    // C++ remainders keep the sign of the dividend, so count is added before the second remainder.
    // For count 5, index -1 gives 4, -7 gives 3 and 7 gives 2.
    return (count + index % count) % count;
}

bool IsValidSpotNumber(int spot) { return spot >= 0 && spot < kSpotCount; }

// Clears only the offset and the flags; the grid offsets and their serial stay as they were.
void ResetRenderCache(SpraySpot& spot) {
    spot.surfaceOffset = 0.0f;
    spot.surfaceFitted = 0;
    spot.gridHasHits = 0;
}

void ArchiveCompletedSpot(SprayRecords& r, const SpraySpot& spot) {
    SpraySpot copy = spot;
    copy.used = 1;
    copy.progress = 1.0f;
    for (int i = 0; i < r.persistedCount; ++i) {
        if (r.persisted[i].used && Distance(r.persisted[i].pos, spot.pos) < kNearArchived) {
            // The replaced entry keeps its place in the age order, so refreshing a tag does not
            // make it newer for eviction.
            r.persisted[i] = copy;
            return;
        }
    }
    if (r.persistedCount >= kArchiveCapacity) {
        for (int k = 0; k + 1 < kArchiveCapacity; ++k) r.persisted[k] = r.persisted[k + 1];
        r.persistedCount = kArchiveCapacity - 1;
    }
    r.persisted[r.persistedCount++] = copy;
}

// Both checks come before any change, so a refused placement leaves the records untouched.
bool PlaceSpot(SprayRecords& r, int spot, const Placement& p) {
    if (!IsValidSpotNumber(spot) || !IsFinite(p.hit.point)) return false;
    // Placing spot 0 archives and empties every finished spot, not just its own; unfinished spots
    // stay. Other numbers archive only the spot about to be overwritten.
    if (spot == 0) {
        for (SpraySpot& s : r.spots) {
            if (!s.used || !IsFinished(s)) continue;
            ArchiveCompletedSpot(r, s);
            Empty(s);
        }
    } else if (r.spots[spot].used && IsFinished(r.spots[spot])) {
        ArchiveCompletedSpot(r, r.spots[spot]);
    }
    // Must follow the archiving above: a finished tag placed again at the same point has just been
    // archived there, and this removes that copy so it does not lie under the new one.
    RemoveArchivedNear(r, p.hit.point);

    SpraySpot& s = r.spots[spot];
    const SpotSize size = ApplySizeRule(p.width, p.height);
    s.used = 1;
    s.imageIdx = p.imageIdx;
    s.width = size.width;
    s.height = size.height;
    s.pos = p.hit.point;
    s.underlay = p.underlay > 0 ? p.underlay : 0;
    s.scriptFlag = p.flag != 0;
    s.normal = NormalisedOrUp(p.hit.normal, kMinNormalLength);
    s.doneMs = 0;
    s.progress = 0.0f;
    ResetRenderCache(s);
    return true;
}

void HidePreview(SprayRecords& r) { r.preview.used = 0; }

void PlacePreview(SprayRecords& r, const Placement& p) {
    SpraySpot& v = r.preview;
    const SpotSize size = ApplySizeRule(p.width, p.height);
    v.used = 1;
    v.imageIdx = p.imageIdx;
    // A bad point only hides the preview; its old position and fit remain for comparison with the
    // next placement.
    if (!IsFinite(p.hit.point)) {
        HidePreview(r);
        return;
    }
    const RwV3d normal = NormalisedOrUp(p.hit.normal, kMinNormalLength);
    // Compares with the previous placement, so it must run before the fields below are
    // overwritten. A normal dot of 0.998 allows a tilt of about 3.6 degrees.
    const bool stillFits = v.surfaceFitted && Distance(p.hit.point, v.pos) <= kPreviewStillMoved &&
                           Dot(normal, v.normal) >= kPreviewStillNormalDot &&
                           std::fabs(size.width - v.width) <= kPreviewStillSize;
    const bool heightMoved = std::fabs(size.height - v.height) > kPreviewStillSize;
    v.pos = p.hit.point;
    v.normal = normal;
    v.width = size.width;
    v.height = size.height;
    if (!stillFits || heightMoved) ResetRenderCache(v);
    v.underlay = p.underlay > 0 ? p.underlay : 0;
    v.scriptFlag = 0;
    v.progress = 1.0f;
}

void SetSpotProgress(SprayRecords& r, int spot, float progress, std::uint32_t nowMs) {
    if (!IsValidSpotNumber(spot) || !r.spots[spot].used) return;
    SpraySpot& s = r.spots[spot];
    const float value = (!IsFinite(progress) || progress < 0.0f) ? 0.0f : (progress > 1.0f ? 1.0f : progress);
    // Stamps the time only on the step from below 1 to 1. Repeated calls with 1 keep the first
    // time; dropping below 1 and finishing again stamps a new one.
    if (s.progress < 1.0f && value >= 1.0f) s.doneMs = nowMs;
    s.progress = value;
}

int SpotProgressThousandths(const SprayRecords& r, int spot) {
    if (!IsValidSpotNumber(spot) || !r.spots[spot].used) return 0;
    // Rounds to nearest: 0.4567 gives 457. A progress of 0.9996 gives 1000 although the spot does
    // not yet count as finished.
    return static_cast<int>(r.spots[spot].progress * 1000.0f + 0.5f);
}

// Drops the spot without archiving it, even when finished.
void RemoveSpot(SprayRecords& r, int spot) {
    if (!IsValidSpotNumber(spot)) return;
    r.spots[spot].used = 0;
    r.spots[spot].progress = 0.0f;
}

void ClearAllRecords(SprayRecords& r) {
    for (SpraySpot& s : r.spots) Empty(s);
    for (SpraySpot& s : r.persisted) Empty(s);
    r.persistedCount = 0;
    HidePreview(r);
}

// Leaves progress and times in place, unlike ClearAllRecords. The capacity bound keeps the loop
// inside the array whatever the stored count is.
void DropAllRecords(SprayRecords& r) {
    for (SpraySpot& s : r.spots) s.used = 0;
    for (int i = 0; i < r.persistedCount && i < kArchiveCapacity; ++i) r.persisted[i].used = 0;
    r.persistedCount = 0;
    r.preview.used = 0;
}

int UsedSpotCount(const SprayRecords& r) {
    int n = 0;
    for (const SpraySpot& s : r.spots) n += s.used != 0;
    return n;
}

int CompletedSpotCount(const SprayRecords& r) {
    int n = 0;
    for (const SpraySpot& s : r.spots) n += s.used && IsFinished(s);
    return n;
}

bool HasAnythingToDraw(const SprayRecords& r) { return r.preview.used || r.persistedCount > 0 || UsedSpotCount(r) > 0; }

}  // namespace mod_spray::core
