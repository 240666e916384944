// Zones: the zone frame (membership, danger damage, car ladder, tint, panel values) with the
// player in the last danger zone of the table, and the zone HUD panel's layer plans with every
// layer on. The bar pictures are not rebuilt: nothing animates.
#include "module_work.h"
#include "zones/core/zone_frame.h"
#include "zones/hud/core/bar_anim.h"
#include "zones/hud/core/bar_images.h"
#include "zones/hud/core/bar_layout.h"
#include "zones/hud/core/panel_layout.h"

namespace frame_bench {

namespace {

using namespace mod_zones;

struct Scene {
    ZoneRuntime rt;
    ZoneRect zones[kMaxZones];
    int count;
    EffectSettings fx;
    PlayerSample player;
    FrameClock clock;
    ZoneHudCfg hud, ammo;
};

Scene g_scene;

void Fill(int quarters) {
    Scene& s = g_scene;
    s = Scene{};
    s.count = Filled(kMaxZones, quarters);
    for (int i = 0; i < s.count; ++i) s.zones[i] = {i % 3, i % 12, i * 100.0f, 0, i * 100.0f + 90, 90};
    s.fx.dangerVehRate = 20;
    const float x = (s.count - 1) * 100.0f + 45;  // inside the last zone, a danger zone in the full table
    s.player = {x, 45, 1e9f, 100, 3, 120, true, {true, 0x5000, 0, 0, 400, 1e9f}};
    s.clock = {100000, 5000000, false};
    SetRuntimeActive(s.rt, true, s.clock.realNowMs);
    ApplyGoalState(s.rt, true);
    s.rt.startupGraceSec = 0;
    s.hud = MakeDefaultHudCfg(1);
    s.hud.img[0].on = s.hud.img[1].on = 1;
    s.hud.barPercent = 1;
    s.hud.barStyle = kStyleGlass;
    s.ammo = MakeDefaultAmmoHudCfg(s.hud, 1);
}

float Frame(std::uint32_t nowMs) {
    static const BannerTexts banners{"ZONE VIOLATION - MISSION FAILED!", "LEFT SAFE ZONE - MISSION FAILED!"};
    Scene& s = g_scene;
    s.clock.gameNowMs = nowMs;
    s.clock.realNowMs += 16;
    s.rt.lastPollTickMs = s.clock.realNowMs;
    float dt = 0;
    float acc = 0;
    if (BeginZoneFrame(s.rt, s.count, s.clock, dt) == FrameGate::kRun) {
        const ZoneFrameResult r =
            RunZoneEffects(s.rt, s.zones, s.count, s.fx, banners, s.clock, dt, s.player, {1920, 1080});
        acc += r.tintDraw.color.a + r.panelFrame.mainBar.value;
        s.rt.pendingFlags = 0;
    }
    const float t = static_cast<float>(nowMs) * 0.001f;
    float alpha, dx, dy;
    ComputeHudAnimOffset(s.hud.entryAnim, t, 1.5f, alpha, dx, dy);
    const TextLayerPlan text = PlanTextLayer(s.hud, false, 1920, 1080, alpha, dx, dy);
    const ImageLayerPlan a = PlanImageLayer(s.hud.img[0], 1920, 1080);
    const ImageLayerPlan b = PlanImageLayer(s.hud.img[1], 1920, 1080);
    const FlatBarRects bar = PlanFlatBar(s.hud, 0.6f, 1920, 1080, t);
    const FlatBarRects ammoBar = PlanFlatBar(s.ammo, 0.3f, 1920, 1080, t);
    const PercentLabel label = PlanPercentLabel(s.hud, 0.6f, 1920, 1080);
    return acc + text.textX + a.rect.left + b.rect.right + static_cast<float>(bar.count + ammoBar.count) + label.x;
}

}  // namespace

const ModuleWork kZonesWork{"zones", "64 zones, HUD panel with every layer", &Fill, &Frame};

}  // namespace frame_bench
