/*
 * Raises capability bytes from a button count and never clears one. Three buttons set left, right,
 * middle and both wheel bytes, because the wheel counts as present from three buttons on.
 */
#include "mouse_record.h"

namespace pointerinput {

void AddMouseCapabilities(MouseRecord& caps, int buttons) {
    auto raise = [](std::uint8_t& flag, bool has) {
        if (has) flag = 1;
    };
    raise(caps.left, buttons >= 1);
    raise(caps.right, buttons >= 2);
    raise(caps.middle, buttons >= 3);
    raise(caps.wheelUp, buttons >= 3);
    raise(caps.wheelDown, buttons >= 3);
    raise(caps.button4, buttons >= 4);
    raise(caps.button5, buttons >= 5);
}

}  // namespace pointerinput
