// Drawing of the map editor screen into a draw list.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "map_editor.h"
#include "zones/radar/core/radar_tiles.h"

namespace mod_zones {

namespace {

// The last number is the opacity. The mask is almost opaque because it has to hide tiles that
// reach beyond the map square.
constexpr ZoneColor kBackdrop{10, 14, 20, 236}, kMapBase{22, 54, 84, 255}, kMask{10, 14, 20, 248},
    kBars{18, 24, 34, 252}, kWhite{255, 255, 255, 255}, kSwatchFrame{190, 200, 215, 160},
    kZoneInnerFrame{255, 255, 255, 190}, kMapFrame{200, 220, 245, 220}, kStatusText{230, 240, 255, 255},
    kTagFrame{255, 255, 255, 210}, kBlack{0, 0, 0, 255}, kIdleType{45, 52, 65, 235};
constexpr ZoneColor kTypeColors[3] = {{210, 38, 38, 255}, {35, 175, 72, 255}, {28, 165, 195, 255}};

ZoneColor WithAlpha(ZoneColor c, std::uint8_t a) {
    c.a = a;
    return c;
}

// The box is in pixels, but the text sizes and textY are in units of a 720 high screen and get
// scaled here. textY counts from the top of the screen, not of the box, so this fits only buttons
// in the top bar.
void Button(DrawList& out, const Box& b, ZoneColor normal, ZoneColor hovered, bool hover, const char* label,
            float s, float sx, float sy, float textY) {
    out.Rect(b.x0, b.y0, b.x1, b.y1, hover ? hovered : normal);
    out.Text((b.x0 + b.x1) / 2, textY * s, sx * s, sy * s, kWhite, label);
}

// The box is grown on each side by the gap plus the thickness: 4.5 pixels for a gap of 2 and a
// thickness of 2.5.
void OuterFrame(DrawList& out, const Box& b, float gap, float t) {
    out.Frame(b.x0 - gap - t, b.y0 - gap - t, b.x1 + gap + t, b.y1 + gap + t, t, kWhite);
}

// The rectangle between two screen points clamped to the square; false when not wider and taller
// than `minSize` pixels.
bool ClampedBox(const Box& square, float ax, float ay, float bx, float by, float minSize, Box& out) {
    // The two points may be any opposite corners. A rectangle wholly outside gets a negative size
    // and fails the test: x from 200 to 300 against a square starting at 336 gives 336 to 300. The
    // box is written even when the result is false.
    out = {std::max(std::min(ax, bx), square.x0), std::max(std::min(ay, by), square.y0),
           std::min(std::max(ax, bx), square.x1), std::min(std::max(ay, by), square.y1)};
    return out.x1 - out.x0 > minSize && out.y1 - out.y0 > minSize;
}

// Tiles are skipped only when wholly outside the square; one that crosses its edge is drawn in
// full, so the caller must paint the masks afterwards.
void DrawTiles(const MapView& view, const Box& square, DrawList& out) {
    for (int r = 0; r < kRadarTileColumns; ++r)
        for (int c = 0; c < kRadarTileColumns; ++c) {
            const TileWorldRect t = RadarTileWorldRect(c, r);
            float left, top, right, bottom;
            // North-west becomes the upper left corner and south-east the lower right, because
            // screen y runs against world y.
            view.WorldToScreen(t.west, t.north, left, top);
            view.WorldToScreen(t.east, t.south, right, bottom);
            if (right < square.x0 || left > square.x1 || bottom < square.y0 || top > square.y1) continue;
            // The bottom goes in before the top here, unlike in Rect and Frame.
            out.Tile(c, r, left, bottom, right, top);
        }
}

// Draws in table order, so a later zone covers an earlier one where they overlap. Sizes are tested
// on the part visible in the square, which also keeps the label in the middle of that part.
void DrawZones(const MapView& view, const Box& square, const ZoneRect* zones, int count, float s, DrawList& out) {
    for (int i = 0; i < count; ++i) {
        const ZoneRect& z = zones[i];
        float ax, ay, bx, by;
        view.WorldToScreen(z.minX, z.maxY, ax, ay);
        view.WorldToScreen(z.maxX, z.minY, bx, by);
        Box b;
        // Drops zones outside the view and those whose visible part is no more than one pixel wide
        // or high.
        if (!ClampedBox(square, ax, ay, bx, by, 1.0f, b)) continue;
        const ZoneColor c = PaletteColor(z.color);
        // Danger zones are filled a little more strongly and get a second frame inside, so they
        // stand out even in a colour shared with another type.
        out.Rect(b.x0, b.y0, b.x1, b.y1, WithAlpha(c, z.type == kZoneDanger ? 125 : 108));
        out.Frame(b.x0, b.y0, b.x1, b.y1, 2.2f, WithAlpha(c, 255));
        // More than 10 pixels are required so that the 2.5 pixel inset on both sides leaves over 5
        // for the inner frame.
        if (z.type == kZoneDanger && b.x1 - b.x0 > 10 && b.y1 - b.y0 > 10)
            out.Frame(b.x0 + 2.5f, b.y0 + 2.5f, b.x1 - 2.5f, b.y1 - 2.5f, 1.2f, kZoneInnerFrame);
        if (b.x1 - b.x0 >= 34 * s && b.y1 - b.y0 >= 18 * s)
            out.Text((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2 - 7 * s, 0.34f * s, 0.72f * s, kWhite,
                     kZoneTypeNames[std::clamp(z.type, 0, 2)]);
    }
}

}  // namespace

void FormatMapStatus(const MapEditorState& state, const MapView& view, const ZoneRect* zones, int count, float curX,
                     float curY, char (&out)[kDrawTextSize]) {
    int counts[3] = {0, 0, 0};
    // An out-of-range type counts as the nearest valid one, -1 as DANGER and 7 as HEALER, which
    // keeps the index inside the array and matches the labels in DrawZones.
    for (int i = 0; i < count; ++i) ++counts[std::clamp(zones[i].type, 0, 2)];
    float wx, wy;
    view.ScreenToWorld(curX, curY, wx, wy);
    // `out` is a reference to an array, so sizeof gives its full size; snprintf cuts a longer line
    // there and still ends it with a zero.
    std::snprintf(out, sizeof out,
                  "D:%d S:%d H:%d | Mode: %s (%s) | Zoom:%.1fx | X:%.0f Y:%.0f | 1:Danger 2:Safe 3:Healer F:Flip "
                  "DEL:Del ENTER:Save",
                  counts[0], counts[1], counts[2], kZoneTypeNames[std::clamp(state.editType, 0, 2)],
                  kZoneColorNames[std::clamp(state.editColor, 0, kZoneColorCount - 1)], state.zoom, wx, wy);
}

void DrawProArrowCursor(DrawList& out, float x, float y, float scale) {
    const float k = std::clamp(scale, 0.75f, 1.5f);
    // Body: a triangle from the tip down to the base corners, and the tail.
    const auto quad = [&](std::initializer_list<float> p, float grow, ZoneColor c) {
        // Room for exactly four x, y pairs; a list passed to `quad` must have eight numbers.
        float v[8];
        int i = 0;
        for (float f : p) {
            v[i] = (i % 2 == 0 ? x + f * k : y + f * k);
            ++i;
        }
        // Outline grows each point away from the arrow's centre line.
        for (int j = 0; j < 8; j += 2) {
            // Moves the point away from (5, 9) in arrow units. With k = 1 and grow = 0.22, the
            // corner (0, 16) becomes (-1.1, 17.54); with grow = 0 the points stay as they are.
            v[j] += (v[j] - (x + 5 * k)) * grow;
            v[j + 1] += (v[j + 1] - (y + 9 * k)) * grow;
        }
        out.Quad(v, c);
    };
    const ZoneColor black{0, 0, 0, 245};
    // The repeated first point folds the quadrilateral into a triangle. Both black shapes come
    // before both white ones, or the tail's outline would cut across the white head.
    quad({0, 0, 0, 0, 0, 16, 11, 12}, 0.22f, black);
    quad({4, 11, 8, 9, 12, 19, 8, 20}, 0.22f, black);
    quad({0, 0, 0, 0, 0, 16, 11, 12}, 0, kWhite);
    quad({4, 11, 8, 9, 12, 19, 8, 20}, 0, kWhite);
}

void DrawMapEditor(const MapEditorState& state, const EditorShared& shared, bool mouseInvY, const ZoneRect* zones,
                   int count, PlayerMarker player, float W, float H, DrawList& out) {
    // Computed from the screen size just as in MapEditorFrame, so with equal sizes the drawn
    // buttons and the clickable boxes coincide.
    const MapLayout l = ComputeMapLayout(W, H);
    const MapView view = MakeMapView(state, l);
    const Box sq = l.Square();
    const float s = l.s, cx = shared.curX, cy = shared.curY;
    const auto hover = [&](const Box& b) { return b.Contains(cx, cy); };

    out.Rect(0, 0, W, H, kBackdrop);
    out.Rect(sq.x0, sq.y0, sq.x1, sq.y1, kMapBase);
    DrawTiles(view, sq, out);
    // Four strips around the square cover the overhanging tiles. They have to follow the tiles and
    // precede the bars and buttons, which would otherwise be hidden.
    out.Rect(0, 0, W, sq.y0, kMask);
    out.Rect(0, sq.y1, W, H, kMask);
    out.Rect(0, sq.y0, sq.x0, sq.y1, kMask);
    out.Rect(sq.x1, sq.y0, W, sq.y1, kMask);
    out.Rect(0, 0, W, 54 * s, kBars);
    out.Rect(0, H - 44 * s, W, H, kBars);

    static const char* const kTypeLabels[3][2] = {
        {"[1] DANGER", "[1] DANGER*"}, {"[2] SAFE", "[2] SAFE*"}, {"[3] HEALER", "[3] HEALER*"}};
    for (int t = 0; t < 3; ++t) {
        const bool selected = state.editType == t;
        const Box& b = l.typeButtons[t];
        out.Rect(b.x0, b.y0, b.x1, b.y1, selected ? kTypeColors[t] : kIdleType);
        if (selected) OuterFrame(out, b, 2, 2.5f);
        out.Text((b.x0 + b.x1) / 2, 17 * s, 0.34f * s, 0.78f * s, kWhite, kTypeLabels[t][selected ? 1 : 0]);
    }
    for (int c = 0; c < 12; ++c) {
        const Box& b = l.swatches[c];
        out.Rect(b.x0, b.y0, b.x1, b.y1, WithAlpha(PaletteColor(c), 255));
        out.Frame(b.x0, b.y0, b.x1, b.y1, 1, kSwatchFrame);
        if (state.editColor == c) OuterFrame(out, b, 2, 2.5f);
    }
    Button(out, l.zoomOut, {48, 58, 74, 240}, {75, 95, 125, 255}, hover(l.zoomOut), "-", s, 0.44f, 0.86f, 16);
    Button(out, l.zoomIn, {48, 58, 74, 240}, {75, 95, 125, 255}, hover(l.zoomIn), "+", s, 0.44f, 0.86f, 16);
    if (mouseInvY)
        Button(out, l.invY, {165, 95, 35, 245}, {165, 95, 35, 245}, false, "INV Y*", s, 0.27f, 0.68f, 18);
    else
        Button(out, l.invY, {48, 58, 74, 240}, {72, 86, 112, 255}, hover(l.invY), "INV Y", s, 0.27f, 0.68f, 18);
    Button(out, l.save, {35, 145, 70, 245}, {55, 195, 95, 255}, hover(l.save), "SAVE & EXIT", s, 0.35f, 0.78f, 17);
    Button(out, l.cancel, {62, 68, 82, 245}, {125, 130, 145, 255}, hover(l.cancel), "CANCEL", s, 0.34f, 0.78f, 17);
    Button(out, l.clear, {100, 46, 52, 245}, {195, 58, 58, 255}, hover(l.clear), "CLEAR", s, 0.34f, 0.78f, 17);
    Button(out, l.undo, {70, 62, 48, 245}, {140, 115, 55, 255}, hover(l.undo), "UNDO", s, 0.34f, 0.78f, 17);

    // Zones can come after the masks because each one is already cut to the square.
    DrawZones(view, sq, zones, count, s, out);

    if (state.dragging) {
        float ax, ay;
        view.WorldToScreen(state.dragStartWX, state.dragStartWY, ax, ay);
        Box b;
        // The result is ignored because the box is filled in either way and the next test rejects
        // an empty one, as on the first frame of a drag when both corners meet.
        ClampedBox(sq, ax, ay, cx, cy, 0, b);
        if (b.x1 > b.x0 && b.y1 > b.y0) {
            out.Rect(b.x0, b.y0, b.x1, b.y1, WithAlpha(PaletteColor(state.editColor), 105));
            out.Frame(b.x0, b.y0, b.x1, b.y1, 2.5f, kWhite);
            if (b.x1 - b.x0 >= 50 * s && b.y1 - b.y0 >= 20 * s) {
                char label[32];
                std::snprintf(label, sizeof label, "NEW %s", kZoneTypeNames[std::clamp(state.editType, 0, 2)]);
                out.Text((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2 - 7 * s, 0.36f * s, 0.76f * s, kWhite, label);
            }
        }
    }

    // Lets only finite positions through: infinity exceeds the bound, and a comparison with NaN is
    // false.
    if (player.valid && std::fabs(player.wx) <= 3.4e38f && std::fabs(player.wy) <= 3.4e38f) {
        float px, py;
        view.WorldToScreen(player.wx, player.wy, px, py);
        if (sq.Contains(px, py)) {
            out.Frame(px - 7.5f, py - 7.5f, px + 7.5f, py + 7.5f, 1.5f, kBlack);
            out.Rect(px - 5, py - 5, px + 5, py + 5, kWhite);
        }
    }

    // Drawn after the zones, the drag box and the marker, so none of them covers the border.
    out.Frame(sq.x0, sq.y0, sq.x1, sq.y1, 2.5f, kMapFrame);
    char status[kDrawTextSize];
    FormatMapStatus(state, view, zones, count, cx, cy, status);
    out.Text(W / 2, H - 44 * s + 12 * s, 0.31f * s, 0.72f * s, kStatusText, status);
    DrawProArrowCursor(out, cx, cy, s);

    if (sq.Contains(cx, cy)) {
        float tx = cx + 14, ty = cy + 12;
        // Near the right or bottom screen edge the tag moves to the other side of the cursor. With
        // W = 480 and cx = 450, 464 + 64 passes the edge, so tx becomes 372.
        if (tx + 64 >= W) tx = cx - 14 - 64;
        if (ty + 18 >= H) ty = cy - 12 - 18;
        out.Rect(tx, ty, tx + 64, ty + 18, WithAlpha(PaletteColor(state.editColor), 225));
        out.Frame(tx, ty, tx + 64, ty + 18, 1.2f, kTagFrame);
        out.Text(tx + 32, ty + 2, 0.30f * s, 0.65f * s, kWhite, kZoneTypeNames[std::clamp(state.editType, 0, 2)]);
    }
}

}  // namespace mod_zones
