// RenderWare frames of an entity's render object: matrices and the frame tree.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::rwframe {

constexpr std::uint32_t kRenderObjectFrame = 0x04;  // render object (entity +0x18) -> its frame

// Local matrix (relative to the parent) and world matrix of a frame.
constexpr std::uint32_t kLocalRight = 0x10;
constexpr std::uint32_t kLocalUp = 0x20;
constexpr std::uint32_t kLocalAt = 0x30;
constexpr std::uint32_t kLocalPosition = 0x40;
constexpr std::uint32_t kWorldRight = 0x50;
constexpr std::uint32_t kWorldUp = 0x60;
constexpr std::uint32_t kWorldAt = 0x70;
constexpr std::uint32_t kWorldPosition = 0x80;
constexpr std::uint32_t kFirstChild = 0x98;
constexpr std::uint32_t kNextSibling = 0x9C;

// (frame): refreshes a frame after its local matrix was rewritten.
constexpr Addr kFrameUpdateObjects = 0x7F0990;
using FrameUpdateObjectsFn = void*(__cdecl*)(void* frame);

inline void FrameUpdateObjects(void* frame) { Routine<FrameUpdateObjectsFn>(kFrameUpdateObjects)(frame); }

}  // namespace host::rwframe
