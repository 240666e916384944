/*
 * Computes clip pictures and sound from the recipe and frame number alone, so the same arguments
 * give the same bytes. AreaAt decides which area a pixel belongs to, and both picture formats ask
 * it, so they show the same pattern and differ only in colour coding and layout.
 */
#include "generated_media.h"

#include <cstdlib>
#include <cstring>

namespace mfdouble {

namespace {

enum class Area { kRed, kBlue, kWhite, kBlack };

// For 128x96 and 20 frames, rows 0 to 63 are red or blue, split at x = 64. Below them the white
// bar is 1 * 128 / 20 = 6 pixels wide in frame 0 and the full 128 in frame 19. Multiplying before
// dividing keeps the integer division from giving 0.
Area AreaAt(const ClipRecipe& recipe, int frame, int x, int y) {
    if (y < recipe.height * 2 / 3) return x < recipe.width / 2 ? Area::kRed : Area::kBlue;
    return x < (frame + 1) * recipe.width / recipe.frames ? Area::kWhite : Area::kBlack;
}

// BT.601 studio range, as the decoders deliver these colours.
struct Yuv {
    std::uint8_t y, u, v;
};
Yuv YuvOf(Area area) {
    switch (area) {
        case Area::kRed: return {81, 90, 240};
        case Area::kBlue: return {41, 240, 110};
        case Area::kWhite: return {235, 128, 128};
        default: return {16, 128, 128};
    }
}
// Written as a little-endian word, 0xFFFF0000 lies in memory as 00 00 FF FF, which is red in B, G,
// R, X order.
std::uint32_t BgrxOf(Area area) {
    switch (area) {
        case Area::kRed: return 0xFFFF0000;
        case Area::kBlue: return 0xFF0000FF;
        case Area::kWhite: return 0xFFFFFFFF;
        default: return 0xFF000000;
    }
}

std::vector<std::uint8_t> MakeRgb32(const ClipRecipe& recipe, int frame) {
    const int rowBytes = recipe.hasStride ? std::abs(recipe.stride) : recipe.width * 4;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rowBytes) * recipe.height);
    for (int y = 0; y < recipe.height; ++y) {
        // With a negative stride the top row goes last: for height 96, y = 0 is stored as row 95.
        const int stored = recipe.hasStride && recipe.stride < 0 ? recipe.height - 1 - y : y;
        std::uint8_t* row = bytes.data() + static_cast<std::size_t>(stored) * rowBytes;
        for (int x = 0; x < recipe.width; ++x) {
            const std::uint32_t pixel = BgrxOf(AreaAt(recipe, frame, x, y));
            std::memcpy(row + x * 4, &pixel, 4);
        }
    }
    return bytes;
}

std::vector<std::uint8_t> MakeNv12(const ClipRecipe& recipe, int frame) {
    const int stride = recipe.hasStride ? recipe.stride : recipe.width;
    // Rounded up so that an odd last row still has chroma: 5 rows need 3.
    const int chromaRows = (recipe.height + 1) / 2;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride) * (recipe.height + chromaRows));
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) bytes[y * stride + x] = YuvOf(AreaAt(recipe, frame, x, y)).y;
    }
    std::uint8_t* chroma = bytes.data() + static_cast<std::size_t>(stride) * recipe.height;
    for (int cy = 0; cy < chromaRows; ++cy) {
        for (int cx = 0; cx < (recipe.width + 1) / 2; ++cx) {
            // Each chroma pair takes the colour of the top left pixel of its 2x2 block, without
            // averaging.
            const Yuv c = YuvOf(AreaAt(recipe, frame, cx * 2, cy * 2));
            chroma[cy * stride + cx * 2] = c.u;
            chroma[cy * stride + cx * 2 + 1] = c.v;
        }
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> MakePicture(const ClipRecipe& recipe, int frame) {
    std::vector<std::uint8_t> bytes = recipe.rgb32 ? MakeRgb32(recipe, frame) : MakeNv12(recipe, frame);
    // Cuts the finished picture, so its contents stay right and only the length is one byte less
    // than the geometry needs.
    if (recipe.fail == Failure::kShortBuffer && !bytes.empty()) bytes.pop_back();
    return bytes;
}

// The wave climbs from -30000 to 29400 in steps of 600 and repeats after 100 frames, within the
// 16-bit range. Each call starts it afresh, and all channels carry the same value.
std::vector<std::uint8_t> MakeSound(const ClipRecipe& recipe, int frames) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * recipe.channels * 2);
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>((i % 100) * 600 - 30000);
        for (int c = 0; c < recipe.channels; ++c) std::memcpy(&bytes[(i * recipe.channels + c) * 2], &value, 2);
    }
    return bytes;
}

}  // namespace mfdouble
