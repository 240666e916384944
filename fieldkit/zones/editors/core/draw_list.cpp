/*
 * Appends drawing commands to a fixed array in the order they are to be drawn. Shapes keep their
 * geometry in the command itself and carry textIndex -1, while a text command points to a label in
 * a second, smaller array. Rect, PanelBg, Quad, Tile and Text each check for room before writing.
 */
#include "draw_list.h"

#include <cstring>

namespace mod_zones {

void DrawList::Rect(float x0, float y0, float x1, float y1, ZoneColor c) {
    if (count >= kDrawListCapacity) return;
    cmds[count++] = {DrawKind::kRect, c, {x0, y0, x1, y1, 0, 0, 0, 0}, -1};
}

void DrawList::PanelBg(float x0, float y0, float x1, float y1, ZoneColor c) {
    if (count >= kDrawListCapacity) return;
    cmds[count++] = {DrawKind::kPanelBg, c, {x0, y0, x1, y1, 0, 0, 0, 0}, -1};
}

void DrawList::Frame(float x0, float y0, float x1, float y1, float t, ZoneColor c) {
    // Top and bottom strips take the full width and the side strips fit between them, so
    // translucent corners are not painted twice.
    Rect(x0, y0, x1, y0 + t, c);
    Rect(x0, y1 - t, x1, y1, c);
    Rect(x0, y0 + t, x0 + t, y1 - t, c);
    Rect(x1 - t, y0 + t, x1, y1 - t, c);
}

void DrawList::Quad(const float (&points)[8], ZoneColor c) {
    if (count >= kDrawListCapacity) return;
    DrawCmd& cmd = cmds[count++];
    cmd.kind = DrawKind::kQuad;
    cmd.color = c;
    std::memcpy(cmd.v, points, sizeof points);
    cmd.textIndex = -1;
}

void DrawList::Tile(int column, int row, float left, float bottom, float right, float top) {
    if (count >= kDrawListCapacity) return;
    cmds[count++] = {DrawKind::kTile,
                     {255, 255, 255, 255},
                     {static_cast<float>(column), static_cast<float>(row), left, bottom, right, top, 0, 0},
                     -1};
}

void DrawList::Text(float x, float y, float scaleX, float scaleY, ZoneColor c, const char* text, TextAlign align) {
    // Labels run out at 256, well before the 1024 commands, so both limits are checked.
    if (count >= kDrawListCapacity || textCount >= kDrawListCapacity / 4 || !text) return;
    DrawLabel& t = texts[textCount];
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.align = align;
    std::strncpy(t.text, text, kDrawTextSize - 1);
    // strncpy adds no terminator when the text fills the space, so text of 239 characters or more
    // is cut and ended here.
    t.text[kDrawTextSize - 1] = '\0';
    cmds[count++] = {DrawKind::kText, c, {x, y, 0, 0, 0, 0, 0, 0}, textCount++};
}

}  // namespace mod_zones
