// Direct3D 9 render states through RenderWare's device layer, and the stage-0 texture binding.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::renderstate {

constexpr Addr kGetRenderState = 0x7FC320;  // (state, value*)
constexpr Addr kSetRenderState = 0x7FC2D0;  // (state, value)
constexpr Addr kSetStageTexture = 0x7FDE70; // (texture, stage); null unbinds

// Direct3D 9 render-state numbers and values.
constexpr std::uint32_t kZEnable = 7;
constexpr std::uint32_t kZWriteEnable = 14;
constexpr std::uint32_t kAlphaTestEnable = 15;
constexpr std::uint32_t kSrcBlend = 19;
constexpr std::uint32_t kDestBlend = 20;
constexpr std::uint32_t kCullMode = 22;
constexpr std::uint32_t kAlphaBlendEnable = 27;
constexpr std::uint32_t kFogEnable = 28;
constexpr std::uint32_t kLighting = 137;

constexpr std::uint32_t kBlendOne = 2;
constexpr std::uint32_t kBlendSrcAlpha = 5;
constexpr std::uint32_t kCullNone = 1;

using GetRenderStateFn = void(__cdecl*)(std::uint32_t state, std::uint32_t* value);
using SetRenderStateFn = void(__cdecl*)(std::uint32_t state, std::uint32_t value);
using SetStageTextureFn = void(__cdecl*)(RwTexture* texture, std::uint32_t stage);

inline std::uint32_t Get(std::uint32_t state) {
    std::uint32_t value = 0;
    Routine<GetRenderStateFn>(kGetRenderState)(state, &value);
    return value;
}
inline void Set(std::uint32_t state, std::uint32_t value) { Routine<SetRenderStateFn>(kSetRenderState)(state, value); }
inline void UnbindStage0Texture() { Routine<SetStageTextureFn>(kSetStageTexture)(nullptr, 0); }

}  // namespace host::renderstate
