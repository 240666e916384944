/*
 * Turns the keyboard state of one frame into edits at the end of a text. Each key is compared with
 * its state from the previous call, so the caller must pass the same array every frame while
 * typing lasts. Enter and Escape are tested first and end typing before any edit is made.
 */
#include "hud_typing.h"

#include <cstring>

namespace mod_zones {

namespace {

void Append(char* text, char c) {
    const std::size_t n = std::strlen(text);
    // Characters beyond the limit are dropped; the buffer must hold 95 characters plus the
    // terminator.
    if (n >= static_cast<std::size_t>(kTypedTextMax)) return;
    text[n] = c;
    text[n + 1] = '\0';
}

}  // namespace

const char* TypingCaret(std::uint32_t tickMs) { return (tickMs / kCaretBlinkMs) % 2 ? " " : "|"; }

bool ProcessLiveTextTyping(char* text, const EditorInput& in, unsigned char (&prev)[256]) {
    const auto pressed = [&](int key) {
        const bool down = in.Down(key);
        const bool edge = down && !prev[key];
        prev[key] = down ? 1 : 0;
        return edge;
    };
    const bool shift = in.Down(vk::kShift);
    // Every key is read each frame so that its previous state stays true.
    const bool enter = pressed(vk::kReturn);
    const bool escape = pressed(vk::kEscape);
    if (enter || escape) return false;
    if (pressed(vk::kDelete)) text[0] = '\0';
    if (pressed(vk::kBack)) {
        const std::size_t n = std::strlen(text);
        if (n) text[n - 1] = '\0';
    }
    if (pressed(vk::kSpace)) Append(text, ' ');
    // Letter and digit key codes equal the ASCII capitals and digits, so k is both key and
    // character; without Shift, 'B' becomes 66 - 65 + 97 = 98, 'b'.
    for (int k = 'A'; k <= 'Z'; ++k)
        if (pressed(k)) Append(text, static_cast<char>(shift ? k : k - 'A' + 'a'));
    static const char kShifted[] = ")!@#$%^&*(";
    for (int k = '0'; k <= '9'; ++k)
        if (pressed(k)) Append(text, shift ? kShifted[k - '0'] : static_cast<char>(k));
    if (pressed(vk::kMinus)) Append(text, shift ? '_' : '-');
    if (pressed(vk::kEquals)) Append(text, shift ? '+' : '=');
    if (pressed(vk::kPeriod)) Append(text, '.');
    if (pressed(vk::kComma)) Append(text, ',');
    if (pressed(vk::kSemicolon)) Append(text, ':');
    if (pressed(vk::kSlash)) Append(text, shift ? '?' : '/');
    return true;
}

}  // namespace mod_zones
