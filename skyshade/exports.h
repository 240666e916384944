// The plug-in's exported variables and routines. Their export names are the host-side names
// ("CPostEffects::ms_pVSSkyShade", "CClouds::RenderSkyPolys", ...), bound to these symbols in
// export_names.cpp.
#pragma once
#include <cstdint>

#include "common/host/memory.h"
#include "common/host/types.h"

extern "C" {

// Shader handles and the 8-bit grain raster of this plug-in.
extern void* skyshade_VSSkyShade;
extern void* skyshade_PSSkyShade;
extern host::RwRaster* skyshade_GrainRaster8;
// Custom-shader hand-over read by the submit hook.
extern void* _rwD3D9CustomVertexShader;
extern void* _rwD3D9CustomPixelShader;
extern void* _rwD3D9VSCustomWorldMatrix;
extern float* _rxD3D9PixelShaderConstants;

void __cdecl skyshade_SetUpNthSkyPoly(host::CVector q1, host::CVector q2, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b);
void __cdecl skyshade_FixUpOneSkyPoly(float u0, float v0, float u1, float v1, float u2, float v2, float u3,
                                      float v3);
void __cdecl skyshade_FixUpNthSkyPoly(float u0, float v0, float u1, float v1);
void __cdecl skyshade_RenderSkyPolys();
void __cdecl skyshade_CreateGrainRaster();
void __cdecl CreateShaders();
void __cdecl DeleteShaders();
void __stdcall InstallAllHooks();
void HOOK_7010C6_CPostEffects__Close();
void HOOK_RxD3D9SubmitNoLightBody_12F();
host::CVector __cdecl skyshade_NegateVector(const host::CVector& v);

}  // extern "C"
