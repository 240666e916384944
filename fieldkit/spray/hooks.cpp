/*
 * Draws the spray records after the host routine whose call is redirected. InstallHooks points the
 * call at Hook_RenderSprays, which runs the previous target, leaves early when there is nothing to
 * draw, then sets the decal render states and draws all used records under the module lock. One
 * table of states drives both saving and restoring, so a state added there is covered by both.
 */
#include "spray/hooks.h"

#include "common/host/clock.h"
#include "common/host/renderstate.h"
#include "common/host/sites.h"
#include "spray/host_view/decal_draw.h"
#include "spray/host_view/tag_textures.h"
#include "spray/state.h"

namespace mod_spray {

namespace {

namespace rs = host::renderstate;

struct StateValue {
    std::uint32_t state, value;
};

// Float bits, because render states are passed as 32-bit integers. Negative biases bring the decal
// nearer in depth, so that it does not flicker against the wall it lies on.
constexpr std::uint32_t kSlopeBias = 0xC0000000u;  // -2.0f
constexpr std::uint32_t kDepthBias = 0xB91D4952u;  // -0.00015f
constexpr std::uint32_t kBiasReadBackUnset = 0xFFFFFFFFu;
constexpr std::uint32_t kAlphaRefValue = 6;

constexpr int kStateCount = 13;
// kStateCount must match the list: a missing line would leave a zero pair, which SaveAndSet would
// then set as a state.
constexpr StateValue kDecalStates[kStateCount] = {
    {rs::kZEnable, 1},
    {rs::kZWriteEnable, 0},
    {rs::kAlphaBlendEnable, 1},
    {rs::kSrcBlend, rs::kBlendSrcAlpha},
    {rs::kDestBlend, rs::kBlendInvSrcAlpha},
    {rs::kCullMode, rs::kCullNone},
    {rs::kLighting, 0},
    {rs::kFogEnable, 0},
    {rs::kAlphaTestEnable, 1},
    {rs::kAlphaRef, kAlphaRefValue},
    {rs::kAlphaFunc, rs::kCmpGreaterEqual},
    {rs::kSlopeScaleDepthBias, kSlopeBias},
    {rs::kDepthBias, kDepthBias},
};

constexpr int kStageStateCount = 6;
constexpr StateValue kDecalStageStates[kStageStateCount] = {
    {rs::kColorOp, rs::kTopModulate}, {rs::kColorArg1, rs::kArgTexture}, {rs::kColorArg2, rs::kArgDiffuse},
    {rs::kAlphaOp, rs::kTopModulate}, {rs::kAlphaArg1, rs::kArgTexture}, {rs::kAlphaArg2, rs::kArgDiffuse},
};

struct SavedStates {
    std::uint32_t render[kStateCount];
    std::uint32_t stage[kStageStateCount];
    bool vertexAlpha;
};

bool IsBias(std::uint32_t state) { return state == rs::kSlopeScaleDepthBias || state == rs::kDepthBias; }

void SaveAndSet(SavedStates& saved) {
    for (int i = 0; i < kStateCount; ++i) {
        std::uint32_t value = rs::Get(kDecalStates[i].state);
        // Written back as it was read, this pattern would be a NaN bias; 0 means no bias.
        if (IsBias(kDecalStates[i].state) && value == kBiasReadBackUnset) value = 0;
        saved.render[i] = value;
        rs::Set(kDecalStates[i].state, kDecalStates[i].value);
    }
    for (int i = 0; i < kStageStateCount; ++i) {
        saved.stage[i] = rs::GetStage(0, kDecalStageStates[i].state);
        rs::SetStage(0, kDecalStageStates[i].state, kDecalStageStates[i].value);
    }
    saved.vertexAlpha = rs::VertexAlpha();
    rs::SetVertexAlpha(true);
}

// The render states are written last, so their saved values stand over anything the calls before
// them changed.
void Restore(const SavedStates& saved) {
    rs::UnbindStage0Texture();
    rs::SetVertexAlpha(saved.vertexAlpha);
    for (int i = 0; i < kStageStateCount; ++i) rs::SetStage(0, kDecalStageStates[i].state, saved.stage[i]);
    for (int i = 0; i < kStateCount; ++i) rs::Set(kDecalStates[i].state, saved.render[i]);
}

// Depth writes are off, so where decals overlap the later one blends on top: preview, then
// archive, then spots. Each record has its own slot number, which selects the meshes kept for it.
// `used` is tested here again because the lock was released after the first look.
void DrawRecordsLocked(const FrameView& frame) {
    core::SprayRecords& r = g_records;
    if (r.preview.used) RenderSingleSpotLocked(r.preview, true, frame, core::kPreviewSlot);
    for (int i = 0; i < r.persistedCount && i < core::kArchiveCapacity; ++i)
        if (r.persisted[i].used) RenderSingleSpotLocked(r.persisted[i], false, frame, core::kFirstArchiveSlot + i);
    for (int i = 0; i < core::kSpotCount; ++i)
        if (r.spots[i].used) RenderSingleSpotLocked(r.spots[i], false, frame, core::kFirstSpotSlot + i);
}

}  // namespace

void __fastcall Hook_RenderSprays(void* ecx, void* edx) {
    // Comes before the module's own tests, so the host's routine still runs while the module is
    // not started.
    if (auto previous = reinterpret_cast<void(__fastcall*)(void*, void*)>(g_renderHook.prevTarget)) previous(ecx, edx);
    if (!g_module.Started()) return;
    if (host::clock::IsStartingGame()) {
        fk::frame::ModuleLock lock(g_module);
        if (lock) core::DropAllRecords(g_records);
        return;
    }
    {
        // A first short lock: a frame without records ends here, before any render state is
        // touched.
        fk::frame::ModuleLock lock(g_module);
        if (!lock || !core::HasAnythingToDraw(g_records)) return;
    }
    SavedStates saved{};
    SaveAndSet(saved);
    const FrameView frame = ReadFrameView();
    {
        fk::frame::ModuleLock lock(g_module);
        if (!lock) return;
        EnsureCatalogLocked();
        DrawRecordsLocked(frame);
    }
    Restore(saved);
}

namespace {

namespace s = host::sites;

void* HookAddress() { return reinterpret_cast<void*>(&Hook_RenderSprays); }

}  // namespace

void InstallHooks() {
    // A second installation would record this hook as its own previous target.
    if (g_renderHook.installed) return;
    // The fallback routine is tried only when the first call is not found.
    const bool installed = fk::TryHookCallInRange(s::kEffectsRangeStart, s::kEffectsRangeLength,
                                                  s::kSprayRenderRoutine, HookAddress(), g_renderHook) ||
                           fk::TryHookCallInRange(s::kEffectsRangeStart, s::kEffectsRangeLength,
                                                  s::kSprayRenderFallbackRoutine, HookAddress(), g_renderHook);
    g_module.Installed(installed, s::kEffectsRangeStart);
}

void RemoveHooks() { g_renderHook.Unchain(HookAddress()); }

}  // namespace mod_spray
