// Host routines resolved at load from call displacements and from the device layer's base.
#pragma once
#include "common/host/sky.h"

namespace skyshade {

struct HostBindings {
    host::sky::RasterCreateFn rasterCreate;
    host::sky::RasterLockFn rasterLock;
    host::sky::RasterUnlockFn rasterUnlock;
    host::sky::RasterDestroyFn rasterDestroy;
    host::sky::WorldMatrixStepFn worldMatrixStep;
    host::sky::TransformStepFn transformStep;
    host::sky::SubmitDefaultStepFn submitDefaultStep;
    host::sky::CreateShaderFn createVertexShader;
    host::sky::DeleteShaderFn deleteVertexShader;
    host::sky::SetShaderConstantsFn setVertexShaderConstants;
    host::sky::CreateShaderFn createPixelShader;
    host::sky::DeleteShaderFn deletePixelShader;
    host::Addr submitRoutine;
};

extern const HostBindings g_bound;

}  // namespace skyshade
