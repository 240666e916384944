// The map editor in the host: exports, and one frame from the script-text hook.
#include <windows.h>

#include "common/export.h"
#include "editor_state.h"
#include "zones/hooks.h"
#include "zones/host_view.h"
#include "zones/host_view/editor_io.h"
#include "zones/host_view/radar.h"
#include "zones/state.h"
#include "zones/zone_ini_file.h"

namespace mod_zones {

void UpdateAndDrawMapEditor(float screenW, float screenH) {
    if (!g_mapEditor.open) return;
    // Asked for on every frame, since closing or a reset releases the tiles.
    EnsureRadarMapTilesLoaded();
    EditorInput in;
    ReadEditorInput(in);
    // The frame edits the live zone table directly, so cancelling must reload it from the file,
    // while saving writes it as it stands.
    const MapClose close =
        MapEditorFrame(g_mapEditor, g_editorShared, g_mouseInvY, {g_zones, g_zoneCount, g_undo}, in, screenW, screenH);
    if (close != MapClose::kNone) {
        if (close == MapClose::kSave)
            SaveZonesInternal(g_editorIni);
        else
            LoadZonesInternal(g_editorIni);
        ReleaseAllRadarMapTiles();
        // Nothing is drawn in the closing frame; the tiles that drawing needs were just released.
        return;
    }
    PlayerSample player{};
    PlayerRefs refs{};
    const bool havePlayer = SamplePlayer(player, refs);
    g_editorDraw.Clear();
    DrawMapEditor(g_mapEditor, g_editorShared, g_mouseInvY, g_zones, g_zoneCount, {havePlayer, player.x, player.y},
                  screenW, screenH, g_editorDraw);
    ReplayDrawList(g_editorDraw);
}

bool PrepareEditorOpening(const char* ini) {
    // The path check stands before ini[0], so the first character is read only from a path that
    // passed it.
    if (!g_module.Started() || !IsReadablePath(ini) || !ini[0]) return false;
    // The editor gets its frames from this hook; opened without it, it would neither draw nor
    // react.
    if (!g_scriptTextHook.installed && !InstallHooks()) return false;
    return true;
}

void LoadEditedMission(const char* ini) {
    ClearRuntime(g_runtime);
    fk::ResolveIniPath(ini, g_editorIni);
    LoadZonesInternal(g_editorIni);
}

}  // namespace mod_zones

using namespace mod_zones;

FK_EXPORT void FK_CDECL Zones_OpenMapEditor(const char* ini) {
    if (!PrepareEditorOpening(ini)) return;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    LoadEditedMission(ini);
    ResetMapEditorState(g_mapEditor);
    ResetEditorShared(g_editorShared);
    // Old snapshots belong to the zones held before this load; keeping them would let undo bring
    // those into the newly loaded mission.
    g_undo.depth = 0;
    g_mapEditor.open = true;
}

FK_EXPORT int FK_CDECL Zones_IsMapEditorOpen() { return g_mapEditor.open ? 1 : 0; }
