// The custom bar picture loaded for the fill: its enclosed empty area measured into the bar slot's
// fill cache and the fill area fitted to it.
#include "editor_state.h"
#include "pictures/rw_upload.h"
#include "zones/hud/core/text_copy.h"
#include "zones/hud/hud_textures.h"

namespace mod_zones {

namespace {

namespace fp = fk::pictures;

constexpr int kBarPictureMax = 256;

void AutoSnapBarFillArea(CachedCavityBarTex& cache, ZoneHudCfg& cfg) { FitFillAreaToShape(cache.picture, cfg); }

}  // namespace

void RebuildBarFillPicture(int barSlot, ZoneHudCfg& cfg) {
    if (barSlot < 0 || barSlot >= kBarSlotCount) return;
    CachedCavityBarTex& cache = g_cavBarCache[barSlot];
    fp::DestroyRwTexture(cache.texture);  // the fill texture is built again on the next draw
    cache.built = false;
    cache.picture = BarPictureShape{};
    CopyText(cache.pictureName, cfg.barImage);
    fp::CachedImgTex& frame = g_barBgCache[barSlot];
    if (EnsureImgSlotTexture(frame, cfg.barImage, kBarPictureMax, 0.0f, true) && !frame.image.Empty()) {
        BarPictureShape& shape = cache.picture;
        shape.width = frame.image.width;
        shape.height = frame.image.height;
        shape.srcWidth = frame.image.srcWidth;
        shape.srcHeight = frame.image.srcHeight;
        if (shape.srcWidth >= kMinShapeSide && shape.srcHeight >= kMinShapeSide)
            shape.area = FindEnclosedEmptyArea(frame.image.pixels.get(), shape.width, shape.height);
    }
    AutoSnapBarFillArea(cache, cfg);
}

}  // namespace mod_zones
