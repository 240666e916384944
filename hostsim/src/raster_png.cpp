/*
 * Draws rectangles, textured sprites and text onto an RGBA canvas in memory and saves it as a PNG
 * without an image or compression library. Painter does the drawing: each shape is reduced to
 * covered pixels by Cover, and each pixel goes through Blend, which clips and mixes. Text is built
 * from small rectangles following a built-in glyph table. WritePng wraps the canvas rows in
 * uncompressed deflate blocks and PNG chunks, using the two checksums defined here.
 */
#include "hostsim/raster_png.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>


namespace hostsim {

namespace {

// 5 x 7 glyphs, one string of 7 rows of 5 columns each ('#' set).
struct Glyph {
    char c;
    const char* rows;
};
const Glyph kGlyphs[] = {
    {'A', " ### #   ##   #######   ##   ##   #"}, {'B', "#### #   ##### #   ##   ##   ##### "},
    {'C', " ### #   ##    #    #    #   # ### "}, {'D', "#### #   ##   ##   ##   ##   ##### "},
    {'E', "######    #### #    #    #    #####"}, {'F', "######    #### #    #    #    #    "},
    {'G', " ### #   ##    # ####   ##   # ####"}, {'H', "#   ##   #######   ##   ##   ##   #"},
    {'I', " ###   #    #    #    #    #   ### "}, {'J', "  ###   #    #    #    # #  #  ##  "},
    {'K', "#   ##  # # #  ##   # #  #  # #   #"}, {'L', "#    #    #    #    #    #    #####"},
    {'M', "#   ### ### # ##   ##   ##   ##   #"}, {'N', "#   ###  ## # ##  ###   ##   ##   #"},
    {'O', " ### #   ##   ##   ##   ##   # ### "}, {'P', "#### #   ##   ##### #    #    #    "},
    {'Q', " ### #   ##   ##   ## # ##  #  ## #"}, {'R', "#### #   ##   ##### # #  #  # #   #"},
    {'S', " #####     ###     #    ##   # ### "}, {'T', "#####  #    #    #    #    #    #  "},
    {'U', "#   ##   ##   ##   ##   ##   # ### "}, {'V', "#   ##   ##   ##   ##   # # #   #  "},
    {'W', "#   ##   ##   ## # ## # ### ###   #"}, {'X', "#   ##   # # #   #   # # #   ##   #"},
    {'Y', "#   ##   # # #   #    #    #    #  "}, {'Z', "#####    #   #   #   #   #    #####"},
    {'0', " ### #   ##  ### # ###  ##   # ### "}, {'1', "  #   ##    #    #    #    #   ### "},
    {'2', " ### #   #    #   #   #   #   #####"}, {'3', "#####   #   #     #     ##   # ### "},
    {'4', "   #   ##  # # #  # #####   #    # "}, {'5', "######    ####     #    ##   # ### "},
    {'6', "  ##  #   #    #### #   ##   # ### "}, {'7', "#####    #   #   #   #    #    #   "},
    {'8', " ### #   ##   # ### #   ##   # ### "}, {'9', " ### #   ##   # ####    #   #  ##  "},
    {'-', "          ###                      "}, {'!', "  #    #    #    #    #         #  "},
    {'%', "##   ##  #   #   #   #   #  ##   ##"}, {'.', "                          ##   ##  "},
    {':', "      ##        ##                 "}, {'|', "  #    #    #    #    #    #    #  "},
    {'?', " ### #   #    #   #    #         # "},
};

// Lower-case letters share the upper-case shapes. A character without a glyph, such as a space,
// gives null; Glyphs then draws nothing but still leaves its cell empty.
const char* GlyphRows(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.rows;
    return nullptr;
}

struct Painter {
    Canvas& canvas;

    // Colours run from 0 to 255 and `a` from 0 to 1. Points off the canvas are ignored, so callers
    // need not clip. A painted pixel always ends up opaque, whatever the background's alpha was.
    void Blend(int x, int y, float r, float g, float b, float a) {
        if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || a <= 0) return;
        std::uint8_t* p = &canvas.rgba[(std::size_t(y) * canvas.width + x) * 4];
        a = std::min(a, 1.0f);
        p[0] = std::uint8_t(std::lround(p[0] * (1 - a) + r * a));
        p[1] = std::uint8_t(std::lround(p[1] * (1 - a) + g * a));
        p[2] = std::uint8_t(std::lround(p[2] * (1 - a) + b * a));
        p[3] = 255;
    }

