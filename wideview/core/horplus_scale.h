// Hor+ scale record: the vertical view stays what the host designed for 4:3, the horizontal view
// grows with the aspect ratio, and the host's virtual 640 x 448 layout is drawn at the height of
// the screen (or at its width on tall screens) so it keeps its shape.
#pragma once
#include <cstdint>

namespace wideview {

struct HorPlusScale {
    float scaleX;          // horizontal size of one virtual unit, as a share of the width
    float scaleY;          // vertical size of one virtual unit, as a share of the height
    float pixelsPerUnitX;
    float pixelsPerUnitY;
    float unitsPerPixel;
    float marginX;         // right-edge margin per unit on wide screens
    float marginY;         // bottom-edge margin per unit on tall screens
    float farMarginX;
    float farFactorY;
    float gapX;
    float fracY;
    float invAspectX;      // sprite projection
    float aspectY;         // sprite projection
    float fovScale;        // horizontal FOV growth against 4:3
};

// The screen aspect ratio as the host computes it: (float)W / (float)H.
float AspectOf(std::int32_t width, std::int32_t height);

// The vertical FOV (degrees) of a 70 degree horizontal view on a 4:3 screen, as a float.
float BaseVerticalFov();

// Factor by which a horizontal FOV designed for 4:3 grows at aspect ratio `aspect`.
float FovScaleFor(float aspect);

HorPlusScale ComputeHorPlusScale(std::int32_t width, std::int32_t height);

// The record for a 640 x 480 screen, which holds until the host first reports its screen.
HorPlusScale InitialHorPlusScale();

}  // namespace wideview
