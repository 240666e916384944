/*
 * Paints the recorded draws into an RGBA picture in memory and saves it as a PNG without a
 * compression library. RasteriseRecord fills the background, then all rectangles, then all texts,
 * so text lies on top whatever order the draws were recorded in. Both kinds of draw end in Fill
 * and Blend, which clip to the picture. WritePng wraps the pixels in uncompressed deflate blocks
 * and PNG chunks.
 */
#include "hostsim/snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hostsim/record.h"

namespace hostsim {

namespace {

// Mixes by the source alpha and leaves the pixel's own alpha alone, so the picture stays opaque.
// Red 200 at alpha 128 over 100 gives (25600 + 12700) / 255 = 150.
void Blend(Picture& p, int x, int y, host::CRGBA c) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
    const int a = c.a;
    px[0] = static_cast<std::uint8_t>((c.r * a + px[0] * (255 - a)) / 255);
    px[1] = static_cast<std::uint8_t>((c.g * a + px[1] * (255 - a)) / 255);
    px[2] = static_cast<std::uint8_t>((c.b * a + px[2] * (255 - a)) / 255);
}

// Accepts corners in either order and widens to whole pixels, with right and bottom exclusive: x
// from 10.2 to 12.5 covers columns 10, 11 and 12.
void Fill(Picture& p, float x1, float y1, float x2, float y2, host::CRGBA c) {
    const int left = static_cast<int>(std::floor(std::min(x1, x2))), right = static_cast<int>(std::ceil(std::max(x1, x2)));
    const int top = static_cast<int>(std::floor(std::min(y1, y2))), bottom = static_cast<int>(std::ceil(std::max(y1, y2)));
    for (int y = std::max(top, 0); y < std::min(bottom, p.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, p.width); ++x) Blend(p, x, y, c);
    }
}

// Text as one block per visible character, 16 x 32 pixels at scale 1, aligned as recorded.
void DrawText(Picture& p, const TextDraw& t) {
    const float cw = 16.0f * t.state.scaleX, ch = 32.0f * t.state.scaleY;
    const float width = cw * static_cast<float>(t.text.size());
    float x = t.x;
    // Alignment 0 centres on x, 2 ends at x, and other values start there. Two characters at scale
    // 1 are 32 wide, so x = 100 starts at 84, 68 or 100.
    if (t.state.alignment == 0) x -= width / 2;
    if (t.state.alignment == 2) x -= width;
    for (const char c : t.text) {
        if (c != ' ') Fill(p, x + 1, t.y + ch * 0.2f, x + cw - 1, t.y + ch * 0.8f, t.state.color);
        x += cw;
    }
}

// Bitwise CRC-32; the subtraction makes an all-ones mask when the low bit is set, else zero. The
// final inversion is left to the caller.
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// PNG and the zlib trailer want the high byte first: 1280 becomes 00 00 05 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data alone, while the CRC also covers the four type letters.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

Picture RasteriseRecord(int width, int height, std::uint32_t background) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    // Background is 0xRRGGBB; the alpha byte keeps the 255 from the assign above.
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = static_cast<std::uint8_t>(background >> 16);
        p.rgba[i + 1] = static_cast<std::uint8_t>(background >> 8);
        p.rgba[i + 2] = static_cast<std::uint8_t>(background);
    }
    for (const RectDraw& r : Rec().rects) Fill(p, r.rect.x1, r.rect.y1, r.rect.x2, r.rect.y2, r.color);
    for (const TextDraw& t : Rec().texts) DrawText(p, t);
    return p;
}

bool WritePng(const std::string& path, const Picture& p) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < p.height; ++y) {
        raw.push_back(0);  // no filter
        const auto* row = &p.rgba[static_cast<std::size_t>(y) * p.width * 4];
        raw.insert(raw.end(), row, row + static_cast<std::size_t>(p.width) * 4);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    // Adler-32 over the uncompressed bytes, filter bytes included; reducing at each step keeps the
    // sums from overflowing.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, followed by its complement, so it holds at most 65535
    // bytes. A 1280 x 720 picture has 3687120 raw bytes and needs 57 blocks. An empty picture
    // still gets one final block, and the break ends that case, where pos stays 0.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
        if (last) break;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(p.width));
    Put32(ihdr, static_cast<std::uint32_t>(p.height));
    // 8 bits per channel, colour type 6 (RGBA), then default compression and filter methods and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so the file is closed even after a short write, and a failed flush is
    // reported too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace hostsim
