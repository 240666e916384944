/*
 * Implements the drawing canvas on top of the host's 2D routines and connects it to the texture
 * caches. A drawing call picks the cache entry for its layer or bar slot, makes sure the entry
 * holds the wanted image, and draws it as a sprite. The RenderZone functions pass their arguments
 * to the matching Compose function with this canvas.
 */
#include "hud_render.h"

#include <windows.h>

#include <algorithm>

#include "core/panel_compose.h"
#include "hud_textures.h"
#include "zones/host_view/hud_draw.h"

namespace mod_zones {

namespace {

namespace fp = fk::pictures;

constexpr int kBoxPictureMax = 256;
constexpr int kPictureMax = 512;
constexpr ZoneColor kOpaqueWhite = {255, 255, 255, 255};

// An index outside its layer's cache yields null, which the callers treat as a picture without a
// texture.
fp::CachedImgTex* PictureEntry(PictureLayer layer, int index) {
    switch (layer) {
        case PictureLayer::kTitleBox:
            return index >= 0 && index < kZoneTypeCount ? &g_textBoxCache[index] : nullptr;
        case PictureLayer::kPicture:
            // Undoes type * 2 + slot: index 5 is type 2, slot 1.
            return index >= 0 && index < kZoneTypeCount * 2 ? &g_imgTexCache[index / 2][index % 2] : nullptr;
        case PictureLayer::kBarFrame:
            return index >= 0 && index < kBarSlotCount ? &g_barBgCache[index] : nullptr;
    }
    return nullptr;
}

host::RwTexture* PictureTexture(PictureLayer layer, int index, const char* name, float degrees) {
    fp::CachedImgTex* entry = PictureEntry(layer, index);
    if (!entry) return nullptr;
    // Panel pictures may be up to 512, title boxes and bar frames up to 256.
    const int maxSize = layer == PictureLayer::kPicture ? kPictureMax : kBoxPictureMax;
    return EnsureImgSlotTexture(*entry, name, maxSize, degrees, layer == PictureLayer::kBarFrame);
}

class HostCanvas final : public HudCanvas {
public:
    void Fill(const HudRect& rect, ZoneColor color) override { FillHudRect(rect, color); }

    void Print(const HudTextStyle& style, float x, float y, const char* text) override {
        PrintHudText(style, x, y, text);
    }

    bool HasPicture(PictureLayer layer, int index, const char* name) override {
        // Asks for the unrotated picture, the same request that the bar frames make when they are
        // drawn, so the check and the draw agree on one texture.
        return PictureTexture(layer, index, name, 0.0f) != nullptr;
    }

    bool DrawPicture(PictureLayer layer, int index, const char* name, float degrees, const HudRect& rect,
                     ZoneColor tint) override {
        host::RwTexture* texture = PictureTexture(layer, index, name, degrees);
        if (!texture) return false;
        DrawHudSprite(texture, rect, tint);
        return true;
    }

    bool DrawMaskedFill(int barSlot, const char* name, float value, int direction, const HudRect& rect,
                        ZoneColor tint) override {
        if (barSlot < 0 || barSlot >= kBarSlotCount) return false;
        host::RwTexture* texture = EnsureMaskedFillTexture(g_barFillCache[barSlot], name, value, direction);
        if (!texture) return false;
        DrawHudSprite(texture, rect, tint);
        return true;
    }

    void DrawGeoBar(int barSlot, const GeoBarKey& key, const HudRect& rect) override {
        // The painter sees only the key, so the bar's colours are already in the image and the
        // sprite is drawn in plain white.
        DrawHudSprite(EnsureGeoBarTexture(barSlot, key), rect, kOpaqueWhite);
    }

    void DrawCavityBar(int barSlot, const ZoneHudCfg& cfg, float value, std::uint32_t imageStep, const HudRect& rect,
                       ZoneColor tint) override {
        if (barSlot < 0 || barSlot >= kBarSlotCount) return;
        // Pattern 5 samples the fill picture, loaded through the fill picture's cache entry.
        FillPicture fill;
        // The same entry serves DrawMaskedFill. Here only its decoded image is read, so it makes
        // no difference that the texture may hold a masked version.
        fp::CachedImgTex& picture = g_barFillCache[barSlot].picture;
        if (cfg.fillPattern == kPatternCustomFill &&
            EnsureImgSlotTexture(picture, cfg.barFillImage, kBoxPictureMax, 0.0f, true) && !picture.image.Empty())
            fill = {picture.image.pixels.get(), picture.image.width, picture.image.height};
        // The key is made after the picture is loaded because the picture is one of its inputs.
        const CavityBarKey key = MakeCavityBarKey(cfg, value, imageStep, fill);
        DrawHudSprite(EnsureCavityBarTexture(barSlot, key, fill), rect, tint);
    }

    // Starts over each minute, so 61500 ms gives 1.5.
    double BarSeconds() override { return (GetTickCount() % 60000u) / 1000.0; }
    // Advances 25 times a second, which limits how often an animated image can ask for a repaint
    // on account of time.
    std::uint32_t BarImageStep() override { return GetTickCount() / 40u; }
};

}  // namespace

HudCanvas& HostHudCanvas() {
    // Created on first use and shared from then on; it has no fields, the textures live in the
    // global caches.
    static HostCanvas canvas;
    return canvas;
}

void RenderZoneTextLayer(int zoneType, const ZoneHudCfg& cfg, bool preview, float w, float h, float alpha, float dx,
                         float dy, const char* typingCaret) {
    ComposeTextLayer(HostHudCanvas(), zoneType, cfg, preview, w, h, alpha, dx, dy, typingCaret);
}

void RenderZoneImageLayer(int zoneType, int slot, const HudImgSlot& img, float w, float h, bool selected) {
    ComposeImageLayer(HostHudCanvas(), zoneType, slot, img, w, h, selected);
}

void RenderZoneBarLayer(int barSlot, const ZoneHudCfg& cfg, bool, float value, float w, float h) {
    // The unnamed parameter is the preview flag, which makes no difference to a bar.
    ComposeBarLayer(HostHudCanvas(), barSlot, cfg, value, w, h);
}

}  // namespace mod_zones
