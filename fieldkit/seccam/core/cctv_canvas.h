// What the CCTV overlay and the detection meter draw on: filled rectangles and queued text.
#pragma once
#include <cstdint>

namespace mod_seccam::core {

struct Rgba {
    std::uint8_t r, g, b, a;
};

enum TextAlign : std::uint8_t { kAlignCentre = 0, kAlignLeft = 1, kAlignRight = 2 };

class CctvCanvas {
public:
    // Rectangle between two corners in screen pixels, y down.
    virtual void Rect(float x1, float y1, float x2, float y2, Rgba color) = 0;
    virtual void Text(float x, float y, float scaleX, float scaleY, TextAlign align, Rgba color,
                      const char* text) = 0;
    // Draws the text queued so far.
    virtual void FlushText() = 0;

protected:
    ~CctvCanvas() = default;
};

}  // namespace mod_seccam::core
