// Drives the map editor's logic frame by frame as a player would: cursor positions, held keys and
// the left button.
#pragma once
#include <memory>
#include <set>

#include "zones/editors/core/map_editor.h"

namespace zoneeditors_test {

class MapScript {
public:
    static constexpr float kW = 1280, kH = 720;

    MapScript();
    void Open();
    // One frame with the given keys held.
    mod_zones::MapClose Frame(std::set<int> held = {});
    void PassGrace();
    void MoveTo(float sx, float sy);
    void MoveToWorld(float wx, float wy);
    void Press() { left_ = true; }
    void Release() { left_ = false; }
    void Tap(int key);  // down one frame, up the next
    void ClickAt(float sx, float sy);
    // Left button down at one world point, up at the other.
    void DragWorld(float x0, float y0, float x1, float y1);

    mod_zones::MapEditorState state;
    mod_zones::EditorShared shared;
    bool invY = false;
    mod_zones::ZoneRect zones[mod_zones::kMaxZones] = {};
    int count = 0;
    std::unique_ptr<mod_zones::ZoneUndoStack> undo;
    mod_zones::MapClose lastClose = mod_zones::MapClose::kNone;

private:
    bool left_ = false;
};

}  // namespace zoneeditors_test
