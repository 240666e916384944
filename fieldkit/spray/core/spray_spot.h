// Spray spot records: the script's 15 spots, the archive of finished tags and the placement
// preview, with the rules that place, archive, progress and clear them.
#pragma once
#include <cstdint>

#include "common/geom.h"
#include "common/host/types.h"

namespace mod_spray::core {

using fk::geom::IsFinite;
using fk::geom::Length;
using fk::geom::NormalisedOrUp;
using host::RwV3d;

// Shorter normals and directions than this are not normalised: they fall back to (0, 1, 0).
constexpr float kMinNormalLength = 1e-5f;

constexpr int kSpotCount = 15;
constexpr int kArchiveCapacity = 64;
constexpr int kGridRows = 5;
constexpr int kGridColumns = 7;
constexpr int kGridCells = kGridRows * kGridColumns;  // 35

// One spot, archive entry or preview.
struct SpraySpot {
    std::uint8_t used;
    std::int32_t imageIdx;
    float width;       // tag width, metres
    float height;      // underlay width, metres
    std::int32_t underlay;  // 0 none, 1 rival tag, n >= 2 catalog image n - 2
    std::int32_t scriptFlag;
    RwV3d pos;
    RwV3d normal;
    float progress;
    std::uint32_t doneMs;
    // Render cache, written by the first frame after placement.
    float surfaceOffset;
    std::uint8_t surfaceFitted;
    float gridOffsets[kGridCells];
    std::uint8_t gridHasHits;
    // Names the wall fit that wrote `gridOffsets` (new for every fit, never 0 after one): kept
    // meshes lifted by these offsets stay valid while it is the same.
    std::uint32_t fitSerial;
    // The wall basis (unit normal, right, up) as last worked out, and the normal it was worked
    // out from: the renderer redoes it only when `normal` changes.
    std::uint8_t basisReady;
    RwV3d basisFrom;
    RwV3d basis[3];
};

struct SprayRecords {
    SpraySpot spots[kSpotCount];
    SpraySpot persisted[kArchiveCapacity];  // oldest first
    std::int32_t persistedCount;
    SpraySpot preview;
};

// A wall point and normal as the scripts pass them: x, y, z, then nx, ny, nz.
struct WallHit {
    RwV3d point;
    RwV3d normal;
};
WallHit WallHitFromFloats(const float* six);

struct SpotSize {
    float width, height;
};
// Width below 0.5 (or not finite) becomes 0.5, else at most 4. The height comes from
// `heightArg` when above 0.35, else from width * 1.05, with the same bounds.
SpotSize ApplySizeRule(float widthArg, float heightArg);

// Index into a catalog of `count` images, negative indices counting from the end; 0 when empty.
std::int32_t ResolveImageIndex(std::int32_t count, std::int32_t index);

struct Placement {
    std::int32_t imageIdx;  // resolved
    float width, height;    // script values, the size rule still to apply
    std::int32_t underlay;
    std::int32_t flag;
    WallHit hit;
};

bool IsValidSpotNumber(int spot);

// Places spot `spot` (finished tags move into the archive first); false when the number is out
// of range or the point is not finite.
bool PlaceSpot(SprayRecords& records, int spot, const Placement& placement);

// Copies a finished spot into the archive (over an entry closer than 0.25 m, else appended,
// dropping the oldest when full).
void ArchiveCompletedSpot(SprayRecords& records, const SpraySpot& spot);

// Shows the preview at `placement` (hidden when its point is not finite), keeping the wall fit
// when the preview only moved by up to 2 cm on the same wall with the same size.
void PlacePreview(SprayRecords& records, const Placement& placement);
void HidePreview(SprayRecords& records);

void SetSpotProgress(SprayRecords& records, int spot, float progress, std::uint32_t nowMs);
int SpotProgressThousandths(const SprayRecords& records, int spot);
void RemoveSpot(SprayRecords& records, int spot);
void ClearAllRecords(SprayRecords& records);
// Used flags of every record cleared (a new game or a load).
void DropAllRecords(SprayRecords& records);
int UsedSpotCount(const SprayRecords& records);
int CompletedSpotCount(const SprayRecords& records);
bool HasAnythingToDraw(const SprayRecords& records);

// Forces the render cache to be rebuilt.
void ResetRenderCache(SpraySpot& spot);

}  // namespace mod_spray::core
