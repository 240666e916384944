// Host-free cost of one zone panel frame with every layer on (title, two pictures, both bars,
// percentage labels), against an empty loop; the procedural bar images as rebuilt on a change;
// the heap allocations the frame's plans make (expected: none); and whole zone frames with a
// quarter, half and full zone table whose danger bar fills continuously, composed onto a canvas
// that caches the bar image as the plug-in does, with its rebuilds counted.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "zones/core/zone_frame.h"
#include "zones/hud/core/bar_images.h"
#include "zones/hud/core/bar_layout.h"
#include "zones/hud/core/panel_compose.h"
#include "zones/hud/core/panel_layout.h"

namespace {
long g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace mod_zones;
using Clock = std::chrono::steady_clock;

namespace {

volatile float g_sink = 0;

double NsPer(Clock::time_point a, Clock::time_point b, int n) {
    return std::chrono::duration<double, std::nano>(b - a).count() / n;
}

void PanelFrame(const ZoneHudCfg& cfg, const ZoneHudCfg& ammo, float t) {
    float alpha, dx, dy;
    ComputeHudAnimOffset(cfg.entryAnim, t, 1.5f, alpha, dx, dy);
    const TextLayerPlan text = PlanTextLayer(cfg, false, 1920, 1080, alpha, dx, dy);
    const ImageLayerPlan a = PlanImageLayer(cfg.img[0], 1920, 1080);
    const ImageLayerPlan b = PlanImageLayer(cfg.img[1], 1920, 1080);
    const FlatBarRects bar = PlanFlatBar(cfg, 0.6f, 1920, 1080, t);
    const FlatBarRects ammoBar = PlanFlatBar(ammo, 0.3f, 1920, 1080, t);
    const PercentLabel label = PlanPercentLabel(cfg, 0.6f, 1920, 1080);
    const GeoBarKey geoKey = MakeGeoBarKey(cfg, 0.6f, std::uint32_t(t * 25));
    g_sink = text.textX + a.rect.left + b.rect.right + float(bar.count + ammoBar.count) + label.x +
             float(geoKey.valueMilli);
}

// The plug-in's bar image cache without the host: a geometric image is built again only when its
// key changes (where the plug-in uploads a texture).
class CachingCanvas final : public HudCanvas {
public:
    void Fill(const HudRect& rect, ZoneColor color) override { g_sink = g_sink + rect.left + color.a; }
    void Print(const HudTextStyle&, float x, float, const char* text) override { g_sink = g_sink + x + text[0]; }
    bool HasPicture(PictureLayer, int, const char*) override { return false; }
    bool DrawPicture(PictureLayer, int, const char*, float, const HudRect&, ZoneColor) override { return false; }
    bool DrawMaskedFill(int, const char*, float, int, const HudRect&, ZoneColor) override { return false; }
    void DrawGeoBar(int, const GeoBarKey& key, const HudRect&) override {
        if (built && key == cached) return;
        BuildGeoBarImage(key, pixels);
        cached = key;
        built = true;
        ++rebuilds;
    }
    void DrawCavityBar(int, const ZoneHudCfg&, float, std::uint32_t, const HudRect&, ZoneColor) override {}
    double BarSeconds() override { return 1.0; }
    std::uint32_t BarImageStep() override { return 0; }

