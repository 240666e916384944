// Fakes of the texture stage states, the vertex-alpha switch and a stage-0 binding that also
// remembers which texture was bound; default values for the render states decals change.
#include <algorithm>

#include "common/host/renderstate.h"
#include "hostsim/im3d.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/spray.h"

namespace hostsim {

namespace {

namespace rs = host::renderstate;

void __cdecl FakeGetStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t* value) {
    *value = StageRec().states[{stage, type}];
}

void __cdecl FakeSetStageState(std::uint32_t stage, std::uint32_t type, std::uint32_t value) {
    StageRec().states[{stage, type}] = value;
    StageRec().sets.emplace_back(stage, type, value);
}

int __cdecl FakeGetVertexAlpha() { return StageRec().vertexAlpha ? 1 : 0; }
void __cdecl FakeSetVertexAlpha(int on) { StageRec().vertexAlpha = on != 0; }

// Same record as the shared binding fake, plus the texture itself.
void __cdecl FakeBindStageTexture(host::RwTexture* texture, std::uint32_t) {
    Im3DRec().textureBound = texture != nullptr;
    if (texture) {
        StageRec().bound.push_back(texture);
        const auto& destroyed = Rec().destroyedTextures;
        if (std::find(destroyed.begin(), destroyed.end(), texture) != destroyed.end()) ++StageRec().staleBinds;
    } else
        ++Im3DRec().textureUnbinds;
}

// The host's usual stage 0: texture modulated by the vertex colour, alpha from the texture.
void LayOutStages() {
    StageRec() = StageRecord{};
    StageRec().states = {{{0, rs::kColorOp}, 4}, {{0, rs::kColorArg1}, 2}, {{0, rs::kColorArg2}, 1},
                         {{0, rs::kAlphaOp}, 2}, {{0, rs::kAlphaArg1}, 2}, {{0, rs::kAlphaArg2}, 1}};
    auto& states = Im3DRec().renderStates;
    states[rs::kAlphaRef] = 2;
    states[rs::kAlphaFunc] = 5;
    states[rs::kSlopeScaleDepthBias] = 0;
    states[rs::kDepthBias] = 0;
    PlaceJump(rs::kGetTextureStageState, reinterpret_cast<const void*>(&FakeGetStageState));
    PlaceJump(rs::kSetTextureStageState, reinterpret_cast<const void*>(&FakeSetStageState));
    PlaceJump(rs::kGetVertexAlpha, reinterpret_cast<const void*>(&FakeGetVertexAlpha));
    PlaceJump(rs::kSetVertexAlpha, reinterpret_cast<const void*>(&FakeSetVertexAlpha));
    PlaceJump(rs::kSetStageTexture, reinterpret_cast<const void*>(&FakeBindStageTexture));
}

// After the 3D fakes (order 20), whose record this extends.
LayoutRegistrar g_stages(30, &LayOutStages);

}  // namespace

StageRecord& StageRec() {
    static StageRecord record;
    return record;
}

}  // namespace hostsim
