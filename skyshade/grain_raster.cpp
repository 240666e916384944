// The grain rasters: the host's 32-bit one and this plug-in's 8-bit one, filled from the same
// noise; and the close hook that destroys both.
#include <cstdlib>

#include "common/probes.h"
#include "core/grain.h"
#include "exports.h"
#include "host_bindings.h"

namespace {

namespace s = host::sky;
using skyshade::g_bound;

int RuntimeNoise() { return std::rand(); }

std::uint8_t* LockForWriting(host::RwRaster* raster) {
    return g_bound.rasterLock ? g_bound.rasterLock(raster, 0, s::kLockWrite) : nullptr;
}

}  // namespace

extern "C" {

host::RwRaster* skyshade_GrainRaster8 = nullptr;

void __cdecl skyshade_CreateGrainRaster() {
    if (!g_bound.rasterCreate) return;
    auto& hostRaster = host::At<host::RwRaster*>(s::kGrainRaster);
    hostRaster = g_bound.rasterCreate(skyshade::kGrainSize, skyshade::kGrainSize, 32, s::kRasterTexture8888);
    skyshade_GrainRaster8 = g_bound.rasterCreate(skyshade::kGrainSize, skyshade::kGrainSize, 8, s::kRasterTextureLum8);
    if (!hostRaster || !skyshade_GrainRaster8) return;
    // A raster whose lock failed is not filled; the other still gets the noise.
    std::uint8_t* pixels32 = LockForWriting(hostRaster);
    std::uint8_t* pixels8 = LockForWriting(skyshade_GrainRaster8);
    skyshade::FillGrain(pixels32, pixels8, &RuntimeNoise);
    if (pixels8 && g_bound.rasterUnlock) g_bound.rasterUnlock(skyshade_GrainRaster8);
    if (pixels32 && g_bound.rasterUnlock) g_bound.rasterUnlock(hostRaster);
}

// The second destroy of the close hook: only a raster that exists, and the variable is cleared.
int __cdecl skyshade_DestroyGrainRaster8() {
    host::RwRaster* raster = skyshade_GrainRaster8;
    skyshade_GrainRaster8 = nullptr;
    if (!raster || !g_bound.rasterDestroy) return 0;
    return g_bound.rasterDestroy(raster);
}

// Entered by the jump that replaced the host's raster-destroy call; the host's argument is on
// the stack. One more argument is pushed for the host's widened clean-up after the resume point.
host::Addr skyshade_closeResume = s::kCloseResume;
host::Addr skyshade_rasterDestroy = 0;

}  // extern "C"

asm(R"(
    .text
    .globl _HOOK_7010C6_CPostEffects__Close
_HOOK_7010C6_CPostEffects__Close:
    movl _skyshade_rasterDestroy, %eax
    testl %eax, %eax
    jz 1f
    call *%eax
1:
    pushl _skyshade_GrainRaster8
    call _skyshade_DestroyGrainRaster8
    jmp *_skyshade_closeResume
)");
