#include "generated_media.h"

#include <cstdlib>
#include <cstring>

namespace mfdouble {

namespace {

enum class Area { kRed, kBlue, kWhite, kBlack };

Area AreaAt(const ClipSpec& spec, int frame, int x, int y) {
    if (y < spec.height * 2 / 3) return x < spec.width / 2 ? Area::kRed : Area::kBlue;
    return x < (frame + 1) * spec.width / spec.frames ? Area::kWhite : Area::kBlack;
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
std::uint32_t BgrxOf(Area area) {
    switch (area) {
        case Area::kRed: return 0xFFFF0000;
        case Area::kBlue: return 0xFF0000FF;
        case Area::kWhite: return 0xFFFFFFFF;
        default: return 0xFF000000;
    }
}

std::vector<std::uint8_t> MakeRgb32(const ClipSpec& spec, int frame) {
    const int rowBytes = spec.hasStride ? std::abs(spec.stride) : spec.width * 4;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rowBytes) * spec.height);
    for (int y = 0; y < spec.height; ++y) {
        const int stored = spec.hasStride && spec.stride < 0 ? spec.height - 1 - y : y;
        std::uint8_t* row = bytes.data() + static_cast<std::size_t>(stored) * rowBytes;
        for (int x = 0; x < spec.width; ++x) {
            const std::uint32_t pixel = BgrxOf(AreaAt(spec, frame, x, y));
            std::memcpy(row + x * 4, &pixel, 4);
        }
    }
    return bytes;
}

std::vector<std::uint8_t> MakeNv12(const ClipSpec& spec, int frame) {
    const int stride = spec.hasStride ? spec.stride : spec.width;
    const int chromaRows = (spec.height + 1) / 2;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride) * (spec.height + chromaRows));
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) bytes[y * stride + x] = YuvOf(AreaAt(spec, frame, x, y)).y;
    }
    std::uint8_t* chroma = bytes.data() + static_cast<std::size_t>(stride) * spec.height;
    for (int cy = 0; cy < chromaRows; ++cy) {
        for (int cx = 0; cx < (spec.width + 1) / 2; ++cx) {
            const Yuv c = YuvOf(AreaAt(spec, frame, cx * 2, cy * 2));
            chroma[cy * stride + cx * 2] = c.u;
            chroma[cy * stride + cx * 2 + 1] = c.v;
        }
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> MakePicture(const ClipSpec& spec, int frame) {
    std::vector<std::uint8_t> bytes = spec.rgb32 ? MakeRgb32(spec, frame) : MakeNv12(spec, frame);
    if (spec.fail == Failure::kShortBuffer && !bytes.empty()) bytes.pop_back();
    return bytes;
}

std::vector<std::uint8_t> MakeSound(const ClipSpec& spec, int frames) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * spec.channels * 2);
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>((i % 100) * 600 - 30000);
        for (int c = 0; c < spec.channels; ++c) std::memcpy(&bytes[(i * spec.channels + c) * 2], &value, 2);
    }
    return bytes;
}

}  // namespace mfdouble
