// The shader selection inside the host's unlit-geometry submit routine, rewritten so that a
// custom vertex and pixel shader can be switched in for one draw.
#include <d3d9.h>

#include "common/probes.h"
#include "exports.h"
#include "host_bindings.h"

extern "C" {

host::Addr skyshade_submitResume = 0;

void __cdecl skyshade_SelectShaders(const std::uint8_t* meshRecord) {
    namespace s = host::sky;
    using skyshade::g_bound;
    void* vs = _rwD3D9CustomVertexShader;
    if (vs) {
        if (g_bound.worldMatrixStep) g_bound.worldMatrixStep(_rwD3D9VSCustomWorldMatrix);
        void* matrices = reinterpret_cast<void*>(s::kShaderMatrixBuffer);
        if (g_bound.transformStep) g_bound.transformStep(matrices);
        if (g_bound.setVertexShaderConstants) g_bound.setVertexShaderConstants(0, matrices, s::kShaderMatrixFloats);
    } else if (g_bound.submitDefaultStep && fk::IsPlausiblePtr(meshRecord) &&
               fk::IsValidReadPtr(meshRecord + s::kMeshRecordDefaultArgument, 4)) {
        g_bound.submitDefaultStep(host::Field<void*>(meshRecord, s::kMeshRecordDefaultArgument));
    }
    auto* device = host::Read<IDirect3DDevice9*>(s::kDevice);
    const bool deviceUsable = fk::IsPlausiblePtr(device) && fk::IsValidReadPtr(device, 4);
    auto& currentVs = host::At<void*>(s::kCurrentVertexShader);
    if (currentVs != vs) {
        currentVs = vs;
        if (deviceUsable) device->SetVertexShader(static_cast<IDirect3DVertexShader9*>(vs));
    }
    auto& currentPs = host::At<void*>(s::kCurrentPixelShader);
    if (currentPs != _rwD3D9CustomPixelShader) {
        currentPs = _rwD3D9CustomPixelShader;
        if (deviceUsable) device->SetPixelShader(static_cast<IDirect3DPixelShader9*>(currentPs));
    }
}

}  // extern "C"

// Entered by the jump at submit routine + 0x12F with the current mesh record in EDI; resumes
// at + 0x169.
asm(R"(
    .text
    .globl _HOOK_RxD3D9SubmitNoLightBody_12F
_HOOK_RxD3D9SubmitNoLightBody_12F:
    pushl %edi
    call _skyshade_SelectShaders
    addl $4, %esp
    jmp *_skyshade_submitResume
)");
