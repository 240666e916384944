// The zone HUD's texture caches, one entry per layer instance.
#pragma once
#include <cstdint>

#include "common/host/types.h"
#include "core/bar_images.h"
#include "core/bar_picture_shape.h"
#include "core/hud_config_model.h"
#include "core/panel_canvas.h"
#include "pictures/cached_img_tex.h"

namespace mod_zones {

// The custom fill picture of a bar, masked to the value it shows.
struct MaskedFillTex {
    fk::pictures::CachedImgTex picture;
    int valueMilli = -1;
    int direction = -1;
};

// A procedural bar image uploaded into a texture, rebuilt when its key changes.
template <class Key>
struct ProceduralBarTex {
    host::RwTexture* texture = nullptr;
    Key key{};
    bool built = false;
};
// The fill-area pattern of a bar slot, with the bar picture its fill area was last fitted to
// (measured when the HUD editor loads that picture for the fill).
struct CachedCavityBarTex : ProceduralBarTex<CavityBarKey> {
    char pictureName[kHudNameSize] = {};
    BarPictureShape picture;
};
using CachedGeoBarTex = ProceduralBarTex<GeoBarKey>;

extern fk::pictures::CachedImgTex g_textBoxCache[kZoneTypeCount];
extern fk::pictures::CachedImgTex g_imgTexCache[kZoneTypeCount][2];
extern fk::pictures::CachedImgTex g_barBgCache[kBarSlotCount];
extern MaskedFillTex g_barFillCache[kBarSlotCount];
extern CachedCavityBarTex g_cavBarCache[kBarSlotCount];
extern CachedGeoBarTex g_geoBarCache[kBarSlotCount];

// Picture textures of the zone HUD by name: pictures from "ZonesImg", bar pictures preferring
// "ZonesImg\Bars".
host::RwTexture* EnsureImgSlotTexture(fk::pictures::CachedImgTex& entry, const char* name, int maxSize,
                                      float degrees, bool fromBars);

// The bar's fill picture masked to `value` along `direction`; re-uploaded only when the value
// (to 1/1000) or the direction changes. Null without a picture.
host::RwTexture* EnsureMaskedFillTexture(MaskedFillTex& entry, const char* name, float value, int direction);

// The geometric image of a bar slot for the key, re-uploaded only when the key changes.
host::RwTexture* EnsureGeoBarTexture(int barSlot, const GeoBarKey& key);

// The fill-area pattern of a bar slot for the key.
host::RwTexture* EnsureCavityBarTexture(int barSlot, const CavityBarKey& key, const FillPicture& fill);

}  // namespace mod_zones
