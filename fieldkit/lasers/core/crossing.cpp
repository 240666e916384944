/*
 * Treats the ped as an upright cylinder: the segment is clipped to the part inside the height
 * band, then the point of that part horizontally nearest the ped's axis is compared with the
 * reach.
 */
#include "lasers/core/crossing.h"

#include <algorithm>
#include <cmath>

namespace mod_wrp::core {

namespace {
constexpr float kBelow = 1.05f;
constexpr float kAbove = 0.92f;
constexpr float kBodyRadius = 0.46f;
}  // namespace

bool SegmentTouchesPed(host::RwV3d A, host::RwV3d B, float width, host::RwV3d P) {
    const float dx = B.x - A.x, dy = B.y - A.y, dz = B.z - A.z;
    // Written as a negated comparison so that NaN coordinates fail too.
    if (!(dx * dx + dy * dy + dz * dz >= 1e-5f)) return false;
    const float bottom = P.z - kBelow, top = P.z + kAbove;
    float tmin, tmax;
    if (std::fabs(dz) < 1e-5f) {
        if (!(A.z >= bottom && A.z <= top)) return false;
        tmin = 0.0f;
        tmax = 1.0f;
    } else {
        const float t0 = (bottom - A.z) / dz, t1 = (top - A.z) / dz;
        tmin = std::max(std::min(t0, t1), 0.0f);
        tmax = std::min(std::max(t0, t1), 1.0f);
        if (!(tmin <= tmax)) return false;
    }
    const float h2 = dx * dx + dy * dy;
    // On a nearly vertical segment the horizontal distance barely changes, so any point in the
    // band will do.
    float t = tmin;
    if (h2 > 1e-6f) t = std::clamp(((P.x - A.x) * dx + (P.y - A.y) * dy) / h2, tmin, tmax);
    const float ex = P.x - (A.x + t * dx), ey = P.y - (A.y + t * dy);
    const float reach = width + kBodyRadius;
    return ex * ex + ey * ey <= reach * reach;
}

}  // namespace mod_wrp::core