    // Pixels whose centres lie inside the rectangle (either corner first).
    template <class Fn>
    void Cover(float x1, float y1, float x2, float y2, Fn fn) {
        const float left = std::min(x1, x2), right = std::max(x1, x2);
        const float top = std::min(y1, y2), bottom = std::max(y1, y2);
        // The ranges exclude their end, so rectangles that share an edge never paint the same
        // pixel twice. From 0.4 to 2.6 the bounds are ceil(-0.1) = 0 and ceil(2.1) = 3, which
        // covers pixels 0, 1 and 2.
        const int x0 = std::max(0, int(std::ceil(left - 0.5f))), xe = std::min(canvas.width, int(std::ceil(right - 0.5f)));
        const int y0 = std::max(0, int(std::ceil(top - 0.5f))), ye = std::min(canvas.height, int(std::ceil(bottom - 0.5f)));
        for (int y = y0; y < ye; ++y)
            for (int x = x0; x < xe; ++x) fn(x, y);
    }

    void Rect(const host::CRect& r, host::CRGBA c) {
        Cover(r.x1, r.y1, r.x2, r.y2, [&](int x, int y) { Blend(x, y, c.r, c.g, c.b, c.a / 255.0f); });
    }

    void Sprite(const host::CRect& r, host::CRGBA tint, const TexturePixels& tex) {
        // A rectangle without width or height would divide by zero below.
        if (!tex.bgra || r.x2 == r.x1 || r.y1 == r.y2) return;
        Cover(r.x1, r.y1, r.x2, r.y2, [&](int x, int y) {
            // `u` is 0 at x1 and 1 at x2, so swapped corners mirror the image. For x1 = 10, x2 =
            // 18 and a texture 4 wide, pixel 12 gives u = 2.5 / 8 = 0.3125 and column 1.
            const float u = (x + 0.5f - r.x1) / (r.x2 - r.x1);
            // The y axis is taken the other way round: y2 is the edge that shows the texture's
            // first row.
            const float v = (y + 0.5f - r.y2) / (r.y1 - r.y2);  // first row at `top`
            const int tx = std::clamp(int(u * tex.width), 0, tex.width - 1);
            const int ty = std::clamp(int(v * tex.height), 0, tex.height - 1);
            // Rows are `stride` bytes apart, which may differ from width * 4. Texels are stored
            // blue first, hence t[2] for red. The tint multiplies each channel, so 255 leaves it
            // unchanged.
            const std::uint8_t* t = tex.bgra + std::size_t(ty) * tex.stride + tx * 4;
            Blend(x, y, t[2] * tint.r / 255.0f, t[1] * tint.g / 255.0f, t[0] * tint.b / 255.0f,
                  t[3] / 255.0f * tint.a / 255.0f);
        });
    }

