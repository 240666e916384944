// The sky band's shader pair, encoded at compile time by shader_tokens.h. The assembly each
// program corresponds to is kept beside it; D3DXAssembleShader turns it into the same
// instruction tokens (the constant table is ours alone).
//
// Vertex shader (vs_1_1): clip position = the four dot products of the position with c0-c3
// (`projMatrix`), colour and texture coordinates pass through.
// Pixel shader (ps_2_0): with c0 = (255, 0, 1, 1/255) and g the grain at the texture
// coordinates (`grainRaster`, s0), each channel c becomes (s - f + step) / 255 with s = 255 c,
// f = frac(s), step = 1 when g < f: the colour rounded to one of 256 levels, up or down in
// proportion to f, so the gradient shows no bands.
#pragma once
#include "shader_tokens.h"

namespace skyshade {

inline constexpr const char kSkyVertexShaderText[] =
    "vs_1_1\n"
    "dcl_position v0\n"
    "dcl_color v1\n"
    "dcl_texcoord v2\n"
    "dp4 oPos.x, v0, c0\n"
    "dp4 oPos.y, v0, c1\n"
    "dp4 oPos.z, v0, c2\n"
    "dp4 oPos.w, v0, c3\n"
    "mov oD0, v1\n"
    "mov oT0.xy, v2\n";

inline constexpr const char kSkyPixelShaderText[] =
    "ps_2_0\n"
    "dcl v0\n"
    "dcl t0.xy\n"
    "dcl_2d s0\n"
    "def c0, 255, 0, 1, 0.00392156886\n"
    "texld r0, t0, s0\n"
    "mul r1, v0, c0.x\n"
    "frc r2, r1\n"
    "add r1, r1, -r2\n"
    "add r3, r0.x, -r2\n"
    "cmp r3, r3, c0.y, c0.z\n"
    "add r1, r1, r3\n"
    "mul r0, r1, c0.w\n"
    "mov oC0, r0\n";

inline constexpr const char kShaderCreator[] = "skyshade compile-time token encoder, 2026";

constexpr tokens::Program EncodeSkyVertexShader() {
    using namespace tokens;
    Program p;
    const Token version = VertexShaderVersion(1, 1);
    p.Add(version);
    AddConstantTable(p, version, "vs_1_1", kShaderCreator,
                     {{"projMatrix", kSetFloat4, 0, 4, kClassMatrixColumns, kTypeFloat, 4, 4}});
    p.Op(kDcl, {VertexInputUsage(kUsagePosition), Dst(kInput, 0)});
    p.Op(kDcl, {VertexInputUsage(kUsageColor), Dst(kInput, 1)});
    p.Op(kDcl, {VertexInputUsage(kUsageTexCoord), Dst(kInput, 2)});
    const Token masks[] = {kMaskX, kMaskY, kMaskZ, kMaskW};
    for (int row = 0; row < 4; ++row) p.Op(kDp4, {Dst(kRastOut, 0, masks[row]), Src(kInput, 0), Src(kConst, row)});
    p.Op(kMov, {Dst(kAttrOut, 0), Src(kInput, 1)});
    p.Op(kMov, {Dst(kTexCoordOut, 0, kMaskX | kMaskY), Src(kInput, 2)});
    p.Add(kEnd);
    return p;
}

constexpr tokens::Program EncodeSkyPixelShader() {
    using namespace tokens;
    Program p;
    p.lengthField = true;
    const Token version = PixelShaderVersion(2, 0);
    p.Add(version);
    AddConstantTable(p, version, "ps_2_0", kShaderCreator,
                     {{"grainRaster", kSetSampler, 0, 1, kClassObject, kTypeSampler2D, 1, 1}});
    p.Op(kDcl, {kPixelInputUsage, Dst(kInput, 0)});
    p.Op(kDcl, {kPixelInputUsage, Dst(kTexture, 0, kMaskX | kMaskY)});
    p.Op(kDcl, {kSampler2DUsage, Dst(kSampler, 0)});
    p.Op(kDef, {Dst(kConst, 0), FloatBits(255.0f), FloatBits(0.0f), FloatBits(1.0f), FloatBits(1.0f / 255.0f)});
    p.Op(kTexld, {Dst(kTemp, 0), Src(kTexture, 0), Src(kSampler, 0)});
    p.Op(kMul, {Dst(kTemp, 1), Src(kInput, 0), Src(kConst, 0, Replicate(0))});
    p.Op(kFrc, {Dst(kTemp, 2), Src(kTemp, 1)});
    p.Op(kAdd, {Dst(kTemp, 1), Src(kTemp, 1), Src(kTemp, 2, kSwizzleXYZW, true)});
    p.Op(kAdd, {Dst(kTemp, 3), Src(kTemp, 0, Replicate(0)), Src(kTemp, 2, kSwizzleXYZW, true)});
    p.Op(kCmp, {Dst(kTemp, 3), Src(kTemp, 3), Src(kConst, 0, Replicate(1)), Src(kConst, 0, Replicate(2))});
    p.Op(kAdd, {Dst(kTemp, 1), Src(kTemp, 1), Src(kTemp, 3)});
    p.Op(kMul, {Dst(kTemp, 0), Src(kTemp, 1), Src(kConst, 0, Replicate(3))});
    p.Op(kMov, {Dst(kColorOut, 0), Src(kTemp, 0)});
    p.Add(kEnd);
    return p;
}

inline constexpr std::size_t kSkyVertexShaderTokens = EncodeSkyVertexShader().size;
inline constexpr std::size_t kSkyPixelShaderTokens = EncodeSkyPixelShader().size;

inline constexpr auto kSkyVertexShader = tokens::Freeze<kSkyVertexShaderTokens>(EncodeSkyVertexShader());
inline constexpr auto kSkyPixelShader = tokens::Freeze<kSkyPixelShaderTokens>(EncodeSkyPixelShader());

}  // namespace skyshade
