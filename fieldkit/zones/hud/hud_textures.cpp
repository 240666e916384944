/*
 * Keeps the textures of the zone HUD and rebuilds one only when the request differs from what it
 * already holds. Loaded pictures go through the shared picture cache, masked fills add a value and
 * a direction to that, and procedural bars are painted into a fixed image per slot and then
 * uploaded. The cache arrays are shared with the drawing code, and ReleaseAllZoneTextures empties
 * them so that the next draw builds everything again.
 */
#include "hud_textures.h"

#include <cmath>

#include "core/cavity_bar_painter.h"
#include "core/geo_bar_painter.h"
#include "hud_config.h"
#include "pictures/rw_upload.h"
#include "zone_pictures.h"

namespace mod_zones {

namespace fp = fk::pictures;

fp::CachedImgTex g_textBoxCache[kZoneTypeCount];
fp::CachedImgTex g_imgTexCache[kZoneTypeCount][2];
fp::CachedImgTex g_barBgCache[kBarSlotCount];
MaskedFillTex g_barFillCache[kBarSlotCount];
CachedCavityBarTex g_cavBarCache[kBarSlotCount];
CachedGeoBarTex g_geoBarCache[kBarSlotCount];

namespace {

// The procedural images of each bar slot, kept so that a new key repaints only what it changes;
// fixed so that painting never allocates.
GeoBarPainter g_geoPainters[kBarSlotCount];
CavityBarPainter g_cavityPainters[kBarSlotCount];

template <class Key, class Paint>
host::RwTexture* EnsureProcedural(ProceduralBarTex<Key>& entry, const Key& key, const std::uint8_t* pixels, int w,
                                  int h, Paint paint) {
    // The texture is tested along with the key, so an entry whose texture could not be created is
    // tried again on the next call.
    if (entry.built && entry.key == key && entry.texture) return entry.texture;
    paint();
    if (entry.texture) {
        // An existing texture is refilled in place rather than replaced, and given up if the
        // upload fails.
        if (!fp::UploadBgraToRwTexture(entry.texture, pixels, w, h)) fp::DestroyRwTexture(entry.texture);
    } else {
        entry.texture = fp::CreateRwTextureFromBGRA(pixels, w, h);
    }
    entry.key = key;
    entry.built = true;
    return entry.texture;
}

template <class Key>
void Release(ProceduralBarTex<Key>& entry) {
    fp::DestroyRwTexture(entry.texture);
    entry.built = false;
}

}  // namespace

host::RwTexture* EnsureImgSlotTexture(fp::CachedImgTex& entry, const char* name, int maxSize, float degrees,
                                      bool fromBars) {
    return fp::EnsureImgSlotTexture(entry, name, maxSize, degrees, fromBars, &ResolveImgFullPath);
}

host::RwTexture* EnsureMaskedFillTexture(MaskedFillTex& entry, const char* name, float value, int direction) {
    fp::CachedImgTex& pic = entry.picture;
    // Compared before the call below, which may load another picture into the entry.
    const bool sameName = fp::SameNameNoCase(pic.name, name ? name : "");
    host::RwTexture* texture = EnsureImgSlotTexture(pic, name, 256, 0.0f, true);
    // After a change of picture the old value and direction say nothing about the texture. -1
    // matches no real request, so the mask is built again.
    if (!sameName) entry.valueMilli = entry.direction = -1;
    if (!texture || pic.image.Empty() || !pic.bgra) return nullptr;
    // Thousandths are the unit of comparison: 0.4567 becomes 457, and the mask is built for 0.457.
    // A NaN counts as 0.
    const int milli = int(std::lround((value > 0 ? (value < 1 ? value : 1) : 0) * 1000));
    if (milli != entry.valueMilli || direction != entry.direction) {
        // The mask starts from the untouched image each time, so a bar can grow again after it has
        // shrunk.
        fp::BuildMaskedBarBGRA(pic.image, milli / 1000.0f, direction, pic.bgra.get());
        fp::UploadBgraToRwTexture(texture, pic.bgra.get(), pic.image.width, pic.image.height);
        entry.valueMilli = milli;
        entry.direction = direction;
    }
    return texture;
}

host::RwTexture* EnsureGeoBarTexture(int barSlot, const GeoBarKey& key) {
    if (barSlot < 0 || barSlot >= kBarSlotCount) return nullptr;
    GeoBarPainter& painter = g_geoPainters[barSlot];
    // The pixel pointer is taken before the lambda paints, which relies on the painter keeping its
    // image in one fixed buffer.
    return EnsureProcedural(g_geoBarCache[barSlot], key, painter.Pixels(), kGeoImageSide, kGeoImageSide,
                            [&] { painter.Paint(key); });
}

host::RwTexture* EnsureCavityBarTexture(int barSlot, const CavityBarKey& key, const FillPicture& fill) {
    if (barSlot < 0 || barSlot >= kBarSlotCount) return nullptr;
    CavityBarPainter& painter = g_cavityPainters[barSlot];
    return EnsureProcedural(g_cavBarCache[barSlot], key, painter.Pixels(), kCavityImageWidth, kCavityImageHeight,
                            [&] { painter.Paint(key, fill); });
}

void ReleaseAllZoneTextures() {
    for (auto& entry : g_textBoxCache) fp::ReleaseCachedImgTex(entry);
    for (auto& pair : g_imgTexCache)
        for (auto& entry : pair) fp::ReleaseCachedImgTex(entry);
    for (auto& entry : g_barBgCache) fp::ReleaseCachedImgTex(entry);
    for (auto& entry : g_barFillCache) {
        fp::ReleaseCachedImgTex(entry.picture);
        // Without this, a reloaded picture with an unchanged value would look up to date and be
        // drawn unmasked.
        entry.valueMilli = entry.direction = -1;
    }
    for (auto& entry : g_cavBarCache) {
        Release(entry);
        // The remembered picture is cleared as well, so that nothing about the released image
        // carries over to the next load.
        entry.pictureName[0] = '\0';
        entry.picture = BarPictureShape{};
    }
    for (auto& entry : g_geoBarCache) Release(entry);
}

}  // namespace mod_zones
