/*
 * Appends to the host's buffer in place. ExtendStrip needs two vertices already stored and room
 * for two more and six indices; FixUpLast must follow it, since new vertices start with zero
 * coordinates.
 */
#include "sky_strip.h"

namespace skyshade {

void ExtendStrip(const SkyBuffer& buffer, Vec3 q1, Vec3 q2, Rgb color) {
    const std::int32_t n = *buffer.vertexCount;
    const std::int32_t k = *buffer.indexCount;
    // With n = 4 this is 2, 4, 3 and 3, 4, 5: two triangles sharing the edge 3-4.
    const std::uint16_t order[6] = {
        std::uint16_t(n - 2), std::uint16_t(n), std::uint16_t(n - 1),
        std::uint16_t(n - 1), std::uint16_t(n), std::uint16_t(n + 1),
    };
    for (int i = 0; i < 6; ++i) buffer.indices[k + i] = order[i];
    const std::uint32_t packed = PackColor(color);
    SkyVertex& a = buffer.vertices[n];
    SkyVertex& b = buffer.vertices[n + 1];
    a.position = q1;
    b.position = q2;
    a.color = b.color = packed;
    a.u = a.v = b.u = b.v = 0.0f;
    *buffer.vertexCount = n + 2;
    *buffer.indexCount = k + 6;
}

void FixUpLast(const SkyBuffer& buffer, const float* uv, int count) {
    // With six vertices stored and a count of 2, writing starts at vertex 4.
    const std::int32_t first = *buffer.vertexCount - count;
    for (int i = 0; i < count; ++i) {
        buffer.vertices[first + i].u = uv[2 * i];
        buffer.vertices[first + i].v = uv[2 * i + 1];
    }
}

}  // namespace skyshade
