// The HUD editor in the host: exports, catalog services, and one frame from the script-text hook.
#include <windows.h>

#include "common/export.h"
#include "editor_state.h"
#include "zones/editors/core/hud_typing.h"
#include "zones/host_view/editor_io.h"
#include "zones/hud/core/panel_layout.h"
#include "zones/hud/hud_config.h"
#include "zones/hud/hud_render.h"
#include "zones/hud/hud_textures.h"
#include "zones/hud/zone_pictures.h"
#include "zones/zone_ini_file.h"
#include "zones/state.h"

namespace mod_zones {

namespace {

// Entry animations that the preview plays all the time; with any other the text is drawn at full
// alpha and without an offset.
constexpr int kContinuousAnims[] = {kEntryPulseAlert, kEntryShake, kEntryFloat};

// Connects the HUD editor's logic to the host's picture catalogs, texture caches and default
// settings. It has no data of its own, so the single instance below serves every frame.
class HostHudServices final : public HudEditorServices {
public:
    void CyclePicture(char (&name)[kHudNameSize], int step, bool bars) override { CycleCatalogName(name, step, bars); }
    void Rescan() override {
        ScanZonesImgCatalog();
        // Cached textures go together with the old catalog, so a file replaced under the same name
        // is not shown from the cache.
        ReleaseAllZoneTextures();
    }
    void ResetZoneType(int zoneType) override { InitDefaultHudCfgForZone(zoneType); }
    int PictureCount() override { return g_imgCatalog.count; }
    int BarPictureCount() override { return g_barCatalog.count; }
    void RefitFillArea(int barSlot, ZoneHudCfg& bar) override { RebuildBarFillPicture(barSlot, bar); }

    // From the fill cache when it measured this picture, else from the bar picture's cache.
    bool BarPictureFileSize(int barSlot, const char* name, int& width, int& height) override {
        if (barSlot < 0 || barSlot >= kBarSlotCount || !name || !name[0]) return false;
        const CachedCavityBarTex& fill = g_cavBarCache[barSlot];
        // The name has to match because the slot may still describe an earlier picture. The width
        // test is needed as well: RebuildBarFillPicture stores the name even when loading fails
        // and then leaves the size unset.
        if (fk::pictures::SameNameNoCase(fill.pictureName, name) && fill.picture.srcWidth > 0) {
            width = fill.picture.srcWidth;
            height = fill.picture.srcHeight;
            return true;
        }
        return LoadedSize(g_barBgCache[barSlot], name, width, height);
    }

    bool PictureFileSize(int zoneType, int slot, const char* name, int& width, int& height) override {
        if (zoneType < 0 || zoneType >= kZoneTypeCount || slot < 0 || slot > 1) return false;
        return LoadedSize(g_imgTexCache[zoneType][slot], name, width, height);
    }

private:
    // Gives the size of the picture file, not of the loaded image, and only if the entry holds
    // pixels under the requested name. The outputs are meaningful only when this returns true.
    static bool LoadedSize(const fk::pictures::CachedImgTex& entry, const char* name, int& width, int& height) {
        if (!name || !name[0] || !fk::pictures::SameNameNoCase(entry.name, name) || entry.image.Empty()) return false;
        width = entry.image.srcWidth;
        height = entry.image.srcHeight;
        return width > 0 && height > 0;
    }
};

HostHudServices g_hudServices;

bool IsContinuous(int anim) {
    for (int a : kContinuousAnims)
        if (a == anim) return true;
    return false;
}

// The live panel of the edited type at its true screen place.
void DrawPreview(float W, float H, std::uint32_t tickMs) {
    // Layers go from back to front: images, bar, ammo bar, text. Bars use the editor's preview
    // fill level, so no running zone is needed.
    const int zone = g_hudEditor.zone;
    const ZoneHudCfg& cfg = g_hudCfg[zone];
    for (int slot = 0; slot < 2; ++slot)
        if (cfg.img[slot].on)
            RenderZoneImageLayer(zone, slot, cfg.img[slot], W, H, g_hudEditor.selElem == kElemImage1 + slot);
    if (cfg.barOn) RenderZoneBarLayer(BarSlotOf(zone, kElemBar), cfg, true, g_hudEditor.previewFill, W, H);
    // Type 0 has no ammo bar in the preview, whatever its settings say.
    if (zone != 0 && g_ammoHudCfg[zone].barOn)
        RenderZoneBarLayer(BarSlotOf(zone, kElemAmmoBar), g_ammoHudCfg[zone], true, g_hudEditor.previewFill, W, H);
    float alpha = 1, dx = 0, dy = 0;
    // The remainder is taken before the conversion, since a float loses milliseconds at large tick
    // counts. Tick 125500 becomes 5500 and then 5.5 seconds; the animation phase starts over every
    // minute.
    if (IsContinuous(cfg.entryAnim))
        ComputeHudAnimOffset(cfg.entryAnim, static_cast<float>(tickMs % 60000) / 1000.0f, H / 720.0f, alpha, dx, dy);
    const char* caret = g_hudEditor.textEditField == kTypingTitle ? TypingCaret(tickMs) : nullptr;
    RenderZoneTextLayer(zone, cfg, true, W, H, alpha, dx, dy, caret);
}

}  // namespace

// Runs the frame in two halves around the live preview: what HudEditorBegin draws lies beneath it
// and what HudEditorEnd draws lies on top. Each half is replayed at once, and the list is cleared
// in between, or the first half would be painted again over the preview.
void UpdateAndDrawHudEditor(float screenW, float screenH) {
    if (!g_hudEditor.open) return;
    EditorInput in;
    ReadEditorInput(in);
    // The model points at the live settings, so edits show in the preview directly and cancelling
    // has to read the file again.
    const HudEditorModel model{g_hudCfg, g_ammoHudCfg, &g_mouseInvY};
    const HudFrameInput frame{&in, screenW, screenH};
    g_editorDraw.Clear();
    HudEditorBegin(g_hudEditor, g_editorShared, model, frame, g_editorDraw);
    ReplayDrawList(g_editorDraw);
    DrawPreview(screenW, screenH, in.tickMs);
    g_editorDraw.Clear();
    const HudClose close = HudEditorEnd(g_hudEditor, g_editorShared, model, frame, g_hudServices, g_editorDraw);
    ReplayDrawList(g_editorDraw);
    if (close == HudClose::kSave) SaveHudCfgToIni(g_editorIni, g_mouseInvY);
    // Mouse inversion can be toggled in the editor too, so cancelling also takes it back from the
    // file.
    if (close == HudClose::kCancel) g_mouseInvY = LoadHudCfgFromIni(g_editorIni) != 0;
}

}  // namespace mod_zones

using namespace mod_zones;

FK_EXPORT void FK_CDECL Zones_OpenHudEditor(const char* ini) {
    if (!PrepareEditorOpening(ini)) return;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    // Also fills g_editorIni, the path that saving and cancelling use later.
    LoadEditedMission(ini);
    if (!g_hudMenuBgTex) g_hudMenuBgTried = false;
    ScanZonesImgCatalog();
    ResetHudEditorState(g_hudEditor);
    ResetEditorShared(g_editorShared);
    // Has to follow the state reset, and g_lock is still held here, so a frame that takes the lock
    // finds the setup complete.
    g_hudEditor.open = true;
}

FK_EXPORT int FK_CDECL Zones_IsHudEditorOpen() { return g_hudEditor.open ? 1 : 0; }
