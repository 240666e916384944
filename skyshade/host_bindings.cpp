/*
 * Resolves, during static initialisation, the host routines that the plug-in later calls through
 * g_bound. The raster routines and two shader steps are found by following call instructions in
 * the host's code, and the device-layer routines lie at fixed offsets from a base pointer read out
 * of host memory. Whatever cannot be resolved stays null, so callers test an entry before using
 * it.
 */
#include "host_bindings.h"

#include "common/host/widescreen.h"
#include "common/probes.h"

namespace skyshade {

namespace {

namespace s = host::sky;

// Target of the call owning the displacement at `at`; 0 when that is not readable.
host::Addr TargetOf(host::Addr at) {
    if (!fk::IsValidReadPtr(reinterpret_cast<const void*>(at), 4)) return 0;
    return s::CallTargetOf(at);
}

template <class Fn>
Fn As(host::Addr address) {
    return fk::IsPlausiblePtr(address) ? host::Routine<Fn>(address) : nullptr;
}

HostBindings Bind() {
    HostBindings b{};
    b.rasterCreate = As<s::RasterCreateFn>(TargetOf(s::kRasterCreateDisplacement));
    b.rasterLock = As<s::RasterLockFn>(TargetOf(s::kRasterLockDisplacement));
    b.rasterUnlock = As<s::RasterUnlockFn>(TargetOf(s::kRasterUnlockDisplacement));
    b.rasterDestroy = As<s::RasterDestroyFn>(TargetOf(s::kRasterDestroyDisplacement));
    // Two stages: the first call leads to the routine that holds both step calls, and the offsets
    // count from that routine's start. Without the test, a failed first lookup would turn those
    // offsets into addresses of their own.
    const host::Addr steps = TargetOf(s::kShaderStepsOwnerDisplacement);
    if (fk::IsPlausiblePtr(steps)) {
        b.worldMatrixStep = As<s::WorldMatrixStepFn>(TargetOf(steps + s::kWorldMatrixStepDisplacement));
        b.transformStep = As<s::TransformStepFn>(TargetOf(steps + s::kTransformStepDisplacement));
    }
    const host::Addr base = fk::IsValidReadPtr(reinterpret_cast<const void*>(host::widescreen::kDeviceSystemPointer), 4)
                                ? host::Read<host::Addr>(host::widescreen::kDeviceSystemPointer)
                                : 0;
    if (fk::IsPlausiblePtr(base)) {
        b.submitDefaultStep = As<s::SubmitDefaultStepFn>(base + s::kSubmitDefaultStep);
        b.createVertexShader = As<s::CreateShaderFn>(base + s::kCreateVertexShader);
        b.deleteVertexShader = As<s::DeleteShaderFn>(base + s::kDeleteVertexShader);
        b.setVertexShaderConstants = As<s::SetShaderConstantsFn>(base + s::kSetVertexShaderConstants);
        b.createPixelShader = As<s::CreateShaderFn>(base + s::kCreatePixelShader);
        b.deletePixelShader = As<s::DeleteShaderFn>(base + s::kDeletePixelShader);
    }
    // Kept as a raw address, without the plausibility test of the callable entries; 0 when the
    // pointer cannot be read.
    if (fk::IsValidReadPtr(reinterpret_cast<const void*>(s::kSubmitRoutinePointer), 4)) {
        b.submitRoutine = host::Read<host::Addr>(s::kSubmitRoutinePointer);
    }
    return b;
}

}  // namespace

// Needs run-time initialisation, so static initialisers in other source files must not rely on it
// being filled.
const HostBindings g_bound = Bind();

}  // namespace skyshade
