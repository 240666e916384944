// A small software rasteriser for what a frame recorded: filled rectangles, textured sprites in
// their recorded order, then the queued text (a block font, outline first), into RGBA pixels;
// and a PNG writer for people to look at the result.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// The recorded draws over a background of the given colour.
Canvas RasteriseFrame(int width, int height, std::uint32_t backgroundRgba = 0x303840FF);

// PNG with stored (uncompressed) deflate blocks; false when the file cannot be written.
bool WritePng(const std::string& path, const Canvas& canvas);

// zlib Adler-32 and the PNG CRC-32 (exposed for tests of the writer).
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace hostsim
