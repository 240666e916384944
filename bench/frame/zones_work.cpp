// Zones: the zone frame (membership, danger damage, car ladder, tint, panel values) with the
// player in the last zone of the table, a danger zone whose fail bar fills in 6 s (and starts
// again), and the zone HUD panel composed as the plug-in's hook does: every layer on, the bar a
// hexagon with the danger panel's hazard stripes and the pulse glow animation, its image kept
// by key and repainted whenever the value (in pixels of the fill) or the 40 ms animation step
// changes, as the plug-in's texture cache does before its upload.
#include <memory>

#include "module_work.h"
#include "zones/core/zone_frame.h"
#include "zones/hud/core/bar_images.h"
#include "zones/hud/core/cavity_bar_painter.h"
#include "zones/hud/core/geo_bar_painter.h"
#include "zones/hud/core/panel_compose.h"

namespace frame_bench {

namespace {

using namespace mod_zones;

// The plug-in's canvas without the host: rectangles and texts are summed, pictures have no
// texture, bar images are repainted when their key changes.
class KeptImageCanvas final : public HudCanvas {
public:
    void Fill(const HudRect& rect, ZoneColor color) override { sum += rect.left + color.a; }
    void Print(const HudTextStyle&, float x, float, const char* text) override { sum += x + text[0]; }
    bool HasPicture(PictureLayer, int, const char*) override { return false; }
    bool DrawPicture(PictureLayer, int, const char*, float, const HudRect&, ZoneColor) override { return false; }
    bool DrawMaskedFill(int, const char*, float, int, const HudRect&, ZoneColor) override { return false; }
    void DrawGeoBar(int barSlot, const GeoBarKey& key, const HudRect&) override {
        GeoSlot& slot = geo[barSlot];
        if (!(slot.built && slot.key == key)) {
            slot.painter->Paint(key);
            slot.key = key;
            slot.built = true;
        }
        sum += slot.painter->Pixels()[0];
    }
    void DrawCavityBar(int barSlot, const ZoneHudCfg& cfg, float value, std::uint32_t imageStep, const HudRect&,
                       ZoneColor) override {
        CavitySlot& slot = cavity[barSlot];
        const CavityBarKey key = MakeCavityBarKey(cfg, value, imageStep, {});
        if (!(slot.built && slot.key == key)) {
            slot.painter->Paint(key, {});
            slot.key = key;
            slot.built = true;
        }
        sum += slot.painter->Pixels()[0];
    }
    double BarSeconds() override { return (realNowMs % 60000u) / 1000.0; }
    std::uint32_t BarImageStep() override { return realNowMs / 40u; }

    std::uint32_t realNowMs = 0;
    float sum = 0;

private:
    struct GeoSlot {
        std::unique_ptr<GeoBarPainter> painter = std::make_unique<GeoBarPainter>();
        GeoBarKey key{};
        bool built = false;
    };
    struct CavitySlot {
        std::unique_ptr<CavityBarPainter> painter = std::make_unique<CavityBarPainter>();
        CavityBarKey key{};
        bool built = false;
    };
    GeoSlot geo[kBarSlotCount];
    CavitySlot cavity[kBarSlotCount];
};

struct Scene {
    ZoneRuntime rt;
    ZoneRect zones[kMaxZones];
    int count;
    EffectSettings fx;
    PlayerSample player;
    FrameClock clock;
    ZoneHudCfg hud[kZoneTypeCount], ammo[kZoneTypeCount];
};

Scene g_scene;

KeptImageCanvas& Canvas() {
    static KeptImageCanvas canvas;  // kept between fillings, as the plug-in keeps its images
    return canvas;
}

void Fill(int quarters) {
    Scene& s = g_scene;
    s = Scene{};
    s.count = Filled(kMaxZones, quarters);
    // Types run danger, safe, healer back from the last zone, which is a danger zone.
    for (int i = 0; i < s.count; ++i) s.zones[i] = {(s.count - 1 - i) % 3, i % 12, i * 100.0f, 0, i * 100.0f + 90, 90};
    s.fx.dangerVehRate = 20;
    s.fx.dangerFail = 3;
    const float x = (s.count - 1) * 100.0f + 45;  // inside the last zone
    s.player = {x, 45, 1e9f, 100, 3, 120, true, {true, 0x5000, 0, 0, 400, 1e9f}};
    s.clock = {100000, 5000000, false};
    SetRuntimeActive(s.rt, true, s.clock.realNowMs);
    ApplyGoalState(s.rt, true);
    s.rt.startupGraceSec = 0;
    for (int type = 0; type < kZoneTypeCount; ++type) {
        ZoneHudCfg& hud = s.hud[type];
        hud = MakeDefaultHudCfg(type);
        hud.img[0].on = hud.img[1].on = 1;
        hud.barPercent = 1;
        hud.barStyle = kStyleHexagon;
        hud.fillPattern = kPatternHazard;
        hud.barAnim = kAnimPulseGlow;
        s.ammo[type] = MakeDefaultAmmoHudCfg(hud, type);
    }
    // The plug-in traced the bar's outline when the panel first showed: so does this, so that a
    // short timed run does not start with it.
    ZonePanelFrame shown{};
    shown.zoneType = kZoneDanger;
    shown.screenWidth = 1920;
    shown.screenHeight = 1080;
    shown.scale = 1.5f;
    shown.mainBar = {true, 0.5f};
    ComposeZonePanel(Canvas(), shown, s.hud[kZoneDanger], s.ammo[kZoneDanger]);
}

float Frame(std::uint32_t nowMs) {
    static const BannerTexts banners{"ZONE VIOLATION - MISSION FAILED!", "LEFT SAFE ZONE - MISSION FAILED!"};
    Scene& s = g_scene;
    KeptImageCanvas& canvas = Canvas();
    s.clock.gameNowMs = nowMs;
    s.clock.realNowMs += 16;
    canvas.realNowMs = s.clock.realNowMs;
    s.rt.lastPollTickMs = s.clock.realNowMs;
    if (s.rt.dangerBar >= 1) {  // the mission restarts: the bar fills again
        s.rt.dangerBar = 0;
        s.rt.killTriggered = false;
    }
    float dt = 0;
    float acc = 0;
    if (BeginZoneFrame(s.rt, s.count, s.clock, dt) == FrameGate::kRun) {
        const ZoneFrameResult r =
            RunZoneEffects(s.rt, s.zones, s.count, s.fx, banners, s.clock, dt, s.player, {1920, 1080});
        acc += r.tintDraw.color.a + r.panelFrame.mainBar.value;
        s.rt.pendingFlags = 0;
        if (r.panel) {
            const int type = r.panelFrame.zoneType;
            ComposeZonePanel(canvas, r.panelFrame, s.hud[type], s.ammo[type]);
        }
    }
    return acc + canvas.sum;
}

}  // namespace

const ModuleWork kZonesWork{"zones", "64 zones, HUD panel with every layer, animated draining hexagon bar", &Fill,
                            &Frame};

}  // namespace frame_bench
