// Once per frame the accumulated input becomes the host's new state and the new state the old one.
#pragma once
#include "gkey_block.h"
#include "mouse_record.h"

namespace pointerinput {

struct HandOverInput {
    bool invertX;
    bool invertY;
    bool inversionSuppressed;  // the host object's byte at +0x5C
};

// old <- new, new <- accumulator (inverted as asked); the accumulator's movement, wheel amount
// and wheel bytes restart from 0, its buttons keep their state.
void HandOverMouse(MouseRecord& accumulator, MouseRecord& now, MouseRecord& before, const HandOverInput& input);

// old <- new, new <- accumulator.
void HandOverGKeys(const GKeyBlock& accumulator, GKeyBlock& now, GKeyBlock& before);

// The mouse was used this frame: a button byte, a movement, an extra button or a G-key.
bool MouseWasUsed(const MouseRecord& now, const GKeyBlock& gkeysNow);

}  // namespace pointerinput
