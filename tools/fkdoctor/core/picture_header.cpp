/*
 * Decides from the leading signature whether a file is a PNG or a JPEG, then walks its chunks or
 * segments up to the end marker. Both walkers keep one offset, check each declared length against
 * the bytes left before using it, and set readable only at the end marker. The size is picked up
 * on the way, from IHDR or a frame header. Each problem leaves through Fail, which gives up the
 * walk at once.
 */
#include "picture_header.h"

#include <array>
#include <cstdint>

namespace fkdoctor {

namespace {

// No bounds check here or in Be16: the caller must already know that the bytes exist.
std::uint32_t Be32(std::string_view f, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(f[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(f[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(f[at + 2])) << 8 |
           static_cast<unsigned char>(f[at + 3]);
}

std::uint32_t Be16(std::string_view f, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(f[at])) << 8 | static_cast<unsigned char>(f[at + 1]);
}

std::uint32_t Crc32(std::string_view data) {
    // The table is built once, on the first call, for the reflected CRC-32 that PNG uses.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The bit depths PNG allows for each colour type: 0 is grey, 2 RGB, 3 palette, 4 grey with alpha,
// 6 RGB with alpha.
bool ValidDepth(int colorType, int depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: case 4: case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Starts from a fresh header, so a size read before the problem was met is not returned.
PictureHeader Fail(const char* format, std::string problem) {
    PictureHeader h;
    h.format = format;
    h.problem = std::move(problem);
    return h;
}

PictureHeader ReadPng(std::string_view f) {
    PictureHeader h;
    h.format = "PNG";
    std::size_t at = 8;
    bool sawHeader = false, sawPalette = false, sawData = false;
    int colorType = 0;
    while (true) {
        // 12 bytes is the smallest chunk: length, type and checksum. `at` never passes the end, so
        // the subtraction cannot wrap; the signature test guarantees this for the first 8 bytes.
        if (f.size() - at < 12) return Fail("PNG", "cut short (no IEND chunk)");
        const std::uint32_t length = Be32(f, at);
        const std::string_view type = f.substr(at + 4, 4);
        if (length > f.size() - at - 12) return Fail("PNG", "chunk " + std::string(type) + " runs past the end of the file");
        // The checksum covers type and data but not the length field, hence 4 + length bytes from
        // at + 4.
        if (Crc32(f.substr(at + 4, 4 + length)) != Be32(f, at + 8 + length))
            return Fail("PNG", "chunk " + std::string(type) + " has a wrong checksum");
        const std::string_view data = f.substr(at + 8, length);
        if (!sawHeader) {
            if (type != "IHDR" || length != 13) return Fail("PNG", "the first chunk is not IHDR");
            // The mask keeps the value from turning negative as an int; a stored 0x80000000
            // becomes 0 and is rejected as size 0 below.
            h.width = static_cast<int>(Be32(data, 0) & 0x7FFFFFFF);
            h.height = static_cast<int>(Be32(data, 4) & 0x7FFFFFFF);
            colorType = static_cast<unsigned char>(data[9]);
            if (!h.width || !h.height) return Fail("PNG", "size 0");
            if (!ValidDepth(colorType, static_cast<unsigned char>(data[8])) || data[10] || data[11] ||
                static_cast<unsigned char>(data[12]) > 1)
                return Fail("PNG", "IHDR holds an unknown pixel format");
            sawHeader = true;
        } else if (type == "PLTE") {
            sawPalette = true;
        } else if (type == "IDAT") {
            if (colorType == 3 && !sawPalette) return Fail("PNG", "palette picture without PLTE");
            // Only the first IDAT carries the zlib header; later ones continue the stream. The two
            // bytes must be a multiple of 31 and name deflate (8) in the low half of the first:
            // 0x78 0x9C is 30876 = 31 * 996.
            if (!sawData && (length < 2 || (Be16(data, 0) % 31) || (static_cast<unsigned char>(data[0]) & 0x0F) != 8))
                return Fail("PNG", "the pixel data does not start as a zlib stream");
            sawData = true;
        } else if (type == "IEND") {
            if (!sawData) return Fail("PNG", "no IDAT chunk");
            // The walk stops here, so bytes after IEND are not looked at.
            h.readable = true;
            return h;
        }
        at += 12 + length;
    }
}

bool IsFrameMarker(unsigned m) {
    // C4, C8 and CC lie in the frame range but are no frame headers: Huffman tables, a reserved
    // code and arithmetic coding settings.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

PictureHeader ReadJpeg(std::string_view f) {
    PictureHeader h;
    h.format = "JPEG";
    std::size_t at = 2;
    bool sawFrame = false;
    while (true) {
        while (at < f.size() && static_cast<unsigned char>(f[at]) != 0xFF) {
            if (!sawFrame) return Fail("JPEG", "bytes outside a segment before the frame header");
            ++at;  // entropy-coded data of a scan
        }
        while (at < f.size() && static_cast<unsigned char>(f[at]) == 0xFF) ++at;
        if (at >= f.size()) return Fail("JPEG", "cut short (no end marker)");
        const unsigned marker = static_cast<unsigned char>(f[at++]);
        // These markers have no length field, so they must be passed over before the length is
        // read below.
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // inside a scan
        if (marker == 0xD9) {
            if (!sawFrame) return Fail("JPEG", "no frame header");
            h.readable = true;
            return h;
        }
        if (at + 2 > f.size()) return Fail("JPEG", "cut short (no end marker)");
        const std::uint32_t length = Be16(f, at);
        // The length counts its own two bytes, so a value below 2 is invalid.
        if (length < 2 || length > f.size() - at) return Fail("JPEG", "a segment runs past the end of the file");
        if (IsFrameMarker(marker)) {
            // Up to the component count the header takes 8 bytes: length 2, precision 1, height 2,
            // width 2, count 1.
            if (length < 8) return Fail("JPEG", "frame header too short");
            h.height = static_cast<int>(Be16(f, at + 3));
            h.width = static_cast<int>(Be16(f, at + 5));
            if (!h.width || !h.height) return Fail("JPEG", "size 0");
            sawFrame = true;
        } else if (marker == 0xDA && !sawFrame) {
            return Fail("JPEG", "scan before the frame header");
        }
        // After a scan header this lands on the compressed data, which the first loop skips up to
        // the next 0xFF.
        at += length;
    }
}

}  // namespace

PictureHeader ReadPictureHeader(std::string_view f) {
    if (f.size() >= 8 && f.substr(0, 8) == std::string_view("\x89PNG\r\n\x1A\n", 8)) return ReadPng(f);
    // The third byte already belongs to the next marker; ReadJpeg starts at offset 2 and reads it
    // again.
    if (f.size() >= 3 && f.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return ReadJpeg(f);
    return Fail("", "neither a PNG nor a JPEG file");
}

}  // namespace fkdoctor
