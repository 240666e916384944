// The fill area of a custom-picture bar (BCX1 .. BCY2, fractions of the bar rectangle) in the HUD
// editor: fitting it to the bar picture's enclosed hole, its handles, drags and nudges, its marks,
// and the two ratio fits that follow a picture's file size.
#pragma once

#include "draw_list.h"
#include "editor_input.h"
#include "zones/hud/core/bar_picture_shape.h"
#include "zones/hud/core/hud_config_model.h"

namespace mod_zones {

enum FillAreaDragMode {
    kDragFillMove = 20, kDragFillTL = 21, kDragFillBL = 22, kDragFillTR = 23, kDragFillBR = 24,
    kDragFillLeft = 25, kDragFillRight = 26, kDragFillTop = 27, kDragFillBottom = 28,
};

struct FillArea {
    float x1, y1, x2, y2;
};

constexpr int kMinEnclosedPixels = 32;
constexpr FillArea kDefaultFillArea{0.05f, 0.15f, 0.95f, 0.85f};

FillArea GetFillArea(const ZoneHudCfg& bar);
void SetFillArea(ZoneHudCfg& bar, const FillArea& area);

// AutoSnapBarFillArea's rule: the bounding box of the picture's enclosed empty area when the
// picture is known and the area has more than 31 pixels, else the defaults.
void FitFillAreaToShape(const BarPictureShape& shape, ZoneHudCfg& bar);

// The bar rectangle and its fill area in screen pixels.
Box BarBox(const ZoneHudCfg& bar, float W, float H);
Box FillAreaBox(const ZoneHudCfg& bar, float W, float H);

// Drag mode of a click on the fill area: corners within 9 pixels (21 .. 24), edge midpoints
// within 8 (25 .. 28), inside (20); 0 elsewhere.
int FillAreaHandleAt(const Box& area, float x, float y);

// The fill area after a drag of (dx, dy), fractions of the bar rectangle, from `orig`: moved with
// its size kept, or its corner or edge pulled; always within 0 .. 1 with BCX2 >= BCX1 + 0.04,
// BCY2 >= BCY1 + 0.04 and BCX1, BCY1 <= 0.96.
FillArea DragFillArea(int mode, const FillArea& orig, float dx, float dy);

// The fill area moved by (dx, dy) fractions with its size kept, within 0 .. 1.
FillArea NudgeFillArea(const FillArea& area, float dx, float dy);

// Fill-area marks: frames around the bar and the area, corner and edge squares, and the "0%" and
// "100%" labels at the two ends of the fill direction.
void DrawFillAreaMarks(const ZoneHudCfg& bar, float W, float H, DrawList& out);

// "FIT RATIO": the bar's height for its width at the picture's file aspect ratio. False, nothing
// changed, while the file size is unknown (not positive).
bool FitBarHeightToPicture(ZoneHudCfg& bar, int fileWidth, int fileHeight, float W, float H);

// "FIT NATIVE RATIO": the picture's width for its height at the file's aspect ratio; false while
// the file size is unknown.
bool FitPictureWidthToFile(HudImgSlot& img, int fileWidth, int fileHeight, float W, float H);

}  // namespace mod_zones
