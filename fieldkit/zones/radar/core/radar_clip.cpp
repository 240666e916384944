/*
 * Cuts a zone's radar-space outline down to the visible area through a chain of half-plane clips.
 * ClipWith makes one cut for a signed-distance function, and ClipZoneToRadar applies it to the
 * four box sides and then, for the mini radar, to the circle's sides. Two buffers swap roles after
 * each cut, because the walk still reads its input while it writes.
 */
#include "radar_clip.h"

#include <cfloat>
#include <cmath>

namespace mod_zones {

namespace {

RadarCircleNormals MakeCircleNormals() {
    RadarCircleNormals normals{};
    normals.n[0][0] = 1.0f;
    normals.n[1][0] = 0.0f;
    for (int k = 1; k < kRadarCircleSides; ++k) {
        const double angle = k * 2.0 * 3.14159265358979323846 / kRadarCircleSides;
        normals.n[0][k] = static_cast<float>(std::cos(angle));
        normals.n[1][k] = static_cast<float>(std::sin(angle));
    }
    return normals;
}

// The shared walk: `inside(p)` is f(p) >= 0.
template <class SignedDistance>
int ClipWith(const RadarPoint* in, int n, RadarPoint* out, int maxOut, SignedDistance f) {
    if (n <= 0) return 0;
    int written = 0;
    const auto emit = [&](RadarPoint p) {
        // Points beyond maxOut are dropped, so the output never overruns.
        if (written < maxOut) out[written++] = p;
    };
    // Starting from the last point makes the closing edge, last to first, part of the walk.
    RadarPoint prev = in[n - 1];
    float fPrev = f(prev);
    for (int i = 0; i < n; ++i) {
        const RadarPoint cur = in[i];
        const float fCur = f(cur);
        const bool prevInside = fPrev >= 0;
        const bool curInside = fCur >= 0;
        if (prevInside != curInside) {
            const float denom = fPrev - fCur;
            // The fraction of the edge where the distance reaches zero: from 0.5 to -1.5, t is 0.5
            // / 2.0 = 0.25. Nearly equal distances give 0 instead of a division by almost nothing.
            float t = std::fabs(denom) <= 1e-6f ? 0.0f : fPrev / denom;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            emit({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
        }
        // The crossing goes out before the current point, which keeps the outline in order when
        // the edge enters the visible side.
        if (curInside) emit(cur);
        prev = cur;
        fPrev = fCur;
    }
    return written;
}

}  // namespace

const RadarCircleNormals kRadarCircleNormals = MakeCircleNormals();

// NaN fails the comparison and infinity exceeds FLT_MAX, so both give false.
bool IsFiniteRadarValue(float v) { return std::fabs(v) <= FLT_MAX; }

int ClipPolyHalfPlane(const RadarPoint* in, int n, RadarPoint* out, int maxOut, int axis, float value,
                      bool keepGreater) {
    return ClipWith(in, n, out, maxOut, [&](RadarPoint p) {
        const float c = axis == 0 ? p.x : p.y;
        return keepGreater ? c - value : value - c;
    });
}

int ClipZoneToRadar(const RadarPoint (&corners)[4], bool menuMap, RadarPoint (&out)[kMiniRadarClipPoints]) {
    RadarPoint a[kMiniRadarClipPoints];
    RadarPoint b[kMiniRadarClipPoints];
    for (int i = 0; i < 4; ++i) a[i] = corners[i];
    int n = 4;
    // A convex outline gains at most one point per cut: 4 + 4 = 8 for the menu map, 4 + 4 + 32 =
    // 40 for the mini radar, both within the cap.
    const int cap = menuMap ? kMenuMapClipPoints : kMiniRadarClipPoints;
    const float hx = menuMap ? kMenuMapHalfWidth : kMiniRadarApothem;
    const float hy = menuMap ? kMenuMapHalfHeight : kMiniRadarApothem;
    struct Plane {
        int axis;
        float value;
        bool keepGreater;
    };
    const Plane box[4] = {{0, -hx, true}, {0, hx, false}, {1, -hy, true}, {1, hy, false}};
    RadarPoint* src = a;
    RadarPoint* dst = b;
    for (const Plane& p : box) {
        n = ClipPolyHalfPlane(src, n, dst, cap, p.axis, p.value, p.keepGreater);
        if (n < 3) return 0;
        RadarPoint* t = src;
        src = dst;
        dst = t;
    }
    if (!menuMap) {
        for (int k = 0; k < kRadarCircleSides; ++k) {
            const float c = kRadarCircleNormals.n[0][k];
            const float s = kRadarCircleNormals.n[1][k];
            // Positive towards the centre: against side 0, the point (1, 0) gives 0.96 - 1 = -0.04
            // and is cut off.
            n = ClipWith(src, n, dst, cap, [&](RadarPoint p) { return kMiniRadarApothem - (p.x * c + p.y * s); });
            if (n < 3) return 0;
            RadarPoint* t = src;
            src = dst;
            dst = t;
        }
    }
    for (int i = 0; i < n; ++i) out[i] = src[i];
    return n;
}

ZoneColor RadarZoneColor(const ZoneRect& zone, bool menuMap) {
    ZoneColor c = PaletteColor(zone.color);
    if (zone.type == kZoneDanger)
        c.a = menuMap ? 145 : 135;
    else
        c.a = menuMap ? 128 : 118;
    return c;
}

// Neighbouring entries share an edge; another order could make the outline cross itself and break
// the clipping.
void ZoneWorldCorners(const ZoneRect& zone, RadarPoint (&out)[4]) {
    out[0] = {zone.minX, zone.maxY};
    out[1] = {zone.maxX, zone.maxY};
    out[2] = {zone.maxX, zone.minY};
    out[3] = {zone.minX, zone.minY};
}

}  // namespace mod_zones
