// RenderWare engine routines.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::rw {

constexpr Addr kTextureDestroy = 0x7F3820;

inline void TextureDestroy(RwTexture* texture) {
    Routine<int(__cdecl*)(RwTexture*)>(kTextureDestroy)(texture);
}

}  // namespace host::rw
