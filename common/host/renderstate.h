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
// These numbers are not interchangeable with the RenderWare states in host::sky::rs: 14 is depth
// writing here but kFog there, where depth writing is 8.
constexpr std::uint32_t kZWriteEnable = 14;
constexpr std::uint32_t kAlphaTestEnable = 15;
constexpr std::uint32_t kSrcBlend = 19;
constexpr std::uint32_t kDestBlend = 20;
constexpr std::uint32_t kCullMode = 22;
constexpr std::uint32_t kAlphaBlendEnable = 27;
constexpr std::uint32_t kFogEnable = 28;
constexpr std::uint32_t kLighting = 137;

// As destination factor after a source factor of kBlendSrcAlpha, this gives additive blending: the
// scaled source is added to an undimmed background.
constexpr std::uint32_t kBlendOne = 2;
constexpr std::uint32_t kBlendSrcAlpha = 5;
constexpr std::uint32_t kCullNone = 1;

using GetRenderStateFn = void(__cdecl*)(std::uint32_t state, std::uint32_t* value);
using SetRenderStateFn = void(__cdecl*)(std::uint32_t state, std::uint32_t value);
using SetStageTextureFn = void(__cdecl*)(RwTexture* texture, std::uint32_t stage);

// The value starts at 0, so if the routine writes nothing the caller gets 0 and cannot tell it
// from a state that really is 0.
inline std::uint32_t Get(std::uint32_t state) {
    std::uint32_t value = 0;
    Routine<GetRenderStateFn>(kGetRenderState)(state, &value);
    return value;
}
inline void Set(std::uint32_t state, std::uint32_t value) { Routine<SetRenderStateFn>(kSetRenderState)(state, value); }
// Only stage 0 is cleared; a texture bound to another stage stays bound.
inline void UnbindStage0Texture() { Routine<SetStageTextureFn>(kSetStageTexture)(nullptr, 0); }

}  // namespace host::renderstate

// Alpha test, depth bias, texture stage states and the engine's vertex-alpha switch.
namespace host::renderstate {

constexpr Addr kGetTextureStageState = 0x7FC3A0;  // (stage, type, value*)
constexpr Addr kSetTextureStageState = 0x7FC340;  // (stage, type, value)
constexpr Addr kGetVertexAlpha = 0x7FE190;        // () -> on
constexpr Addr kSetVertexAlpha = 0x7FE0A0;        // (on)

constexpr std::uint32_t kAlphaRef = 24;
constexpr std::uint32_t kAlphaFunc = 25;
constexpr std::uint32_t kSlopeScaleDepthBias = 175;
// Direct3D 9 takes both depth biases as the bit pattern of a float, so copy the bits into the
// 32-bit value: 1.0f is passed as 0x3F800000, not as the integer 1.
constexpr std::uint32_t kDepthBias = 195;

constexpr std::uint32_t kBlendInvSrcAlpha = 6;
// As kAlphaFunc this keeps pixels whose alpha reaches kAlphaRef: with a reference of 128, alpha
// 128 is drawn and 127 is dropped.
constexpr std::uint32_t kCmpGreaterEqual = 7;

// Texture stage state types and values.
constexpr std::uint32_t kColorOp = 1;
constexpr std::uint32_t kColorArg1 = 2;
constexpr std::uint32_t kColorArg2 = 3;
constexpr std::uint32_t kAlphaOp = 4;
constexpr std::uint32_t kAlphaArg1 = 5;
constexpr std::uint32_t kAlphaArg2 = 6;
// Operation values overlap the stage state types above (2 is also kColorArg1), and all are plain
// 32-bit integers, so the compiler won't catch swapped arguments.
constexpr std::uint32_t kTopSelectArg1 = 2;
constexpr std::uint32_t kTopSelectArg2 = 3;
constexpr std::uint32_t kTopModulate = 4;
constexpr std::uint32_t kArgDiffuse = 0;
constexpr std::uint32_t kArgTexture = 2;

using GetTextureStageStateFn = void(__cdecl*)(std::uint32_t stage, std::uint32_t type, std::uint32_t* value);
using SetTextureStageStateFn = void(__cdecl*)(std::uint32_t stage, std::uint32_t type, std::uint32_t value);
using GetVertexAlphaFn = int(__cdecl*)();
using SetVertexAlphaFn = void(__cdecl*)(int on);

// A result of 0 is ambiguous for argument types: it is kArgDiffuse, but also the starting value if
// nothing is written.
inline std::uint32_t GetStage(std::uint32_t stage, std::uint32_t type) {
    std::uint32_t value = 0;
    Routine<GetTextureStageStateFn>(kGetTextureStageState)(stage, type, &value);
    return value;
}
inline void SetStage(std::uint32_t stage, std::uint32_t type, std::uint32_t value) {
    Routine<SetTextureStageStateFn>(kSetTextureStageState)(stage, type, value);
}
inline bool VertexAlpha() { return Routine<GetVertexAlphaFn>(kGetVertexAlpha)() != 0; }
// The engine's switch takes an int, so the flag is passed as exactly 1 or 0.
inline void SetVertexAlpha(bool on) { Routine<SetVertexAlphaFn>(kSetVertexAlpha)(on ? 1 : 0); }
inline void BindStage0Texture(RwTexture* texture) { Routine<SetStageTextureFn>(kSetStageTexture)(texture, 0); }

}  // namespace host::renderstate
