// The host's sky drawing, its post-effect grain raster, the immediate-mode 3D buffer the sky
// polygons go into, and the unlit-geometry submit routine whose shader selection is rewritten.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::sky {

// Call displacements redirected (rel32 fields; the call instruction starts one byte earlier).
constexpr Addr kShaderDeleteDisplacement = 0x53BBCC;  // shut-down: now deletes the sky shaders
constexpr Addr kSkyDrawDisplacement = 0x53D81D;       // per frame: now draws this sky
constexpr Addr kShaderCreateDisplacement = 0x5BD766;  // start-up: now creates the sky shaders

// Post effects: the raster-destroy call in the close routine (5 bytes), the stack clean-up
// immediate after it, the grain-raster creation and the host's 32-bit grain raster variable.
constexpr Addr kCloseRasterDestroyCall = 0x7010C6;
constexpr Addr kCloseResume = 0x7010CB;
constexpr Addr kCloseCleanupImmediate = 0x7010D2;
constexpr Addr kCreateGrainRasterEntry = 0x704635;
constexpr Addr kGrainRaster = 0xC402B0;  // RwRaster*

// Raster routines, found through call displacements.
constexpr Addr kRasterCreateDisplacement = 0x4CD07D;   // (width, height, depth, flags) -> raster
constexpr Addr kRasterLockDisplacement = 0x4CD6D5;     // (raster, level, mode) -> pixels
constexpr Addr kRasterUnlockDisplacement = 0x4CD7BB;   // (raster)
constexpr Addr kRasterDestroyDisplacement = 0x4CD1EC;  // (raster)
constexpr std::uint32_t kRasterTexture8888 = 0x504;
constexpr std::uint32_t kRasterTextureLum8 = 0x404;
constexpr std::uint32_t kLockWrite = 1;

// Shader steps: R = target of the call with its displacement at kShaderStepsOwner; the
// world-matrix and transform steps are the calls with displacements at R + these offsets.
constexpr Addr kShaderStepsOwnerDisplacement = 0x5D675B;
constexpr std::uint32_t kWorldMatrixStepDisplacement = 0x242;
constexpr std::uint32_t kTransformStepDisplacement = 0x24C;
constexpr Addr kShaderMatrixBuffer = 0xC9B0C0;  // 16 floats the transform step fills
constexpr std::uint32_t kShaderMatrixFloats = 16;

// Offsets from the value held at host::widescreen::kDeviceSystemPointer (the device layer).
constexpr std::uint32_t kSubmitDefaultStep = 0x45B0;  // (value at +4 of the current mesh record)
constexpr std::uint32_t kCreateVertexShader = 0x4CF0;  // (bytecode, out handle)
constexpr std::uint32_t kDeleteVertexShader = 0x4D20;  // (handle)
constexpr std::uint32_t kSetVertexShaderConstants = 0x4D30;  // (first register, data, count)
constexpr std::uint32_t kCreatePixelShader = 0x4D50;  // (bytecode, out handle)
constexpr std::uint32_t kDeletePixelShader = 0x4D80;  // (handle)

// The unlit-geometry submit routine: its address, the skipped 12 bytes, the replaced shader
// selection and where that selection ends. The current mesh record is in EDI at the selection.
constexpr Addr kSubmitRoutinePointer = 0x8E297C;
constexpr std::uint32_t kSubmitSkipFrom = 0x56;
constexpr std::uint32_t kSubmitSkipTo = 0x62;
constexpr std::uint32_t kSubmitShaderSelection = 0x12F;
constexpr std::uint32_t kSubmitResume = 0x169;
constexpr std::uint32_t kMeshRecordDefaultArgument = 4;

// Direct3D 9 device and the device layer's cached shaders.
constexpr Addr kDevice = 0xC97C28;  // IDirect3DDevice9*
constexpr Addr kCurrentVertexShader = 0x8E2448;
constexpr Addr kCurrentPixelShader = 0x8E244C;

