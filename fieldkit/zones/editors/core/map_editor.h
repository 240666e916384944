// The map editor's state, layout and one frame of input, without the host.
#pragma once

#include "draw_list.h"
#include "editor_input.h"
#include "map_commit.h"

namespace mod_zones {

constexpr float kMapMinZoom = 1.0f;
constexpr float kMapMaxZoom = 8.0f;

struct MapEditorState {
    bool open = false;
    int editType = 0;
    int editColor = 0;
    float zoom = 1.0f;
    float camX = 0, camY = 0;
    bool panning = false;
    float panLastSX = 0, panLastSY = 0;
    bool dragging = false;
    float dragStartWX = 0, dragStartWY = 0;
    bool prevTab = false, prevKey1 = false, prevKey2 = false, prevKey3 = false, prevC = false, prevUndo = false,
         prevDel = false, prevF = false;
};

// Opening values, still closed (the opener sets `open` last; the shared flags are reset separately).
void ResetMapEditorState(MapEditorState& state);

struct MapLayout {
    float s;
    float side, left, top;
    Box typeButtons[3];
    Box swatches[12];
    Box zoomOut, zoomIn, invY;
    Box save, cancel, clear, undo;
    Box Square() const { return {left, top, left + side, top + side}; }
};
MapLayout ComputeMapLayout(float screenW, float screenH);

struct MapView {
    float zoom, camX, camY, side, left, top;
    float Span() const { return 6000.0f / zoom; }
    void WorldToScreen(float wx, float wy, float& sx, float& sy) const;
    void ScreenToWorld(float sx, float sy, float& wx, float& wy) const;
};
MapView MakeMapView(const MapEditorState& state, const MapLayout& layout);

enum class MapClose { kNone, kSave, kCancel };

// One frame of input: camera, keys, table edits, buttons; returns how the editor
// closes this frame. Closing clears `state.open` and any drag; saving or reverting is the caller's.
MapClose MapEditorFrame(MapEditorState& state, EditorShared& shared, bool& mouseInvY, ZoneTableRef table,
                        const EditorInput& in, float screenW, float screenH);

struct PlayerMarker {
    bool valid;
    float wx, wy;
};

// The whole editor screen, in drawing order (tiles where a tile overlaps the square).
void DrawMapEditor(const MapEditorState& state, const EditorShared& shared, bool mouseInvY, const ZoneRect* zones,
                   int count, PlayerMarker player, float screenW, float screenH, DrawList& out);

// The status line (at most 239 characters).
void FormatMapStatus(const MapEditorState& state, const MapView& view, const ZoneRect* zones, int count, float curX,
                     float curY, char (&out)[kDrawTextSize]);

// Arrow pointer with its tip at (x, y); scale clamped to [0.75, 1.5].
void DrawProArrowCursor(DrawList& out, float x, float y, float scale);

extern const char* const kZoneTypeNames[3];

}  // namespace mod_zones
