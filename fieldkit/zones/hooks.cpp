/*
 * Runs one zones frame each time the host's script-text call passes a flag whose low byte is zero,
 * after the chained target has had its turn. The hook takes the module lock, then either updates
 * an open editor or runs the zone frame, which gates, samples the player, decides the effects and
 * draws them. Installing and removing carry the radar hooks along with this one.
 */
#include "zones/hooks.h"

#include "common/host/sites.h"
#include "editors/editor_state.h"
#include "panel_seam.h"
#include "radar/radar_hooks.h"
#include "zones/host_view.h"
#include "zones/state.h"

namespace mod_zones {

namespace {

using DrawScriptTextFn = void(__cdecl*)(std::uint32_t);

// One zones frame, under the lock: sample the player, decide the zone effects, write health and
// draw the tint, panel and banner, then the host's frame text.
void RunZonesFrameLocked(ScreenSize screen) {
    const FrameClock clock = ReadFrameClock();
    float dt = 0;
    const FrameGate gate = BeginZoneFrame(g_runtime, g_zoneCount, clock, dt);
    // An off frame leaves without calling DrawFrameText; a stopped frame still calls it.
    if (gate == FrameGate::kOff) return;
    if (gate == FrameGate::kStopped) {
        DrawFrameText();
        return;
    }

    PlayerSample player;
    PlayerRefs refs;
    if (!SamplePlayer(player, refs)) {
        DrawFrameText();
        return;
    }
    const BannerTexts banners{ZoneHudBannerText(kZoneDanger), ZoneHudBannerText(kZoneSafe)};
    const ZoneFrameResult result =
        RunZoneEffects(g_runtime, g_zones, g_zoneCount, g_effects, banners, clock, dt, player, screen);
    // A paused result writes no health and draws no overlay, but the frame text below is still
    // drawn.
    if (!result.paused) {
        WriteFrameHealth(refs, result);
        if (result.tint) DrawTint(result.tintDraw);
        if (result.panel) DrawZonePanel(result.panelFrame);
        if (result.banner) DrawBanner(result.bannerDraw);
    }
    DrawFrameText();
}

}  // namespace

void __cdecl Hook_DrawScriptText(std::uint32_t flag) {
    if (auto previous = reinterpret_cast<DrawScriptTextFn>(g_scriptTextHook.prevTarget)) previous(flag);
    // Only the low byte is tested, so 0x100 counts as zero here, while the chained target received
    // the whole value.
    if ((flag & 0xFF) != 0 || !g_module.Started()) return;
    const ScreenSize screen = ReadScreenSize();
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    // With the host menu shown, an open editor is passed over and the normal zones frame runs. If
    // both editors are open, the map editor wins.
    if (!HostMenuShown() && (g_mapEditor.open || g_hudEditor.open)) {
        if (g_mapEditor.open)
            UpdateAndDrawMapEditor(static_cast<float>(screen.width), static_cast<float>(screen.height));
        else
            UpdateAndDrawHudEditor(static_cast<float>(screen.width), static_cast<float>(screen.height));
        DrawFrameText();
        return;
    }
    RunZonesFrameLocked(screen);
}

namespace {
void* ScriptTextHook() { return reinterpret_cast<void*>(&Hook_DrawScriptText); }
}  // namespace

bool InstallHooks() {
    if (!g_scriptTextHook.installed) {
        g_module.Installed(g_scriptTextHook.Chain(host::sites::kDrawScriptText, ScriptTextHook()),
                           host::sites::kDrawScriptText);
    }
    InstallRadarHooks();
    return g_scriptTextHook.installed;
}

void RemoveHooks() {
    RemoveRadarHooks();
    g_scriptTextHook.Unchain(ScriptTextHook());
}

}  // namespace mod_zones
