// Particle effects and static ground shadows (scorch marks).
#pragma once
#include "memory.h"
#include "types.h"

namespace host::effects {

constexpr Addr kParticleManager = 0xA9AE80;
// thiscall on the manager (name, position*, matrix or null, 1) -> effect or null.
constexpr Addr kCreateParticleEffect = 0x4A9BE0;
// thiscall on an effect: play once, then the host frees it.
constexpr Addr kPlayAndKillEffect = 0x4AA3D0;

using CreateParticleEffectFn = void*(HOST_THISCALL*)(void* manager, const char* name,
                                                     const RwV3d* position, void* matrix, int flag);
using EffectRoutineFn = void(HOST_THISCALL*)(void* effect);

inline void* CreateParticleEffect(const char* name, const RwV3d& position) {
    return Routine<CreateParticleEffectFn>(kCreateParticleEffect)(reinterpret_cast<void*>(kParticleManager),
                                                                  name, &position, nullptr, 1);
}
inline void PlayAndKillEffect(void* effect) { Routine<EffectRoutineFn>(kPlayAndKillEffect)(effect); }

// Scorch-mark texture (pointer, may be null) and the static ground shadow store.
constexpr Addr kScorchTexture = 0xC403F4;
constexpr Addr kStoreStaticShadow = 0x70BA00;

// (id, type, texture, position*, front x, front y, side x, side y, intensity, r, g, b,
//  z distance, scale, draw distance, temporary, up distance)
using StoreStaticShadowFn = void(__cdecl*)(std::uint32_t id, int type, RwTexture* texture,
                                           const RwV3d* position, float frontX, float frontY,
                                           float sideX, float sideY, int intensity, int red,
                                           int green, int blue, float zDistance, float scale,
                                           float drawDistance, int temporary, float upDistance);

inline RwTexture* ScorchTexture() { return Read<RwTexture*>(kScorchTexture); }
inline StoreStaticShadowFn StoreStaticShadow() { return Routine<StoreStaticShadowFn>(kStoreStaticShadow); }

}  // namespace host::effects
