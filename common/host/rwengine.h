// The RenderWare engine instance: near-screen z, render states and immediate-mode 2D drawing.
#pragma once
#include "memory.h"

namespace host::rwengine {

constexpr Addr kInstance = 0xC97B24;  // pointer
constexpr std::uint32_t kNearScreenZ = 0x18;     // float
constexpr std::uint32_t kSetRenderState = 0x20;  // (state, value)
constexpr std::uint32_t kGetRenderState = 0x24;  // (state, out value)
constexpr std::uint32_t kIm2DRenderPrimitive = 0x30;  // (type, vertices, count)

constexpr int kPrimTriangleStrip = 4;

// Screen-space vertex: position, reciprocal w, ARGB colour, texture coordinates.
struct Im2DVertex {
    float x, y, z, rhw;
    std::uint32_t color;
    float u, v;
};

using SetRenderStateFn = int(__cdecl*)(int state, std::uintptr_t value);
using GetRenderStateFn = int(__cdecl*)(int state, void* value);
using Im2DRenderPrimitiveFn = int(__cdecl*)(int type, Im2DVertex* vertices, int count);

inline void* Instance() { return Read<void*>(kInstance); }

}  // namespace host::rwengine
