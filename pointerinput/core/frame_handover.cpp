/*
 * Shifts mouse and G-key state by one frame and tells whether the new state shows activity.
 * Inversion touches only the copy in the new record, so the accumulator stays in device direction.
 */
#include "frame_handover.h"

namespace pointerinput {

void HandOverMouse(MouseRecord& accumulator, MouseRecord& now, MouseRecord& before, const HandOverInput& input) {
    // The old record must be saved first, since the next assignment overwrites its source.
    before = now;
    now = accumulator;
    if (!input.inversionSuppressed) {
        if (input.invertX) now.x = -now.x;
        if (input.invertY) now.y = -now.y;
    }
    accumulator.wheel = 0;
    accumulator.x = 0;
    accumulator.y = 0;
    accumulator.wheelUp = 0;
    accumulator.wheelDown = 0;
}

void HandOverGKeys(const GKeyBlock& accumulator, GKeyBlock& now, GKeyBlock& before) {
    before = now;
    now = accumulator;
}

bool MouseWasUsed(const MouseRecord& now, const GKeyBlock& gkeysNow) {
    const bool buttons = now.left || now.right || now.middle || now.wheelUp || now.wheelDown ||
                         now.button4 || now.button5;
    return buttons || now.x != 0 || now.y != 0 || AnyExtraKeyDown(gkeysNow);
}

}  // namespace pointerinput
