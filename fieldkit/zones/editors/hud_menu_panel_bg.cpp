// The HUD editor's panel background: the picture "zonetexture.png" when one loads, else a flat fill.
#include "editor_state.h"
#include "pictures/gdiplus_loader.h"
#include "pictures/rw_upload.h"
#include "zones/host_view/editor_io.h"
#include "zones/host_view/hud_draw.h"

namespace mod_zones {

host::RwTexture* g_hudMenuBgTex = nullptr;
bool g_hudMenuBgTried = false;

namespace {

namespace fp = fk::pictures;

// Relative to the game folder, like the picture folders.
constexpr const char* kPanelPictures[] = {
    "modloader\\KIRO(Stable)\\Main\\Picture\\zonetexture.png",
    "KIRO(Stable)\\Main\\Picture\\zonetexture.png",
};
constexpr int kPanelPictureMax = 512;

// Tries the paths in order and moves on when a file does not load or no texture can be made from
// it. The decoded image lives for one round of the loop only, so its pixels are gone once the
// texture exists. Null means the caller uses the flat fill.
host::RwTexture* LoadPanelPicture() {
    if (!fp::EnsureGdiplusLoaded()) return nullptr;
    for (const char* path : kPanelPictures) {
        fp::CpuImage image;
        if (!fp::LoadPngToCpuImage(path, image, kPanelPictureMax, kPanelPictureMax)) continue;
        if (host::RwTexture* texture = fp::CreateRwTextureFromBGRA(image.pixels.get(), image.width, image.height))
            return texture;
    }
    return nullptr;
}

}  // namespace

void DrawHudMenuPanelBg(float x0, float y0, float x1, float y1, ZoneColor color, unsigned char alpha) {
    if (!g_hudMenuBgTried) {
        // Set before loading, so a failed attempt is not repeated on every draw.
        g_hudMenuBgTried = true;
        g_hudMenuBgTex = LoadPanelPicture();
    }
    if (g_hudMenuBgTex) {
        // Sorts the corners, so x0 = 300 and x1 = 100 still give a rectangle from 100 to 300.
        // `alpha` matters only here; the flat fill takes its opacity from `color`.
        const HudRect rect{x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, x0 < x1 ? x1 : x0, y0 < y1 ? y1 : y0};
        DrawHudSprite(g_hudMenuBgTex, rect, {255, 255, 255, alpha});
        return;
    }
    FillScreenRect(x0, y0, x1, y1, color);
}

void ReleaseHudMenuPanelBg() {
    fp::DestroyRwTexture(g_hudMenuBgTex);
    g_hudMenuBgTried = false;
}

}  // namespace mod_zones
