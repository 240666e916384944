/*
 * Turns scripted player actions into calls of MapEditorFrame. Moves and button changes only set
 * state, and the editor sees them at the next Frame, so DragWorld needs separate frames for press,
 * move and release.
 */
#include "map_script.h"

namespace zoneeditors_test {

using namespace mod_zones;

MapScript::MapScript() : undo(std::make_unique<ZoneUndoStack>()) {}

void MapScript::Open() {
    // The zones and their count are kept, so a script can reopen the editor on an existing table.
    ResetMapEditorState(state);
    ResetEditorShared(shared);
    undo->depth = 0;
    state.open = true;
}

MapClose MapScript::Frame(std::set<int> held) {
    EditorInput in{};
    // Input starts empty each frame: a key left out is up, while the mouse button persists in
    // left_.
    for (int k : held) in.keys[k] = true;
    in.hostLeft = left_;
    lastClose = MapEditorFrame(state, shared, invY, {zones, count, *undo}, in, kW, kH);
    return lastClose;
}

void MapScript::PassGrace() {
    for (int i = 0; i < kOpenGraceFrames; ++i) Frame();
}

void MapScript::MoveTo(float sx, float sy) {
    shared.curX = sx;
    shared.curY = sy;
    shared.curInit = true;
}

void MapScript::MoveToWorld(float wx, float wy) {
    float sx, sy;
    MakeMapView(state, ComputeMapLayout(kW, kH)).WorldToScreen(wx, wy, sx, sy);
    MoveTo(sx, sy);
}

void MapScript::Tap(int key) {
    Frame({key});
    Frame();
}

void MapScript::ClickAt(float sx, float sy) {
    MoveTo(sx, sy);
    Press();
    Frame();
    Release();
    Frame();
}

void MapScript::DragWorld(float x0, float y0, float x1, float y1) {
    MoveToWorld(x0, y0);
    Press();
    Frame();
    MoveToWorld(x1, y1);
    Frame();
    Release();
    Frame();
}

}  // namespace zoneeditors_test
