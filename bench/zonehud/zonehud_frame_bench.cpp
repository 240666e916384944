// Host-free cost of one zone panel frame with every layer on (title, two pictures, both bars,
// percentage labels), against an empty loop; the procedural bar images as rebuilt on a change;
// and the heap allocations the frame's plans make (expected: none).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "zones/hud/core/bar_images.h"
#include "zones/hud/core/bar_layout.h"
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
    return 0;
}
