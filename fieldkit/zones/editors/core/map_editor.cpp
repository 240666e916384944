/*
 * Turns one frame of keys and mouse into camera moves, zone edits and button presses for the map
 * editor, and supplies the layout and the world/screen conversion that drawing uses too. Camera
 * input is handled first, so the view built after it maps the cursor with this frame's zoom and
 * position. Edits at the cursor, the buttons and the commit of a dragged rectangle follow in that
 * order. The previous button and key states must be stored each frame, or a held key would count
 * as pressed again.
 */
#include "map_editor.h"

#include <algorithm>

#include "zones/core/zone_palette.h"

namespace mod_zones {

namespace {

// Zoom factors: the wheel one applies per frame with wheel movement, the held one per frame while
// a key is down, the button one per click. From zoom 1 to the maximum of 8 takes 13 wheel frames,
// 61 held frames or 7 clicks.
constexpr float kZoomWheel = 1.18f, kZoomHeld = 1.035f, kZoomButton = 1.35f;

// Down now and not last frame; stores the state for the next frame.
bool Edge(bool now, bool& prev) {
    const bool edge = now && !prev;
    prev = now;
    return edge;
}

// Also replaces a colour picked by hand, so a custom colour has to be chosen after the type.
void SelectType(MapEditorState& state, int type) {
    state.editType = type;
    state.editColor = DefaultColorOfType(type);
}

// During a drag this only drops the unfinished rectangle and leaves the table and its snapshots
// alone; the next call takes back a committed edit.
void Undo(MapEditorState& state, ZoneTableRef table) {
    if (state.dragging)
        state.dragging = false;
    else
        PopSnapshot(table.undo, table.zones, table.count);
}

}  // namespace

const char* const kZoneTypeNames[3] = {"DANGER", "SAFE", "HEALER"};

void ResetMapEditorState(MapEditorState& state) {
    state = MapEditorState{};
}

MapLayout ComputeMapLayout(float W, float H) {
    MapLayout l{};
    const float s = H / 720.0f;
    l.s = s;
    // The 112 units are the 54 top bar, the 44 bottom bar and a 7 margin on both sides of the
    // square. At 1280 x 720, s is 1, side is min(608, 1240) = 608, left is 336 and top is 61.
    l.side = std::min(H - 112 * s, W - 40 * s);
    l.left = (W - l.side) / 2;
    // The last term centres the square when the width limits it: at 480 x 720 the side is 440, so
    // 84 of the 168 spare pixels go above it.
    l.top = 54 * s + 7 * s + ((H - 112 * s) - l.side) / 2;
    const float y0 = 10 * s, y1 = 44 * s;
    float x = 10 * s;
    const float typeWidths[3] = {104, 92, 104};
    for (int i = 0; i < 3; ++i) {
        l.typeButtons[i] = {x, y0, x + typeWidths[i] * s, y1};
        x += (typeWidths[i] + 5) * s;
    }
    // The loop already added a gap of 5; this widens it to 8 between the groups, so the swatches
    // start at 328 when s is 1.
    x += (8 - 5) * s;
    const float sw = 17.5f * s, sy = (54 - 17.5f) / 2 * s;
    for (int i = 0; i < 12; ++i) {
        l.swatches[i] = {x, sy, x + sw, sy + sw};
        x += sw + 3 * s;
    }
    x += (8 - 3) * s;
    l.zoomOut = {x, y0, x + 26 * s, y1};
    x += 30 * s;
    l.zoomIn = {x, y0, x + 26 * s, y1};
    x += 32 * s;
    l.invY = {x, y0, x + 58 * s, y1};
    // The right group is placed backwards from the screen edge, each button measured from the left
    // side of the one before it, so a changed width shifts all buttons further left.
    float r = W - 10 * s;
    l.save = {r - 108 * s, y0, r, y1};
    r = l.save.x0 - 5 * s;
    l.cancel = {r - 74 * s, y0, r, y1};
    r = l.cancel.x0 - 5 * s;
    l.clear = {r - 70 * s, y0, r, y1};
    r = l.clear.x0 - 5 * s;
    l.undo = {r - 64 * s, y0, r, y1};
    return l;
}

MapView MakeMapView(const MapEditorState& state, const MapLayout& layout) {
    return {state.zoom, state.camX, state.camY, layout.side, layout.left, layout.top};
}

// World y grows upwards and screen y downwards, hence the swapped subtraction for sy. With zoom 1,
// the camera at 0, side 608, left 336 and top 61, world (-3000, 3000) lands on (336, 61) and (0,
// 0) on (640, 365).
void MapView::WorldToScreen(float wx, float wy, float& sx, float& sy) const {
    const float span = Span(), half = span / 2;
    sx = left + (wx - (camX - half)) / span * side;
    sy = top + ((camY + half) - wy) / span * side;
}

// Exact inverse of WorldToScreen with no limit: a point outside the square gives a world point
// outside the view, so callers clamp where that matters.
void MapView::ScreenToWorld(float sx, float sy, float& wx, float& wy) const {
    const float span = Span(), half = span / 2;
    wx = (camX - half) + (sx - left) / side * span;
    wy = (camY + half) - (sy - top) / side * span;
}

MapClose MapEditorFrame(MapEditorState& state, EditorShared& shared, bool& mouseInvY, ZoneTableRef table,
                        const EditorInput& in, float W, float H) {
    if (!state.open) return MapClose::kNone;
    const MapLayout layout = ComputeMapLayout(W, H);
    const MouseButtons mouse = UpdateVirtualMouseCursor(shared, mouseInvY, W, H, in);
    const bool enter = in.Down(vk::kReturn);
    const ClickEdges edges = TakeClickEdges(shared, mouse.left, enter);
    const float cx = shared.curX, cy = shared.curY;

    // Zoom and pan.
    if (mouse.wheelUp)
        state.zoom = std::min(state.zoom * kZoomWheel, kMapMaxZoom);
    else if (in.Down('E') || in.Down(vk::kAdd))
        state.zoom = std::min(state.zoom * kZoomHeld, kMapMaxZoom);
    if (mouse.wheelDown)
        state.zoom = std::max(state.zoom / kZoomWheel, kMapMinZoom);
    else if (in.Down('Q') || in.Down(vk::kSubtract))
        state.zoom = std::max(state.zoom / kZoomHeld, kMapMinZoom);
    // Dividing by the zoom keeps the speed on screen constant: 35 of 6000 units is about 3.5
    // pixels a frame on a 608 pixel square at any zoom.
    const float step = 35.0f / state.zoom;
    if (in.Down('W') || in.Down(vk::kUp)) state.camY += step;
    if (in.Down('S') || in.Down(vk::kDown)) state.camY -= step;
    if (in.Down('A') || in.Down(vk::kLeft)) state.camX -= step;
    if (in.Down('D') || in.Down(vk::kRight)) state.camX += step;
    if (mouse.right || mouse.middle) {
        // The first frame of a press only records the cursor; moving at once would jump the camera
        // by the distance from the previous pan's last point.
        if (state.panning) {
            const float perPixel = (6000.0f / state.zoom) / layout.side;
            state.camX -= (cx - state.panLastSX) * perPixel;
            state.camY += (cy - state.panLastSY) * perPixel;
        }
        state.panning = true;
        state.panLastSX = cx;
        state.panLastSY = cy;
    } else {
        state.panning = false;
    }
    // At zoom 1 the limit is 0 and the camera stays centred; at zoom 2 it is half the world limit.
    // Zoom must not drop below 1, or the limit turns negative and std::clamp gets its bounds in
    // the wrong order.
    const float camLimit = kZoneWorldLimit - kZoneWorldLimit / state.zoom;
    state.camX = std::clamp(state.camX, -camLimit, camLimit);
    state.camY = std::clamp(state.camY, -camLimit, camLimit);

    // Key edges.
    if (Edge(in.Down(vk::kTab), state.prevTab)) SelectType(state, (state.editType + 1) % 3);
    if (Edge(in.Down('1'), state.prevKey1)) SelectType(state, 0);
    if (Edge(in.Down('2'), state.prevKey2)) SelectType(state, 1);
    if (Edge(in.Down('3'), state.prevKey3)) SelectType(state, 2);
    if (Edge(in.Down('C'), state.prevC)) state.editColor = (state.editColor + 1) % kZoneColorCount;
    // Both keys share one stored state, so pressing one while the other is held does not undo
    // again.
    if (Edge(in.Down(vk::kBack) || in.Down('Z'), state.prevUndo)) Undo(state, table);
    // Taken outside the square test so the stored state follows the key everywhere; otherwise a
    // key held while the cursor moves into the square would count as a new press.
    const bool delEdge = Edge(in.Down(vk::kDelete) || in.Down('X'), state.prevDel);
    const bool flipEdge = Edge(in.Down('F'), state.prevF);

    const MapView view = MakeMapView(state, layout);
    float wx = 0, wy = 0;
    view.ScreenToWorld(cx, cy, wx, wy);
    if (layout.Square().Contains(cx, cy)) {
        if (delEdge) DeleteZoneAt(table, wx, wy);
        if (flipEdge) FlipZoneTypeAt(table, wx, wy);
        if (edges.click) {
            // The start is kept in world units, so panning or zooming during the drag leaves it
            // fixed on the map.
            state.dragging = true;
            state.dragStartWX = std::clamp(wx, -kZoneWorldLimit, kZoneWorldLimit);
            state.dragStartWY = std::clamp(wy, -kZoneWorldLimit, kZoneWorldLimit);
        }
    }

    // Buttons.
    const auto clicked = [&](const Box& b) { return edges.click && b.Contains(cx, cy); };
    for (int t = 0; t < 3; ++t)
        if (clicked(layout.typeButtons[t])) SelectType(state, t);
    for (int c = 0; c < 12; ++c)
        if (clicked(layout.swatches[c])) state.editColor = c;
    // The view for this frame is already built, so a button zoom affects the cursor mapping and
    // the camera limit from the next frame on.
    if (clicked(layout.zoomOut)) state.zoom = std::max(state.zoom / kZoomButton, kMapMinZoom);
    if (clicked(layout.zoomIn)) state.zoom = std::min(state.zoom * kZoomButton, kMapMaxZoom);
    if (clicked(layout.invY)) mouseInvY = !mouseInvY;
    // The snapshot has to come before the count is zeroed, or undo would restore an empty table.
    // An empty table is skipped and adds no snapshot.
    if (clicked(layout.clear) && table.count > 0) {
        PushSnapshot(table.undo, table.zones, table.count);
        state.dragging = false;
        table.count = 0;
    }
    if (clicked(layout.undo)) Undo(state, table);

    // Drag commit.
    if (edges.release && state.dragging) {
        // A release outside the square still commits, with the end clamped to the world limit.
        // Type and colour are those selected now, not at the start of the drag, and an undo
        // earlier in this frame has already cancelled it.
        state.dragging = false;
        const float ex = std::clamp(wx, -kZoneWorldLimit, kZoneWorldLimit);
        const float ey = std::clamp(wy, -kZoneWorldLimit, kZoneWorldLimit);
        CommitPaintedRect(table, {state.editType, state.editColor, state.dragStartWX, state.dragStartWY, ex, ey});
    }

    MapClose close = MapClose::kNone;
    // Enter and the save button wait for the grace period after opening; cancel does not.
    if (edges.graceOver && (edges.enterEdge || clicked(layout.save)))
        close = MapClose::kSave;
    else if (clicked(layout.cancel))
        close = MapClose::kCancel;
    if (close != MapClose::kNone) {
        state.dragging = false;
        state.open = false;
    }
    shared.prevLBtn = mouse.left;
    shared.prevEnter = enter;
    return close;
}

}  // namespace mod_zones
