/*
 * Reads a PE file held in memory, without loading it. ParsePe must succeed first: it fills the
 * image base and section table that ReadImageWord then uses to turn a run-time address into a file
 * offset. FileVersionText needs neither and searches the raw bytes. All offsets come from the
 * file, so reads go through bounds-checked helpers or an explicit size test.
 */
#include "pe_image.h"

#include <cstring>

namespace fkdoctor {

namespace {

bool Get16(std::string_view f, std::size_t at, std::uint16_t& v) {
    // Testing `at` first keeps the unsigned subtraction from wrapping; on failure v is left
    // unchanged.
    if (at > f.size() || f.size() - at < 2) return false;
    v = static_cast<std::uint16_t>(static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8);
    return true;
}

bool Get32(std::string_view f, std::size_t at, std::uint32_t& v) {
    std::uint16_t lo, hi;
    if (!Get16(f, at, lo) || !Get16(f, at + 2, hi)) return false;
    v = lo | static_cast<std::uint32_t>(hi) << 16;
    return true;
}

constexpr std::uint16_t kOptionalMagic32 = 0x10B;
constexpr std::size_t kSectionHeaderSize = 40;

}  // namespace

bool ParsePe(std::string_view f, PeImage& out, std::string& why) {
    out = PeImage{};
    std::uint32_t peOffset = 0;
    if (f.size() < 64 || f.substr(0, 2) != "MZ" || !Get32(f, 0x3C, peOffset)) {
        why = "no MZ header";
        return false;
    }
    if (peOffset > f.size() || f.size() - peOffset < 24 || f.substr(peOffset, 4) != std::string_view("PE\0\0", 4)) {
        why = "no PE header";
        return false;
    }
    const std::size_t fileHeader = peOffset + 4;
    std::uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    // The 24 bytes checked above cover the signature and the whole 20-byte file header, so these
    // four reads cannot fail.
    Get16(f, fileHeader, out.machine);
    Get16(f, fileHeader + 2, sectionCount);
    Get16(f, fileHeader + 16, optionalSize);
    Get16(f, fileHeader + 18, out.characteristics);
    const std::size_t optional = fileHeader + 20;
    if (optionalSize >= 32 && Get16(f, optional, magic) && magic == kOptionalMagic32) Get32(f, optional + 28, out.imageBase);
    // The section table starts where the declared optional header size ends, so that size counts
    // even when the magic is not the 32-bit one.
    const std::size_t table = optional + optionalSize;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t at = table + i * kSectionHeaderSize;
        if (at > f.size() || f.size() - at < kSectionHeaderSize) {
            why = "section table cut short";
            return false;
        }
        PeSection s;
        const std::string_view name = f.substr(at, 8);
        // A name of the full 8 characters has no NUL; find then gives npos and substr keeps all 8.
        s.name = std::string(name.substr(0, name.find('\0')));
        Get32(f, at + 8, s.virtualSize);
        Get32(f, at + 12, s.virtualAddress);
        Get32(f, at + 16, s.rawSize);
        Get32(f, at + 20, s.rawOffset);
        out.sections.push_back(s);
    }
    return true;
}

WordAt ReadImageWord(std::string_view f, const PeImage& image, std::uint32_t address, std::uint32_t& value) {
    if (address < image.imageBase) return WordAt::kOutsideSections;
    const std::uint64_t rva = address - image.imageBase;
    for (const PeSection& s : image.sections) {
        const std::uint32_t span = s.virtualSize ? s.virtualSize : s.rawSize;
        // The whole word must fit: a section at 0x1000 with span 0x200 covers 0x11FC but not
        // 0x11FD. The 64-bit sums cannot wrap.
        if (rva < s.virtualAddress || rva + 4 > std::uint64_t{s.virtualAddress} + span) continue;
        const std::uint64_t offset = rva - s.virtualAddress;
        // With rawSize 0x200 and virtualSize 0x1000, offset 0x1FE is inside the section, but its
        // word ends at 0x202, past the file's data.
        if (offset + 4 > s.rawSize) return WordAt::kNotInFile;
        const std::uint64_t at = std::uint64_t{s.rawOffset} + offset;
        if (at + 4 > f.size() || !Get32(f, static_cast<std::size_t>(at), value)) return WordAt::kNotInFile;
        return WordAt::kRead;
    }
    return WordAt::kOutsideSections;
}

std::string FileVersionText(std::string_view f) {
    // The version resource keeps "FileVersion" in UTF-16, then its value after up to two
    // characters of padding to a 32-bit boundary.
    static const char kKey[] = "F\0i\0l\0e\0V\0e\0r\0s\0i\0o\0n\0\0\0";
    // The explicit length keeps the embedded NULs, including the UTF-16 terminator, and drops only
    // the literal's own final one.
    const std::string_view key(kKey, sizeof kKey - 1);
    const std::size_t at = f.find(key);
    if (at == std::string_view::npos) return {};
    std::size_t pos = at + key.size();
    for (int pad = 0; pad < 2 && pos + 1 < f.size() && !f[pos] && !f[pos + 1]; ++pad) pos += 2;
    std::string text;
    for (; pos + 1 < f.size() && text.size() < 64; pos += 2) {
        const unsigned lo = static_cast<unsigned char>(f[pos]), hi = static_cast<unsigned char>(f[pos + 1]);
        if (!lo && !hi) break;
        // Characters outside printable ASCII become '?', so the result can be printed as it is.
        text += hi || lo < 0x20 || lo > 0x7E ? '?' : static_cast<char>(lo);
    }
    return text;
}

}  // namespace fkdoctor
