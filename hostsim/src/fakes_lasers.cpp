// Fakes of the Direct3D render-state routines, the stage-0 texture binding and RenderWare's
// immediate-mode 3D transform, indexed draw and batch end.
#include "common/host/im3d.h"
#include "common/host/renderstate.h"
#include "hostsim/im3d.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"

namespace hostsim {

namespace {

// Vertices of the open batch. A successful transform replaces them, draws copy them and the batch
// end empties them.
std::vector<host::RwIm3DVertex> g_transformed;

// Values the host starts a frame with: depth test and writes on, alpha test on, no blending,
// counter-clockwise culling, fog and lighting on.
void ResetStates() {
    namespace rs = host::renderstate;
    // The assignment replaces the whole set, so states changed earlier do not linger.
    Im3DRec().renderStates = {{rs::kZEnable, 1},         {rs::kZWriteEnable, 1}, {rs::kAlphaTestEnable, 1},
                              {rs::kAlphaBlendEnable, 0}, {rs::kSrcBlend, 2},     {rs::kDestBlend, 1},
                              {rs::kCullMode, 3},         {rs::kFogEnable, 1},    {rs::kLighting, 1}};
}

void __cdecl FakeGetRenderState(std::uint32_t state, std::uint32_t* value) { *value = Im3DRec().renderStates[state]; }

// Keeps both the current value and a log in call order. Setting a state to the value it already
// has still adds a log entry.
void __cdecl FakeSetRenderState(std::uint32_t state, std::uint32_t value) {
    Im3DRec().renderStates[state] = value;
    Im3DRec().stateSets.emplace_back(state, value);
}

// Remembers only whether a texture is bound, not which one. A null texture counts as an unbind
// even when nothing was bound.
void __cdecl FakeSetStageTexture(host::RwTexture* texture, std::uint32_t) {
    Im3DRec().textureBound = texture != nullptr;
    if (!texture) ++Im3DRec().textureUnbinds;
}

// The attempt is counted before the failure switch is tested, so failed transforms appear in the
// count too. A failure leaves the stored vertices untouched.
bool __cdecl FakeTransform(host::RwIm3DVertex* vertices, std::uint32_t count, void*, std::uint32_t) {
    ++Im3DRec().transforms;
    if (Im3DRec().failTransform) return false;
    g_transformed.assign(vertices, vertices + count);
    return true;
}

// Stores copies of the vertices, indices and render states, so what the caller changes after the
// draw does not alter the record. The count is the number of indices: two separate triangles pass
// 6. Indices are not checked against the vertex count.
void __cdecl FakeRenderIndexedPrimitive(int primitive, std::uint16_t* indices, std::int32_t count) {
    Im3DRec().draws.push_back({g_transformed, {indices, indices + count}, primitive, Im3DRec().renderStates,
                               Im3DRec().textureBound});
}

// Counted whether or not a transform succeeded, so the number of ends can be compared with the
// number of transforms.
void __cdecl FakeEnd() {
    ++Im3DRec().ends;
    g_transformed.clear();
}

void LayOutIm3D() {
    // The record must be reset before ResetStates, because this assignment would otherwise wipe
    // the starting states.
    Im3DRec() = Im3DRecord{};
    ResetStates();
    g_transformed.clear();
    PlaceJump(host::renderstate::kGetRenderState, reinterpret_cast<const void*>(&FakeGetRenderState));
    PlaceJump(host::renderstate::kSetRenderState, reinterpret_cast<const void*>(&FakeSetRenderState));
    PlaceJump(host::renderstate::kSetStageTexture, reinterpret_cast<const void*>(&FakeSetStageTexture));
    PlaceJump(host::im3d::kTransform, reinterpret_cast<const void*>(&FakeTransform));
    PlaceJump(host::im3d::kRenderIndexedPrimitive, reinterpret_cast<const void*>(&FakeRenderIndexedPrimitive));
    PlaceJump(host::im3d::kEnd, reinterpret_cast<const void*>(&FakeEnd));
}

LayoutRegistrar g_im3d(20, &LayOutIm3D);

}  // namespace

// The function-local static is built on first use, so it does not depend on the initialisation
// order of other globals.
Im3DRecord& Im3DRec() {
    static Im3DRecord record;
    return record;
}

}  // namespace hostsim
