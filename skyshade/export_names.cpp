// Export names bound to this plug-in's symbols by linker directives: the names that are not C
// identifiers, the data symbols and the routines whose symbols carry a decoration.
#include "exports.h"

// Builds one linker option from string literals that the compiler joins, so each argument must be
// a literal. The quotes are escaped twice: the compiler turns the three backslashes and quote into
// a backslash and quote, and the assembler's .ascii turns that into a plain quote. The
// CreateShaders entry thus ends up as -export:"CreateShaders"=CreateShaders. The leading space
// separates it from the option before, and kind is ",data" for a variable or empty for a routine.
#define SKYSHADE_EXPORT_AS(name, symbol, kind) " -export:\\\"" name "\\\"=" symbol kind

// The linker reads options from the .drectve section as if they were on its command line. The
// closing .text switches back, so that code following this block is not assembled into that
// section. Names may share a symbol: SetUpNthSkyPoly is exported three times at one address. The
// compiler does not check these strings, so a renamed symbol must be changed here too. The MSVC
// names also encode the signature: in SetUpNthSkyPoly, 0 repeats the CVector parameter and EEE is
// three unsigned chars, so new parameters need new names.
asm(".section .drectve\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CPostEffects::ms_pVSSkyShade", "skyshade_VSSkyShade", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CPostEffects::ms_pPSSkyShade", "skyshade_PSSkyShade", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CPostEffects::ms_pGrainRaster8", "skyshade_GrainRaster8", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CClouds::SetUpNthSkyPoly", "skyshade_SetUpNthSkyPoly", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CClouds::FixUpOneSkyPoly", "skyshade_FixUpOneSkyPoly", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CClouds::FixUpNthSkyPoly", "skyshade_FixUpNthSkyPoly", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CClouds::RenderSkyPolys", "skyshade_RenderSkyPolys", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CPostEffects::CreateGrainRaster", "skyshade_CreateGrainRaster", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("operator-", "skyshade_NegateVector", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("_rwD3D9CustomVertexShader", "_rwD3D9CustomVertexShader", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("_rwD3D9CustomPixelShader", "_rwD3D9CustomPixelShader", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("_rwD3D9VSCustomWorldMatrix", "_rwD3D9VSCustomWorldMatrix", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("_rxD3D9PixelShaderConstants", "_rxD3D9PixelShaderConstants", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("CreateShaders", "CreateShaders", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("DeleteShaders", "DeleteShaders", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("InstallAllHooks", "InstallAllHooks@0", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("HOOK_7010C6_CPostEffects__Close", "HOOK_7010C6_CPostEffects__Close", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("HOOK_RxD3D9SubmitNoLightBody_12F", "HOOK_RxD3D9SubmitNoLightBody_12F", "") "\"\n"
    // The same members under the names a Windows C++ compiler (MSVC) gives them. CVector and
    // RwRaster are declared elsewhere as either a class or a struct, which that compiler spells
    // differently (V / U); both spellings are exported.
    ".ascii \"" SKYSHADE_EXPORT_AS("?ms_pVSSkyShade@CPostEffects@@2PAXA", "skyshade_VSSkyShade", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?ms_pPSSkyShade@CPostEffects@@2PAXA", "skyshade_PSSkyShade", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?ms_pGrainRaster8@CPostEffects@@2PAURwRaster@@A", "skyshade_GrainRaster8", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?ms_pGrainRaster8@CPostEffects@@2PAVRwRaster@@A", "skyshade_GrainRaster8", ",data") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?SetUpNthSkyPoly@CClouds@@SAXUCVector@@0EEE@Z", "skyshade_SetUpNthSkyPoly", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?SetUpNthSkyPoly@CClouds@@SAXVCVector@@0EEE@Z", "skyshade_SetUpNthSkyPoly", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?FixUpOneSkyPoly@CClouds@@SAXMMMMMMMM@Z", "skyshade_FixUpOneSkyPoly", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?FixUpNthSkyPoly@CClouds@@SAXMMMM@Z", "skyshade_FixUpNthSkyPoly", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?RenderSkyPolys@CClouds@@SAXXZ", "skyshade_RenderSkyPolys", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("?CreateGrainRaster@CPostEffects@@SAXXZ", "skyshade_CreateGrainRaster", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("??G@YA?AUCVector@@ABU0@@Z", "skyshade_NegateVector", "") "\"\n"
    ".ascii \"" SKYSHADE_EXPORT_AS("??G@YA?AVCVector@@ABV0@@Z", "skyshade_NegateVector", "") "\"\n"
    ".text");
