// Appending to the host's immediate-mode 3D buffer: the strip extension that joins the last two
// stored vertices to two new ones, and the texture-coordinate fix-ups of the last vertices.
#pragma once
#include <cstdint>

#include "sky_plan.h"

namespace skyshade {

// The host's 36-byte immediate-mode vertex.
struct SkyVertex {
    Vec3 position;
    Vec3 normal;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(SkyVertex) == 36, "host immediate-mode 3D vertex is 36 bytes");

struct SkyBuffer {
    std::int32_t* vertexCount;
    std::int32_t* indexCount;
    std::uint16_t* indices;
    SkyVertex* vertices;
};

// Six indices n-2, n, n-1, n-1, n, n+1, two vertices q1, q2 with the colour and u = v = 0.
void ExtendStrip(const SkyBuffer& buffer, Vec3 q1, Vec3 q2, Rgb color);
// u, v of the last `count` vertices, oldest first (pairs in `uv`).
void FixUpLast(const SkyBuffer& buffer, const float* uv, int count);

}  // namespace skyshade