    long rebuilds = 0;

private:
    GeoBarKey cached{};
    bool built = false;
    std::uint8_t pixels[kGeoImageSide * kGeoImageSide * 4];
};

struct ZoneTableFigures {
    double nsPerFrame;
    long rebuilds, rebuildsToMilli, allocations;
};

// `zoneCount` danger zones in a row; the player stands in the last one, whose fail bar fills in
// 6 s and starts again. The panel's bar is a hexagon of the default size on a 1920 x 1080 screen.
ZoneTableFigures RunZoneTable(int zoneCount, int frames) {
    static ZoneRect zones[kMaxZones];
    for (int i = 0; i < zoneCount; ++i) zones[i] = {0, i % 12, i * 100.0f, 0, i * 100.0f + 90, 90};
    EffectSettings fx;
    fx.dangerFail = 3;
    ZoneRuntime rt;
    FrameClock clock{100000, 5000000, false};
    SetRuntimeActive(rt, true, clock.realNowMs);
    ApplyGoalState(rt, true);
    rt.startupGraceSec = 0;
    const PlayerSample player{(zoneCount - 1) * 100.0f + 45, 45, 100, 100, 0, 0, false, {}};
    const BannerTexts banners{"ZONE VIOLATION - MISSION FAILED!", "LEFT SAFE ZONE - MISSION FAILED!"};
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.barStyle = kStyleHexagon;
    cfg.barAnim = kAnimStatic;
    const ZoneHudCfg ammo = MakeDefaultAmmoHudCfg(cfg, 0);

    CachingCanvas canvas;
    ZoneTableFigures figures{};
    int lastMilli = -1;
    const long allocationsBefore = g_allocations;
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        clock.gameNowMs += 16;
        clock.realNowMs += 16;
        rt.lastPollTickMs = clock.realNowMs;
        if (rt.dangerBar >= 1) {
            rt.dangerBar = 0;
            rt.killTriggered = false;
        }
        float dt = 0;
        if (BeginZoneFrame(rt, zoneCount, clock, dt) != FrameGate::kRun) continue;
        const ZoneFrameResult r = RunZoneEffects(rt, zones, zoneCount, fx, banners, clock, dt, player, {1920, 1080});
        rt.pendingFlags = 0;
        if (!r.panel) continue;
        ComposeZonePanel(canvas, r.panelFrame, cfg, ammo);
        const int milli = int(r.panelFrame.mainBar.value * 1000 + 0.5f);
        figures.rebuildsToMilli += milli != lastMilli;
        lastMilli = milli;
    }
    figures.nsPerFrame = NsPer(start, Clock::now(), frames);
    figures.allocations = g_allocations - allocationsBefore;
    figures.rebuilds = canvas.rebuilds;
    return figures;
}

}  // namespace

int main() {
    ZoneHudCfg cfg = MakeDefaultHudCfg(1);
    cfg.img[0].on = cfg.img[1].on = 1;
    cfg.barPercent = 1;
    cfg.barStyle = kStyleGlass;
    cfg.barAnim = kAnimShimmer;
    ZoneHudCfg ammo = MakeDefaultAmmoHudCfg(cfg, 1);

    constexpr int kFrames = 200000;
    auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) g_sink = g_sink + float(i) * 0.5f;
    auto t1 = Clock::now();
    const long before = g_allocations;
    for (int i = 0; i < kFrames; ++i) PanelFrame(cfg, ammo, i * 0.016f);
    auto t2 = Clock::now();
    const long frameAllocations = g_allocations - before;
    std::printf("empty loop:                          %8.1f ns/frame\n", NsPer(t0, t1, kFrames));
    std::printf("panel plans, every layer on:         %8.1f ns/frame\n", NsPer(t1, t2, kFrames));
    std::printf("heap allocations in %d frames:   %ld\n", kFrames, frameAllocations);

    std::vector<std::uint8_t> geo(kGeoImageSide * kGeoImageSide * 4);
    std::vector<std::uint8_t> cavity(kCavityImageWidth * kCavityImageHeight * 4);
    constexpr int kImages = 300;
    cfg.barAnim = kAnimPlasma;
    for (int style = kStyleRing; style <= kStyleHexagon; style += 5) {
        cfg.barStyle = style;
        cfg.fillPattern = kPatternHazard;
        auto a = Clock::now();
        for (int i = 0; i < kImages; ++i) BuildGeoBarImage(MakeGeoBarKey(cfg, 0.6f, std::uint32_t(i)), geo.data());
        auto b = Clock::now();
        std::printf("geometric image 160x160, style %d:    %8.1f us/rebuild (at most one per 40 ms while animated)\n",
                    style, NsPer(a, b, kImages) / 1000);
    }
    cfg.fillShape = 2;
    auto a = Clock::now();
    for (int i = 0; i < kImages; ++i)
        BuildCavityBarImage(MakeCavityBarKey(cfg, 0.6f, std::uint32_t(i), {}), {}, cavity.data());
    auto b = Clock::now();
    std::printf("fill-area image 256x32, pie shape:   %8.1f us/rebuild\n", NsPer(a, b, kImages) / 1000);
    g_sink = g_sink + geo[4 * 80 * 160 + 320] + cavity[100];

    constexpr int kTableFrames = 20000;  // 320 s of frames at 16 ms: 53 fills of the bar
    std::printf("zone frame + danger panel (hexagon bar filling in 6 s), %d frames:\n", kTableFrames);
    for (int zoneCount : {kMaxZones / 4, kMaxZones / 2, kMaxZones}) {
        const ZoneTableFigures f = RunZoneTable(zoneCount, kTableFrames);
        std::printf("  %2d zones: %8.1f ns/frame, bar image rebuilt %ld times (value to 1/1000 would: %ld), "
                    "%ld heap allocations\n",
                    zoneCount, f.nsPerFrame, f.rebuilds, f.rebuildsToMilli, f.allocations);
    }
    return 0;
}
