/*
 * Edits the part of a HUD bar picture that the fill covers, kept as fractions of the bar from 0 to
 * 1. BarBox and FillAreaBox turn these fractions into screen pixels for both hit testing and
 * drawing. A handle found by FillAreaHandleAt becomes the mode that DragFillArea applies. The last
 * two functions match a bar's height or a picture's width to the proportions of its image file.
 */
#include "fill_area_edit.h"

#include <algorithm>
#include <cmath>

namespace mod_zones {

namespace {

// The two add up to 1, so even the furthest start leaves room for the smallest span.
constexpr float kMaxStart = 0.96f, kMinSpan = 0.04f;
constexpr float kCornerReach = 9.0f, kEdgeReach = 8.0f;
constexpr ZoneColor kBarFrame{150, 175, 200, 135}, kAreaFrame{255, 195, 35, 255}, kCorner{255, 220, 60, 255},
    kEdge{255, 140, 20, 255}, kStartLabel{110, 255, 145, 255}, kEndLabel{255, 120, 95, 255};

bool Near(float px, float py, float x, float y, float d) { return std::fabs(px - x) <= d && std::fabs(py - y) <= d; }

// One axis of a pulled edge: the start within 0 .. min(0.96, end - 0.04), the end within
// start + 0.04 .. 1.
float PullStart(float start, float end) { return std::clamp(start, 0.0f, std::min(kMaxStart, end - kMinSpan)); }
// std::clamp needs its lower bound no higher than its upper one, so `start` must not exceed 0.96.
float PullEnd(float start, float end) { return std::clamp(end, start + kMinSpan, 1.0f); }

// One axis moved with its span kept inside 0 .. 1.
void Shift(float& a, float& b, float d) {
    const float span = b - a;
    // The end follows the start, so the span survives hitting a border: 0.6..0.9 moved by 0.2
    // stops at 0.7..1.0. The max keeps the clamp range valid if the span exceeds 1.
    a = std::clamp(a + d, 0.0f, std::max(0.0f, 1.0f - span));
    b = a + span;
}

}  // namespace

FillArea GetFillArea(const ZoneHudCfg& bar) { return {bar.fillX1, bar.fillY1, bar.fillX2, bar.fillY2}; }

void SetFillArea(ZoneHudCfg& bar, const FillArea& area) {
    bar.fillX1 = area.x1;
    bar.fillY1 = area.y1;
    bar.fillX2 = area.x2;
    bar.fillY2 = area.y2;
}

void FitFillAreaToShape(const BarPictureShape& shape, ZoneHudCfg& bar) {
    // Without a usable size or enough enclosed pixels, the default area is used instead of a
    // meaningless fit.
    if (shape.width <= 0 || shape.height <= 0 || shape.area.count < kMinEnclosedPixels) {
        SetFillArea(bar, kDefaultFillArea);
        return;
    }
    const float w = float(shape.width), h = float(shape.height);
    FillArea a;
    a.x1 = std::clamp(shape.area.minX / w, 0.0f, kMaxStart);
    // The largest pixel index is inclusive, hence the + 1: in a picture 100 wide, pixels 10 to 89
    // give 0.10 to 0.90.
    a.x2 = std::min(1.0f, std::max(a.x1 + kMinSpan, (shape.area.maxX + 1) / w));
    a.y1 = std::clamp(shape.area.minY / h, 0.0f, kMaxStart);
    a.y2 = std::min(1.0f, std::max(a.y1 + kMinSpan, (shape.area.maxY + 1) / h));
    SetFillArea(bar, a);
}

Box BarBox(const ZoneHudCfg& bar, float W, float H) {
    // barX and barY are the bar's centre, and all four values are fractions of the screen.
    const float cx = bar.barX * W, cy = bar.barY * H, bw = bar.barW * W, bh = bar.barH * H;
    return {cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2};
}

Box FillAreaBox(const ZoneHudCfg& bar, float W, float H) {
    const Box b = BarBox(bar, W, H);
    const float bw = b.x1 - b.x0, bh = b.y1 - b.y0;
    return {b.x0 + bw * bar.fillX1, b.y0 + bh * bar.fillY1, b.x0 + bw * bar.fillX2, b.y0 + bh * bar.fillY2};
}

// Corners are tested before edges and edges before the interior, because their reaches overlap and
// the first hit wins.
int FillAreaHandleAt(const Box& a, float x, float y) {
    // The order must match the consecutive drag modes from kDragFillTL: top left, bottom left, top
    // right, bottom right. The edges below likewise follow left, right, top, bottom.
    const float corners[4][2] = {{a.x0, a.y0}, {a.x0, a.y1}, {a.x1, a.y0}, {a.x1, a.y1}};
    for (int k = 0; k < 4; ++k)
        if (Near(x, y, corners[k][0], corners[k][1], kCornerReach)) return kDragFillTL + k;
    const float mx = (a.x0 + a.x1) / 2, my = (a.y0 + a.y1) / 2;
    const float edges[4][2] = {{a.x0, my}, {a.x1, my}, {mx, a.y0}, {mx, a.y1}};
    for (int k = 0; k < 4; ++k)
        if (Near(x, y, edges[k][0], edges[k][1], kEdgeReach)) return kDragFillLeft + k;
    return a.Contains(x, y) ? kDragFillMove : 0;
}

// Offsets apply to `o`, so they must be measured from the position at which `o` was taken. A
// corner mode sets one horizontal and one vertical flag and so moves two edges, while the opposite
// edges stay put.
FillArea DragFillArea(int mode, const FillArea& o, float dx, float dy) {
    FillArea a = o;
    const bool left = mode == kDragFillTL || mode == kDragFillBL || mode == kDragFillLeft;
    const bool right = mode == kDragFillTR || mode == kDragFillBR || mode == kDragFillRight;
    const bool top = mode == kDragFillTL || mode == kDragFillTR || mode == kDragFillTop;
    const bool bottom = mode == kDragFillBL || mode == kDragFillBR || mode == kDragFillBottom;
    if (mode == kDragFillMove) return NudgeFillArea(o, dx, dy);
    if (left) a.x1 = PullStart(o.x1 + dx, o.x2);
    if (right) a.x2 = PullEnd(o.x1, o.x2 + dx);
    if (top) a.y1 = PullStart(o.y1 + dy, o.y2);
    if (bottom) a.y2 = PullEnd(o.y1, o.y2 + dy);
    return a;
}

FillArea NudgeFillArea(const FillArea& area, float dx, float dy) {
    FillArea a = area;
    Shift(a.x1, a.x2, dx);
    Shift(a.y1, a.y2, dy);
    return a;
}

void DrawFillAreaMarks(const ZoneHudCfg& bar, float W, float H, DrawList& out) {
    const float s = H / 720.0f;
    const Box b = BarBox(bar, W, H), a = FillAreaBox(bar, W, H);
    // Frame draws inwards, so growing the box by the line thickness puts the line just outside the
    // bar without covering it.
    out.Frame(b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1, 1, kBarFrame);
    out.Frame(a.x0 - 1.5f, a.y0 - 1.5f, a.x1 + 1.5f, a.y1 + 1.5f, 1.5f, kAreaFrame);
    const auto square = [&](float x, float y, float h, ZoneColor c) { out.Rect(x - h, y - h, x + h, y + h, c); };
    const float mx = (a.x0 + a.x1) / 2, my = (a.y0 + a.y1) / 2;
    square(a.x0, a.y0, 4.5f, kCorner);
    square(a.x0, a.y1, 4.5f, kCorner);
    square(a.x1, a.y0, 4.5f, kCorner);
    square(a.x1, a.y1, 4.5f, kCorner);
    square(a.x0, my, 3.5f, kEdge);
    square(a.x1, my, 3.5f, kEdge);
    square(mx, a.y0, 3.5f, kEdge);
    square(mx, a.y1, 3.5f, kEdge);
    // Start and end of the fill: left/right ends 18 above the area, or above/below it.
    const float above = a.y0 - 18 * s, below = a.y1 + 4 * s, kx = 0.26f * s, ky = 0.60f * s;
    // Out-of-range directions fall to the nearest valid one. The fill runs left to right for 0,
    // right to left for 1, upwards for 2 and downwards for 3.
    switch (std::clamp(bar.barDir, 0, 3)) {
        case 1:
            out.Text(a.x1, above, kx, ky, kStartLabel, "0%");
            out.Text(a.x0, above, kx, ky, kEndLabel, "100%");
            break;
        case 2:
            out.Text(mx, below, kx, ky, kStartLabel, "0%");
            out.Text(mx, above, kx, ky, kEndLabel, "100%");
            break;
        case 3:
            out.Text(mx, above, kx, ky, kStartLabel, "0%");
            out.Text(mx, below, kx, ky, kEndLabel, "100%");
            break;
        default:
            out.Text(a.x0, above, kx, ky, kStartLabel, "0%");
            out.Text(a.x1, above, kx, ky, kEndLabel, "100%");
            break;
    }
}

bool FitBarHeightToPicture(ZoneHudCfg& bar, int fileWidth, int fileHeight, float W, float H) {
    if (fileWidth <= 0 || fileHeight <= 0 || H <= 0) return false;
    const float ratio = float(fileWidth) / float(fileHeight);
    // Bar width in pixels over the file's ratio gives the height. On 1280x720, barW 0.25 is 320
    // pixels; a 400x50 file has ratio 8, so the height is 40 pixels, about 0.056. Beyond the
    // limits the clamp wins over the proportions.
    bar.barH = std::clamp(W * bar.barW / ratio / H, 0.015f, 0.35f);
    return true;
}

bool FitPictureWidthToFile(HudImgSlot& img, int fileWidth, int fileHeight, float W, float H) {
    if (fileWidth <= 0 || fileHeight <= 0 || W <= 0) return false;
    const float ratio = float(fileWidth) / float(fileHeight);
    // The reverse case keeps the height: on 1280x720, h 0.2 is 144 pixels, and a 200x100 file
    // makes it 288 wide, or 0.225.
    img.w = std::clamp(H * img.h * ratio / W, 0.03f, 0.9f);
    return true;
}

}  // namespace mod_zones
