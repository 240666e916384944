// Host-free cost of one zone panel frame with every layer on (title, two pictures, both bars,
// percentage labels), against an empty loop; the procedural bar images as rebuilt on a change,
// painted whole from their formulas and by the kept painters;
// the heap allocations the frame's plans make (expected: none); and whole zone frames with a
// quarter, half and full zone table whose danger bar fills continuously, static and animated,
// composed onto a canvas that caches the bar image as the plug-in does, with its rebuilds counted.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "zones/core/zone_frame.h"
#include "bar_images_reference.h"
#include "zones/hud/core/bar_images.h"
#include "zones/hud/core/cavity_bar_painter.h"
#include "zones/hud/core/geo_bar_painter.h"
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
        painter->Paint(key);
        g_sink = g_sink + painter->Pixels()[4 * (80 * kGeoImageSide + 80)];
        cached = key;
        built = true;
        ++rebuilds;
    }
    void DrawCavityBar(int, const ZoneHudCfg&, float, std::uint32_t, const HudRect&, ZoneColor) override {}
    double BarSeconds() override { return (realNowMs % 60000u) / 1000.0; }
    std::uint32_t BarImageStep() override { return realNowMs / 40u; }

    long rebuilds = 0;
    std::uint32_t realNowMs = 0;

private:
    GeoBarKey cached{};
    bool built = false;
    std::unique_ptr<GeoBarPainter> painter = std::make_unique<GeoBarPainter>();
};

struct ZoneTableFigures {
    double nsPerFrame;
    long rebuilds, rebuildsToMilli, allocations;
};