    // Paints one pass of the whole string, shifted by dx and dy. Text calls it repeatedly with
    // different shifts and colours for outline, shadow and face.
    void Glyphs(const TextDraw& t, float x0, float top, float cell, float pixelW, float pixelH, host::CRGBA c, float dx,
                float dy) {
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            const char* rows = GlyphRows(t.text[i]);
            if (!rows) continue;
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx) {
                    if (rows[gy * 5 + gx] != '#') continue;
                    const float px = x0 + i * cell + gx * pixelW + dx, py = top + gy * pixelH + dy;
                    Cover(px, py, px + pixelW, py + pixelH,
                          [&](int x, int y) { Blend(x, y, c.r, c.g, c.b, c.a / 255.0f); });
                }
        }
    }

    void Text(const TextDraw& t) {
        const TextState& s = t.state;
        // A cell is six glyph pixels wide: five columns and one blank as spacing. At scale 1 that
        // makes a cell of 22 and glyph pixels 3 high.
        const float cell = 22 * s.scaleX, pixelW = cell / 6, pixelH = 21 * s.scaleY / 7;
        const float width = cell * float(t.text.size());
        // Alignment 0 centres the text on t.x, 2 ends it there, and other values start it there.
        // Three characters at scale 1 are 66 wide, so with t.x = 100 they start at 67, 34 or 100.
        const float x0 = s.alignment == 0 ? t.x - width / 2 : (s.alignment == 2 ? t.x - width : t.x);
        const float o = float(s.outline);
        // Outline and shadow are painted before the face, which must cover them. The outline is
        // four copies of the text, moved left, right, up and down.
        if (o > 0)
            for (const auto& [dx, dy] : {std::pair{-o, 0.0f}, {o, 0.0f}, {0.0f, -o}, {0.0f, o}})
                Glyphs(t, x0, t.y, cell, pixelW, pixelH, s.dropColor, dx, dy);
        if (s.dropShadow > 0) Glyphs(t, x0, t.y, cell, pixelW, pixelH, s.dropColor, float(s.dropShadow), float(s.dropShadow));
        Glyphs(t, x0, t.y, cell, pixelW, pixelH, s.color, 0, 0);
    }
};

// PNG integers, and the Adler-32 at the end of a zlib stream, have their highest byte first.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data. That is why
// `start` is taken after the length is written.
void Chunk(std::vector<std::uint8_t>& png, const char type[4], const std::vector<std::uint8_t>& data) {
    Put32(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, Crc32(&png[start], png.size() - start));
}

}  // namespace

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing at every step keeps both sums below 65521, so they cannot overflow. The single
        // byte 97 gives a = 98 and b = 98, hence 0x00620062.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Inverting on entry and again on return lets a caller pass an earlier result as `crc` to
    // continue over more data.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask is all ones when the lowest bit is set and zero otherwise, which applies the
        // polynomial without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

Canvas MakeCanvas(int width, int height, std::uint32_t backgroundRgba) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.rgba.resize(std::size_t(width) * height * 4);
    // Red sits in the highest byte: 0x102030FF fills each pixel with 10, 20, 30, FF.
    for (std::size_t i = 0; i < canvas.rgba.size(); i += 4)
        for (int c = 0; c < 4; ++c) canvas.rgba[i + c] = std::uint8_t(backgroundRgba >> (24 - 8 * c));
    return canvas;
}

void PaintRect(Canvas& canvas, const host::CRect& rect, host::CRGBA color) { Painter{canvas}.Rect(rect, color); }

void PaintSprite(Canvas& canvas, const host::CRect& rect, host::CRGBA tint, const TexturePixels& texture) {
    Painter{canvas}.Sprite(rect, tint, texture);
}

void PaintText(Canvas& canvas, const TextDraw& text) { Painter{canvas}.Text(text); }

bool WritePng(const std::string& path, const Canvas& canvas) {
    // Filtered scanlines (filter byte 0) in stored deflate blocks of at most 65535 bytes.
    std::vector<std::uint8_t> raw;
    const std::size_t rowBytes = std::size_t(canvas.width) * 4;
    for (int y = 0; y < canvas.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), canvas.rgba.begin() + std::ptrdiff_t(y * rowBytes),
                   canvas.rgba.begin() + std::ptrdiff_t((y + 1) * rowBytes));
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // The test for an empty `raw` lets a canvas without rows still get one final, empty block,
    // since the stream needs a last block.
    for (std::size_t pos = 0; pos < raw.size() || raw.empty();) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // The flag marks the final block. 70000 raw bytes become a block of 65535 with flag 0 and
        // one of 4465 with flag 1.
        z.push_back(last ? 1 : 0);
        // A stored block gives its length low byte first, then the complement of that length as a
        // check.
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + n));
        pos += n;
        if (last) break;
    }
    // This checksum covers the raw scanlines with their filter bytes, not the block headers around
    // them.
    Put32(z, Adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, std::uint32_t(canvas.width));
    Put32(header, std::uint32_t(canvas.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The file is closed even when the write came up short, and a failed close also makes the
    // result false.
    return std::fclose(file) == 0 && ok;
}

}  // namespace hostsim
