// The editors' input as one frame sees it (key table and the host's mouse state), the virtual
// cursor and the flags both editors share.
#pragma once
#include <cstdint>

namespace mod_zones {

// Windows virtual-key codes the editors read.
namespace vk {
constexpr int kLButton = 0x01, kRButton = 0x02, kMButton = 0x04, kBack = 0x08, kTab = 0x09, kReturn = 0x0D,
              kShift = 0x10, kEscape = 0x1B, kSpace = 0x20, kLeft = 0x25, kUp = 0x26, kRight = 0x27,
              kDown = 0x28, kDelete = 0x2E, kAdd = 0x6B, kSubtract = 0x6D, kSemicolon = 0xBA, kEquals = 0xBB,
              kComma = 0xBC, kMinus = 0xBD, kPeriod = 0xBE, kSlash = 0xBF, kOpenBracket = 0xDB,
              kCloseBracket = 0xDD;
}  // namespace vk

struct EditorInput {
    bool keys[256];         // down this frame (Windows key state)
    float mouseDx, mouseDy;  // host per-frame mouse movement
    bool hostLeft, hostRight, hostMiddle, wheelUp, wheelDown;  // host mouse bytes
    std::uint32_t tickMs;   // real time
    bool Down(int key) const { return key >= 0 && key < 256 && keys[key]; }
};

struct MouseButtons {
    bool left, right, middle, wheelUp, wheelDown;
};

struct EditorShared {
    float curX = 0, curY = 0;
    bool curInit = false;
    int openGraceFrames = 0;
    bool prevLBtn = false;
    bool prevEnter = false;
};

constexpr int kOpenGraceFrames = 12;
constexpr float kMaxMouseStep = 450.0f;

// Opening values of the shared flags: 12 grace frames, left button and Enter counted as held,
// cursor recentred on the next frame.
void ResetEditorShared(EditorShared& shared);

// Moves the virtual cursor by the host's mouse movement (steps of 450 or more ignored) and
// reports the buttons (Windows state or the host's bytes).
MouseButtons UpdateVirtualMouseCursor(EditorShared& shared, bool invertY, float screenW, float screenH,
                                      const EditorInput& in);

// Click and release edges after the grace frames; during them the held states are copied.
struct ClickEdges {
    bool graceOver, click, release, enterEdge;
};
ClickEdges TakeClickEdges(EditorShared& shared, bool left, bool enter);

struct Box {
    float x0, y0, x1, y1;
    bool Contains(float x, float y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};

}  // namespace mod_zones
