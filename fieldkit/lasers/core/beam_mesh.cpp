#include "lasers/core/beam_mesh.h"

#include <cmath>

#include "lasers/core/beam_geometry.h"

namespace mod_wrp::core {

namespace {

using host::RwV3d;

constexpr float kMinBeam = 0.02f;
constexpr float kUpScale = 0.8660254f;

struct Ribbon {
    float halfWidth;
    std::uint32_t color;
};

void AddRibbon(BeamMesh& m, RwV3d start, RwV3d d, RwV3d dir, const Ribbon& ribbon, int segments) {
    const float step = 1.0f / static_cast<float>(segments);
    const int first = m.vertexCount;
    const RwV3d offset = dir * ribbon.halfWidth;
    for (int k = 0; k <= segments; ++k) {
        const float u = static_cast<float>(k) * step;
        const RwV3d p = start + d * u;
        m.vertices[m.vertexCount++] = {p + offset, {0, 0, 0}, ribbon.color, u, 0.0f};
        m.vertices[m.vertexCount++] = {p + offset * -1.0f, {0, 0, 0}, ribbon.color, u, 1.0f};
    }
    for (int k = 0; k < segments; ++k) {
        const auto h = static_cast<std::uint16_t>(first + 2 * k);
        const std::uint16_t tri[6] = {h, static_cast<std::uint16_t>(h + 1), static_cast<std::uint16_t>(h + 3),
                                      h, static_cast<std::uint16_t>(h + 3), static_cast<std::uint16_t>(h + 2)};
        for (const std::uint16_t i : tri) m.indices[m.indexCount++] = i;
    }
}

}  // namespace

int BeamSegments(float length) {
    const int n = static_cast<int>(std::floor(length * 0.25f)) + 1;
    return n < 2 ? 2 : (n > kMaxBeamSegments ? kMaxBeamSegments : n);
}

bool BuildBeamMesh(RwV3d start, RwV3d end, float width, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a, BeamMesh& m) {
    m.vertexCount = 0;
    m.indexCount = 0;
    const RwV3d d{end.x - start.x, end.y - start.y, end.z - start.z};
    const float L = Length(d);
    if (!(L >= kMinBeam) || !std::isfinite(L)) return false;
    const RwV3d dir = d * (1.0f / L);
    const RwV3d reference = std::fabs(dir.z) < 0.92f ? RwV3d{0, 0, 1} : RwV3d{1, 0, 0};
    const RwV3d side = NormalisedOrUp(Cross(dir, reference), kMinBeamVectorLength);
    const RwV3d upRaw = Cross(dir, side);
    const RwV3d up =
        Length(upRaw) < 1e-6f ? RwV3d{0, 0, kUpScale} : NormalisedOrUp(upRaw, kMinBeamVectorLength) * kUpScale;
    const RwV3d ribbonDirs[3] = {side, up + side * 0.5f, up + side * -0.5f};

    const Ribbon layers[3] = {
        {2.5f * width, Argb(static_cast<std::uint8_t>(a * 48 / 255), r, g, b)},
        {width, Argb(static_cast<std::uint8_t>(a * 165 / 255), r, g, b)},
        {0.3f * width, Argb(a, CoreChannel(r), CoreChannel(g), CoreChannel(b))},
    };
    const int segments = BeamSegments(L);
    for (const RwV3d& ribbonDir : ribbonDirs) {
        for (const Ribbon& layer : layers) AddRibbon(m, start, d, ribbonDir, layer, segments);
    }
    return true;
}

}  // namespace mod_wrp::core
