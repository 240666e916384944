/*
 * Defines the state, ini path and draw list that the editors work on, and ends their sessions,
 * including a drag in progress, on a reset.
 */
#include "editor_state.h"

#include "zones/host_view/radar.h"

namespace mod_zones {

MapEditorState g_mapEditor;
HudEditorState g_hudEditor;
EditorShared g_editorShared;
char g_editorIni[fk::kIniPathSize] = {};
DrawList g_editorDraw;

void CloseEditorsForReset() {
    if (g_mapEditor.open) {
        g_mapEditor.dragging = false;
        g_mapEditor.open = false;
    }
    ReleaseAllRadarMapTiles();
    g_hudEditor.dragMode = kDragNone;
    g_hudEditor.open = false;
}

}  // namespace mod_zones
