// RenderWare immediate-mode 3D drawing: transform a vertex batch, draw it indexed, end the batch.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::im3d {

constexpr Addr kTransform = 0x7EF450;               // (vertices, count, matrix or null, flags) -> bool
constexpr Addr kRenderIndexedPrimitive = 0x7EF550;  // (primitive type, indices, index count)
constexpr Addr kEnd = 0x7EF520;

constexpr int kTriangleList = 3;

using Index = std::uint16_t;

using TransformFn = bool(__cdecl*)(RwIm3DVertex* vertices, std::uint32_t count, void* matrix, std::uint32_t flags);
using RenderIndexedPrimitiveFn = void(__cdecl*)(int primitiveType, Index* indices, std::int32_t count);
using EndFn = void(__cdecl*)();

inline bool Transform(RwIm3DVertex* vertices, std::uint32_t count) {
    return Routine<TransformFn>(kTransform)(vertices, count, nullptr, 0);
}
inline void RenderIndexedTriangles(Index* indices, std::int32_t count) {
    Routine<RenderIndexedPrimitiveFn>(kRenderIndexedPrimitive)(kTriangleList, indices, count);
}
inline void End() { Routine<EndFn>(kEnd)(); }

}  // namespace host::im3d

namespace host::im3d {

constexpr std::uint32_t kFlagVertexRgba = 16;       // per-vertex colour
constexpr std::uint32_t kFlagVertexUv = 1;          // texture coordinates

inline bool Transform(RwIm3DVertex* vertices, std::uint32_t count, std::uint32_t flags) {
    return Routine<TransformFn>(kTransform)(vertices, count, nullptr, flags);
}

}  // namespace host::im3d
