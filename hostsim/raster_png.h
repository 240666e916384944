// A small software rasteriser for what a frame recorded: filled rectangles, textured sprites in
// their recorded order, then the queued text (a block font, outline first), into RGBA pixels;
// and a PNG writer for people to look at the result.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/record.h"
#include "hostsim/rwtextures.h"

namespace hostsim {

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

Canvas MakeCanvas(int width, int height, std::uint32_t backgroundRgba = 0x303840FF);

// Source-over painting of one draw: pixels whose centres lie inside the rectangle (either corner
// first); sprites sample the texture nearest, its first row at the rectangle's `top` (y2).
void PaintRect(Canvas& canvas, const host::CRect& rect, host::CRGBA color);
void PaintSprite(Canvas& canvas, const host::CRect& rect, host::CRGBA tint, const TexturePixels& texture);
// Text in a 5 x 7 block font: cells 22 x scaleX wide, glyphs 21 x scaleY tall from the printed
// y, aligned as the state says; outline and drop shadow first.
void PaintText(Canvas& canvas, const TextDraw& text);

// The recorded draws of the frame (rectangles and sprites in their order, then the queued text).
Canvas RasteriseFrame(int width, int height, std::uint32_t backgroundRgba = 0x303840FF);

// PNG with stored (uncompressed) deflate blocks; false when the file cannot be written.
bool WritePng(const std::string& path, const Canvas& canvas);

// zlib Adler-32 and the PNG CRC-32 (exposed for tests of the writer).
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace hostsim