// `zoneCount` danger zones in a row; the player stands in the last one, whose fail bar fills in
// 6 s and starts again. The panel's bar is a hexagon of the default size on a 1920 x 1080 screen,
// with the danger panel's pattern and the animation `anim`.
ZoneTableFigures RunZoneTable(int zoneCount, int frames, int anim) {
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
    cfg.barAnim = anim;
    const ZoneHudCfg ammo = MakeDefaultAmmoHudCfg(cfg, 0);

    CachingCanvas canvas;
    ZoneTableFigures figures{};
    int lastMilli = -1;
    const long allocationsBefore = g_allocations;
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        clock.gameNowMs += 16;
        clock.realNowMs += 16;
        canvas.realNowMs = clock.realNowMs;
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

// Microseconds per repaint over `count` keys made by `next(i)`, the painter kept between them.
template <class Painter, class Next>
double MicrosPerPaint(Painter& painter, int count, Next next) {
    const auto a = Clock::now();
    for (int i = 0; i < count; ++i) next(painter, i);
    return NsPer(a, Clock::now(), count) / 1000;
}

// The value of a bar draining over the 144 pixels of its fill, one pixel per step.
int DrainingMilli(int i) { return int(std::lround((143 - i % 144) / 144.0 * 1000)); }

// Rebuild costs of the procedural images: painted whole from the formulas (the straightforward
// builder), and kept: a new look repaints the whole fill, a value step the pixels at the fill's
// edge, an animation step what the animation moves.
void PrintImageCosts() {
    constexpr int kImages = 300;
    std::vector<std::uint8_t> whole(kGeoImageSide * kGeoImageSide * 4);
    const auto painter = std::make_unique<GeoBarPainter>();
    std::printf("geometric image 160x160, us per rebuild: whole from the formulas | kept painter: new look, "
                "value step, value + animation step (pulse glow, plasma)\n");
    for (int style = kStyleRing; style <= kStyleHexagon; ++style) {
        ZoneHudCfg cfg = MakeDefaultHudCfg(0);
        cfg.barStyle = style;
        cfg.fillPattern = kPatternHazard;
        cfg.barAnim = kAnimPlasma;
        const auto a = Clock::now();
        for (int i = 0; i < kImages; ++i) ReferenceGeoBarImage(MakeGeoBarKey(cfg, 0.6f, std::uint32_t(i)), whole.data());
        const double formulas = NsPer(a, Clock::now(), kImages) / 1000;
        GeoBarKey key = MakeGeoBarKey(cfg, 0.6f, 1);
        painter->Paint(key);
        const double look = MicrosPerPaint(*painter, kImages, [&](GeoBarPainter& p, int i) {
            key.color2 = 2 + i % 2;
            p.Paint(key);
        });
        key.anim = kAnimStatic;
        key.tickStep = 0;
        const double value = MicrosPerPaint(*painter, kImages, [&](GeoBarPainter& p, int i) {
            key.valueMilli = DrainingMilli(i);
            p.Paint(key);
        });
        double animated[2];
        int k = 0;
        for (int anim : {kAnimPulseGlow, kAnimPlasma}) {
            key.anim = anim;
            key.pattern = anim == kAnimPulseGlow ? kPatternGradient : kPatternHazard;
            animated[k++] = MicrosPerPaint(*painter, kImages, [&](GeoBarPainter& p, int i) {
                key.valueMilli = DrainingMilli(i);
                key.tickStep = std::uint32_t(1000 + i);
                p.Paint(key);
            });
        }
        std::printf("  style %d: %8.1f | %7.1f %7.1f %7.1f %7.1f\n", style, formulas, look, value, animated[0],
                    animated[1]);
        g_sink = g_sink + whole[4 * 80 * 160 + 320] + painter->Pixels()[4 * 80 * 160 + 320];
    }
    std::printf("hexagon, value + animation step by animation (gradient | hazard stripes), us per rebuild:\n");
    for (int anim = kAnimStatic; anim <= kAnimGlitch; ++anim) {
        double us[2];
        for (int pattern : {kPatternGradient, kPatternHazard}) {
            ZoneHudCfg cfg = MakeDefaultHudCfg(0);
            cfg.barStyle = kStyleHexagon;
            cfg.fillPattern = pattern;
            cfg.barAnim = anim;
            GeoBarKey key = MakeGeoBarKey(cfg, 0.5f, 1);
            painter->Paint(key);
            us[pattern == kPatternHazard] = MicrosPerPaint(*painter, kImages, [&](GeoBarPainter& p, int i) {
                key.valueMilli = DrainingMilli(i);
                if (anim) key.tickStep = std::uint32_t(1000 + i);
                p.Paint(key);
            });
        }
        std::printf("  %-15s %7.1f %7.1f\n", kBarAnimNames[anim], us[0], us[1]);
    }

    std::vector<std::uint8_t> cavityWhole(kCavityImageWidth * kCavityImageHeight * 4);
    const auto cavity = std::make_unique<CavityBarPainter>();
    std::printf("fill-area image 256x32, us per rebuild: whole from the formulas | kept painter: new look, value "
                "step, value + animation step (plasma)\n");
    for (int shape : {0, 2}) {
        ZoneHudCfg cfg = MakeDefaultHudCfg(0);
        cfg.barStyle = kStyleCustomPng;
        cfg.fillPattern = kPatternHazard;
        cfg.barAnim = kAnimPlasma;
        cfg.fillShape = shape;
        const auto a = Clock::now();
        for (int i = 0; i < kImages; ++i)
            ReferenceCavityBarImage(MakeCavityBarKey(cfg, 0.6f, std::uint32_t(i), {}), {}, cavityWhole.data());
        const double formulas = NsPer(a, Clock::now(), kImages) / 1000;
        CavityBarKey key = MakeCavityBarKey(cfg, 0.6f, 1, {});
        cavity->Paint(key, {});
        const double look = MicrosPerPaint(*cavity, kImages, [&](CavityBarPainter& p, int i) {
            key.color2 = 2 + i % 2;
            p.Paint(key, {});
        });
        key.anim = kAnimStatic;
        key.tickStep = 0;
        const double value = MicrosPerPaint(*cavity, kImages, [&](CavityBarPainter& p, int i) {
            key.valueMilli = DrainingMilli(i);
            p.Paint(key, {});
        });
        key.anim = kAnimPlasma;
        const double animated = MicrosPerPaint(*cavity, kImages, [&](CavityBarPainter& p, int i) {
            key.valueMilli = DrainingMilli(i);
            key.tickStep = std::uint32_t(1000 + i);
            p.Paint(key, {});
        });
        std::printf("  %-9s %8.1f | %7.1f %7.1f %7.1f\n", shape ? "pie" : "rectangle", formulas, look, value, animated);
        g_sink = g_sink + cavityWhole[100] + cavity->Pixels()[100];
    }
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

    PrintImageCosts();

    constexpr int kTableFrames = 20000;  // 320 s of frames at 16 ms: 53 fills of the bar
    std::printf("zone frame + danger panel (hexagon bar filling in 6 s, hazard stripes), %d frames:\n", kTableFrames);
    for (int anim : {kAnimStatic, kAnimHeartbeat, kAnimPulseGlow, kAnimShimmer, kAnimPlasma}) {
        std::printf(" animation %s:\n", kBarAnimNames[anim]);
        for (int zoneCount : {kMaxZones / 4, kMaxZones / 2, kMaxZones}) {
            const ZoneTableFigures f = RunZoneTable(zoneCount, kTableFrames, anim);
            std::printf("  %2d zones: %8.1f ns/frame, bar image rebuilt %ld times (%.2f per frame; value to 1/1000 "
                        "would: %ld), %ld heap allocations\n",
                        zoneCount, f.nsPerFrame, f.rebuilds, double(f.rebuilds) / kTableFrames, f.rebuildsToMilli,
                        f.allocations);
        }
    }
    return 0;
}