// Sky polygons: the four-corner set-up (corners a, b, c, d as three floats each, top r, g, b,
// bottom r, g, b as bytes), the buffer draw, and vector normalisation (thiscall on the vector).
constexpr Addr kSetUpFourCorners = 0x713060;
constexpr Addr kDrawBuffer = 0x722150;
constexpr Addr kNormalise = 0x59C910;
// Four bytes read as a float32: a lower bound for the floor blend (the buffer draw's entry bytes).
constexpr Addr kFloorFactorBytes = kDrawBuffer;

// The temporary immediate-mode 3D buffer.
constexpr Addr kBufferVertexCount = 0xC4B950;  // int32
constexpr Addr kBufferIndexCount = 0xC4B954;   // int32
constexpr Addr kBufferIndices = 0xC4B958;      // uint16[]
constexpr Addr kBufferVertices = 0xC4D958;     // 36-byte vertices

// Camera: matrix pointer (position at +0x30, forward row at +0x10), else position and heading.
constexpr Addr kCameraMatrixPointer = 0xB6F03C;
constexpr Addr kCameraPosition = 0xB6F02C;  // three floats
constexpr Addr kCameraHeading = 0xB6F038;   // float, radians
constexpr std::uint32_t kMatrixForward = 0x10;
constexpr std::uint32_t kMatrixPosition = 0x30;

// Time-of-day colours: 16-bit values, the low byte is the channel.
constexpr Addr kSkyTopRgb = 0xB7C4C4;     // r, g, b at +0, +2, +4
constexpr Addr kSkyBottomRgb = 0xB7C4CA;  // r, g, b at +0, +2, +4
constexpr Addr kBelowHorizonRgba = 0xB7CB10;  // bytes r, g, b, a

// RenderWare render states and values the sky sets.
namespace rs {
constexpr int kTextureRaster = 1, kZTest = 6, kZWrite = 8, kShadeMode = 7, kSrcBlend = 10, kDestBlend = 11,
              kVertexAlpha = 12, kFog = 14, kCull = 20, kTextureFilter = 9;
constexpr std::uintptr_t kBlendSrcAlpha = 5, kBlendInvSrcAlpha = 6, kCullNone = 1, kFilterNearest = 1,
                         kFilterLinear = 2;
}  // namespace rs

using RasterCreateFn = RwRaster*(__cdecl*)(int width, int height, int depth, int flags);
using RasterLockFn = std::uint8_t*(__cdecl*)(RwRaster* raster, std::uint8_t level, int mode);
using RasterUnlockFn = RwRaster*(__cdecl*)(RwRaster* raster);
using RasterDestroyFn = int(__cdecl*)(RwRaster* raster);
using WorldMatrixStepFn = void(__cdecl*)(void* matrix);
using TransformStepFn = void(__cdecl*)(void* buffer);
using SubmitDefaultStepFn = void(__cdecl*)(void* argument);
using CreateShaderFn = int(__cdecl*)(const void* bytecode, void** handle);
using DeleteShaderFn = void(__cdecl*)(void* handle);
using SetShaderConstantsFn = void(__cdecl*)(std::uint32_t first, const void* data, std::uint32_t count);
using SetUpFourCornersFn = void(__cdecl*)(float ax, float ay, float az, float bx, float by, float bz, float cx,
                                          float cy, float cz, float dx, float dy, float dz, std::uint8_t topR,
                                          std::uint8_t topG, std::uint8_t topB, std::uint8_t bottomR,
                                          std::uint8_t bottomG, std::uint8_t bottomB);
using DrawBufferFn = void(__cdecl*)();
using NormaliseFn = void(HOST_THISCALL*)(RwV3d* vector);

// Target of the call whose 32-bit displacement is at `displacement`.
inline Addr CallTargetOf(Addr displacement) {
    return displacement + 4 + static_cast<Addr>(Read<std::int32_t>(displacement));
}

}  // namespace host::sky
