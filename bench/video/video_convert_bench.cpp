// Conversion of one 1280x720 picture into the shared frame buffer, per layout, in frames per
// second (a 30 fps clip needs 30).
#include <chrono>
#include <cstdio>
#include <vector>

#include "video/core/frame_copy.h"
#include "video/core/yuv.h"

namespace core = mod_kirovideo::core;

// Fills one source buffer, converts it 200 times in each of four YUV layouts, then copies it 200
// times as 32-bit RGB, timing each batch with the steady clock. Both buffers are allocated before
// any timing starts. One output byte a frame goes into a checksum that is printed at the end, so
// the optimizer cannot treat the results as unused.
int main() {
    constexpr int w = 1280, h = 720, frames = 200;
    std::vector<std::uint8_t> src(static_cast<std::size_t>(w) * h * 4);
    // The low byte of i * 31 repeats every 256 bytes and a 1280-byte row holds five such runs, so
    // the shifted term, which grows by one every 2048 bytes, is what makes rows differ.
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 31 + (i >> 11));
    std::vector<std::uint8_t> dst(core::FrameBytes(w, h));
    struct Row { const char* name; core::YuvLayout layout; int stride; };
    const Row rows[] = {{"NV12", core::YuvLayout::kNv12, w}, {"I420", core::YuvLayout::kI420, w},
                        {"YV12", core::YuvLayout::kYv12, w}, {"YUY2", core::YuvLayout::kYuy2, w * 2}};
    unsigned sink = 0;
    for (const Row& r : rows) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            core::ConvertYuvToBgrx(r.layout, src.data(), src.size(), w, h, r.stride, dst.data());
            sink += dst[static_cast<std::size_t>(f) * 997];
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%s -> BGRX 1280x720: %.0f frames/s (%.2f ms a frame)\n", r.name, frames / s, s * 1000 / frames);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        // The stride changes sign from frame to frame, so both row orders are measured: -5120 on
        // even frames, 5120 on odd ones.
        core::CopyRgb32TopDown(src.data(), w, h, f % 2 ? w * 4 : -w * 4, dst.data());
        sink += dst[static_cast<std::size_t>(f) * 991];
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("RGB32 copy 1280x720: %.0f frames/s (%.2f ms a frame)\n", frames / s, s * 1000 / frames);
    std::printf("(checksum %u)\n", sink);
    return 0;
}
