// The frame's recorded draws through the software rasteriser.
#include "hostsim/raster_png.h"

namespace hostsim {

// Restores the draw order from two separate lists: rectsBefore says how many rectangles came
// before a sprite. With 3 rectangles and one sprite whose rectsBefore is 2, it paints rectangles 0
// and 1, the sprite, then rectangle 2. Text goes on top.
Canvas RasteriseFrame(int width, int height, std::uint32_t backgroundRgba) {
    Canvas canvas = MakeCanvas(width, height, backgroundRgba);
    const std::vector<RectDraw>& rects = Rec().rects;
    std::size_t nextRect = 0;
    for (const SpriteDraw& sprite : TexRec().sprites) {
        for (; nextRect < sprite.rectsBefore && nextRect < rects.size(); ++nextRect)
            PaintRect(canvas, rects[nextRect].rect, rects[nextRect].color);
        PaintSprite(canvas, sprite.rect, sprite.color, PixelsOf(sprite.texture));
    }
    for (; nextRect < rects.size(); ++nextRect) PaintRect(canvas, rects[nextRect].rect, rects[nextRect].color);
    for (const TextDraw& text : Rec().texts) PaintText(canvas, text);
    return canvas;
}

}  // namespace hostsim
