// Turns what the 2D fakes recorded in a frame into a picture a person can look at: filled
// rectangles blended in order, text as blocks of its colour per character cell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, 4 bytes per pixel
};

// Rasterises Rec().rects and Rec().texts over `background` (0xRRGGBB).
Picture RasteriseRecord(int width, int height, std::uint32_t background = 0x406040);
// Writes an RGBA PNG (stored deflate blocks); false when the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace hostsim
