// The DLL entry: every patch is written on process attach; nothing is undone on detach.
#include <windows.h>

#include "common/patch.h"
#include "common/probes.h"
#include "common/startlog.h"
#include "core/short_jump.h"
#include "exports.h"
#include "host_bindings.h"

// Defined elsewhere; InstallAllHooks fills each one before it writes the jump to the hook
// concerned.
extern "C" host::Addr skyshade_closeResume;
extern "C" host::Addr skyshade_rasterDestroy;
extern "C" host::Addr skyshade_submitResume;

namespace {

namespace s = host::sky;

// A new rel32 for the call whose displacement is at `at`.
void RedirectDisplacement(host::Addr at, const void* target) {
    // A rel32 counts from the byte after its four bytes: at 0x1000, a target of 0x2000 is stored
    // as 0xFFC. Only the operand changes, the call opcode stays.
    const auto rel = static_cast<std::int32_t>(reinterpret_cast<host::Addr>(target) - (at + 4));
    fk::WriteCode(at, &rel, sizeof rel);
}

// Fn is deduced as the function's pointer type, so one helper serves differing signatures and
// calling conventions.
template <class Fn>
const void* Code(Fn fn) {
    return reinterpret_cast<const void*>(fn);
}

}  // namespace

// Patches the constant addresses first, then the submit routine, whose address comes from g_bound.
// If that routine is missing, only the shader selection is lost and the earlier patches stay in
// place.
extern "C" void __stdcall InstallAllHooks() {
    using skyshade::g_bound;
    skyshade_rasterDestroy = reinterpret_cast<host::Addr>(g_bound.rasterDestroy);
    skyshade_closeResume = s::kCloseResume;

    RedirectDisplacement(s::kShaderDeleteDisplacement, Code(&DeleteShaders));
    RedirectDisplacement(s::kSkyDrawDisplacement, Code(&skyshade_RenderSkyPolys));
    RedirectDisplacement(s::kShaderCreateDisplacement, Code(&CreateShaders));
    fk::WriteJump(s::kCloseRasterDestroyCall, Code(&HOOK_7010C6_CPostEffects__Close));
    const std::uint8_t cleanup = 8;
    // Replaces just the one-byte immediate and leaves the rest of its instruction alone.
    fk::WriteCode(s::kCloseCleanupImmediate, &cleanup, 1);
    fk::WriteJump(s::kCreateGrainRasterEntry, Code(&skyshade_CreateGrainRaster));

    const host::Addr submit = g_bound.submitRoutine;
    if (!fk::IsPlausiblePtr(submit)) {
        fk::startlog::Note("shader selection: off, the host's submit routine was not found");
        return;
    }
    skyshade_submitResume = submit + s::kSubmitResume;
    // The encoding may take 1 to 9 bytes depending on the distance, so the write uses the size it
    // returns.
    const skyshade::JumpBytes skip = skyshade::EncodeShortestJump(submit + s::kSubmitSkipFrom, submit + s::kSubmitSkipTo);
    fk::WriteCode(submit + s::kSubmitSkipFrom, skip.bytes, skip.size);
    fk::WriteJump(submit + s::kSubmitShaderSelection, Code(&HOOK_RxD3D9SubmitNoLightBody_12F));
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("skyshade");
        fk::startlog::HostUs10();
        InstallAllHooks();
        fk::startlog::EndStartup();
    }
    // Attach succeeds even when shader selection is off, so the DLL stays loaded with its other
    // patches.
    return TRUE;
}
