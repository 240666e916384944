// The editors' module state, guarded by g_lock (the open flags are also read without it).
#pragma once

#include "common/inipath.h"
#include "core/draw_list.h"
#include "core/hud_editor.h"
#include "core/map_editor.h"

namespace mod_zones {

extern MapEditorState g_mapEditor;  // g_editorOpen, g_editType, g_editColor, g_mapZoom, ...
extern HudEditorState g_hudEditor;  // g_hudEditorOpen, g_hudEditZone, g_hudSelElem, ...
extern EditorShared g_editorShared;  // g_curX, g_curY, g_curInit, g_openGraceFrames, g_prevLBtn, g_prevEnter
extern char g_editorIni[fk::kIniPathSize];
extern DrawList g_editorDraw;  // the frame's draws, replayed through the host

inline bool AnyEditorOpen() { return g_mapEditor.open || g_hudEditor.open; }

// One frame of an open editor (script-text hook, g_lock held).
void UpdateAndDrawMapEditor(float screenW, float screenH);
void UpdateAndDrawHudEditor(float screenW, float screenH);

// The openers' first step: the module has a lock, the path is not empty, and the script-text
// redirection is in place (installed now when it was missing).
bool PrepareEditorOpening(const char* ini);

// Zones_Reset: both editors closed without saving or reverting, tiles released.
void CloseEditorsForReset();

}  // namespace mod_zones
