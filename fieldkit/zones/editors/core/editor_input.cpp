/*
 * Turns raw mouse movement and button states into a virtual cursor and single click events.
 * ResetEditorShared arms the recentring and the grace countdown, which the two functions after it
 * use up.
 */
#include "editor_input.h"

#include <algorithm>
#include <cmath>

namespace mod_zones {

void ResetEditorShared(EditorShared& shared) {
    shared.openGraceFrames = kOpenGraceFrames;
    shared.prevLBtn = true;
    shared.prevEnter = true;
    shared.curInit = false;
}

MouseButtons UpdateVirtualMouseCursor(EditorShared& shared, bool invertY, float screenW, float screenH,
                                      const EditorInput& in) {
    if (!shared.curInit) {
        shared.curX = screenW / 2;
        shared.curY = screenH / 2;
        shared.curInit = true;
    }
    const float dx = in.mouseDx, dy = in.mouseDy;
    if (std::fabs(dx) < kMaxMouseStep && std::fabs(dy) < kMaxMouseStep) {
        // Movement scales with the screen: at 1920 wide, a step of 10 moves the cursor 10 * 1.5 *
        // 1.05 = 15.75 pixels.
        shared.curX = std::clamp(shared.curX + dx * (screenW / 1280.0f * 1.05f), 0.0f, screenW);
        shared.curY = std::clamp(shared.curY + (invertY ? -dy : dy) * (screenH / 720.0f * 1.05f), 0.0f, screenH);
    }
    return {in.Down(vk::kLButton) || in.hostLeft, in.Down(vk::kRButton) || in.hostRight,
            in.Down(vk::kMButton) || in.hostMiddle, in.wheelUp, in.wheelDown};
}

ClickEdges TakeClickEdges(EditorShared& shared, bool left, bool enter) {
    if (shared.openGraceFrames > 0) {
        --shared.openGraceFrames;
        // Copying the held state keeps a button still down from opening the editor from counting
        // as a click.
        shared.prevLBtn = left;
        shared.prevEnter = enter;
    }
    if (shared.openGraceFrames != 0) return {false, false, false, false};
    // The previous states are not updated here, so an edge repeats until the caller stores the new
    // ones.
    return {true, left && !shared.prevLBtn, !left && shared.prevLBtn, enter && !shared.prevEnter};
}

}  // namespace mod_zones
