// The editors' module state, guarded by g_lock (the open flags are also read without it).
#pragma once

#include "common/host/types.h"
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
// Under the lock: the runtime cleared, `ini` resolved into g_editorIni and the mission loaded from it.
void LoadEditedMission(const char* ini);

// Zones_Reset: both editors closed without saving or reverting, tiles released.
void CloseEditorsForReset();

// The HUD editor's panel background picture, tried once per opening while none is held and kept
// until the module stops.
extern host::RwTexture* g_hudMenuBgTex;
extern bool g_hudMenuBgTried;

// The first call after opening loads "zonetexture.png" from the "Picture" folder (at most
// 512 x 512); then draws it stretched in white with `alpha` (nothing for a rectangle thinner than
// half a pixel), or without it fills the rectangle with `color`.
void DrawHudMenuPanelBg(float x0, float y0, float x1, float y1, ZoneColor color, unsigned char alpha);

// Module stop: the panel picture destroyed and a new load attempt allowed.
void ReleaseHudMenuPanelBg();

// The bar picture "BBG" of a bar slot loaded for its fill (the enclosed empty area measured) and
// the fill area fitted to it (the fit falls back to the defaults without an enclosed area).
void RebuildBarFillPicture(int barSlot, ZoneHudCfg& cfg);

}  // namespace mod_zones
