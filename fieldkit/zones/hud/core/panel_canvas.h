// Where a zone panel is drawn: the host's 2D routines and texture caches in the plug-in, a
// recorder or a software raster in tests.
#pragma once
#include <cstdint>

#include "bar_images.h"
#include "hud_config_model.h"
#include "hud_draw.h"

namespace mod_zones {

constexpr int kBarSlotCount = 6;  // 0..2 main bars of the three panels, 3..5 their ammunition bars

// Picture caches by layer: title box per zone type, pictures per zone type and slot
// (index = type * 2 + slot), bar frame pictures per bar slot.
enum class PictureLayer { kTitleBox, kPicture, kBarFrame };

class HudCanvas {
public:
    virtual void Fill(const HudRect& rect, ZoneColor color) = 0;
    virtual void Print(const HudTextStyle& style, float x, float y, const char* text) = 0;
    // The named picture of a layer has a texture (loading it on first use).
    virtual bool HasPicture(PictureLayer layer, int index, const char* name) = 0;
    // The named picture of a layer stretched over `rect`, rotated by `degrees` into its texture;
    // false (nothing drawn) when it has no texture.
    virtual bool DrawPicture(PictureLayer layer, int index, const char* name, float degrees, const HudRect& rect,
                             ZoneColor tint) = 0;
    // The bar's fill picture masked to `value` along `direction`; false without a texture.
    virtual bool DrawMaskedFill(int barSlot, const char* name, float value, int direction, const HudRect& rect,
                                ZoneColor tint) = 0;
    virtual void DrawGeoBar(int barSlot, const GeoBarKey& key, const HudRect& rect) = 0;
    // The fill-area pattern of `cfg` at `value` (pattern 5 samples the fill picture "BFILL").
    virtual void DrawCavityBar(int barSlot, const ZoneHudCfg& cfg, float value, std::uint32_t imageStep,
                               const HudRect& rect, ZoneColor tint) = 0;
    // Real time of the bar animations: seconds modulo 60, and the 40 ms image step.
    virtual double BarSeconds() = 0;
    virtual std::uint32_t BarImageStep() = 0;

protected:
    ~HudCanvas() = default;
};

}  // namespace mod_zones
