/*
 * Turns one line of a patch script into the writes it stands for, each an address with its bytes.
 * ParseLine cuts the line into address, value and optional size at the blanks, then picks the kind
 * of write from characters found in the value. The helpers append to one output list, in the order
 * the writes are produced. Nothing is applied to any target here.
 */
#include "line.h"

#include <cstring>

#include "numbers.h"

namespace patchscript {

namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr std::uint8_t kNop = 0x90;
constexpr std::size_t kNone = std::string_view::npos;

// Text up to the next blank (or the end).
std::string_view FieldAt(std::string_view text) { return text.substr(0, text.find(kBlank)); }

// The views point into the parsed line and must not outlive it. `hasSize` tells a missing size
// from an empty one, as after a trailing blank.
struct Fields {
    std::string_view address;
    std::string_view value;
    std::string_view size;
    bool hasSize = false;
};

// Fields are cut at every single blank, so two blanks in a row make an empty field.
Fields SplitFields(std::string_view line) {
    Fields f;
    f.address = FieldAt(line);
    const std::size_t first = line.find(kBlank);
    if (first == kNone) return f;
    const std::string_view afterFirst = line.substr(first + 1);
    f.value = FieldAt(afterFirst);
    const std::size_t second = afterFirst.find(kBlank);
    if (second == kNone) return f;
    f.size = FieldAt(afterFirst.substr(second + 1));
    f.hasSize = true;
    return f;
}

bool Contains(std::string_view text, char c) { return text.find(c) != kNone; }

void Fill(std::vector<PatchWrite>& out, std::uint32_t address, std::uint8_t value, int count) {
    // A count of zero or less adds no write at all, which makes such sizes harmless for the
    // callers.
    if (count > 0) out.push_back({address, std::vector<std::uint8_t>(count, value)});
}

// Sizes 1, 2 and 4 store the low bytes little-endian; other positive sizes repeat the low byte.
void WriteInteger(std::vector<PatchWrite>& out, std::uint32_t address, std::int32_t value, int size) {
    // Unsigned, so that the shifts below bring in no sign bits.
    const auto bits = static_cast<std::uint32_t>(value);
    if (size == 1 || size == 2 || size == 4) {
        PatchWrite w{address, {}};
        // 0x12345678 with size 4 gives 78 56 34 12; with size 2 it gives 78 56.
        for (int i = 0; i < size; ++i) w.bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        out.push_back(std::move(w));
    } else {
        // 0x1234 with size 3 gives 34 34 34.
        Fill(out, address, static_cast<std::uint8_t>(bits), size);
    }
}

int SizeFor(const Fields& f, std::int32_t value) {
    return f.hasSize ? SignedByte(ReadInteger(f.size)) : AutomaticSize(value);
}

void ParseText(std::string_view line, std::uint32_t address, std::vector<PatchWrite>& out) {
    // Works on the whole line, because blanks inside the quotes would have cut the text into
    // fields. ParseLine has already seen a quote, so `open` is a valid position.
    const std::size_t open = line.find(kQuote);
    const std::size_t close = line.find(kQuote, open + 1);
    // Without a closing quote the text runs to the end of the line, and there is no padding.
    const std::string_view text =
        close == kNone ? line.substr(open + 1) : line.substr(open + 1, close - open - 1);
    PatchWrite w{address, std::vector<std::uint8_t>(text.begin(), text.end())};
    w.bytes.push_back(0);
    out.push_back(std::move(w));
    if (close == kNone) return;
    const std::string_view rest = line.substr(close + 1);
    const std::size_t blank = rest.find(kBlank);
    if (blank == kNone) return;
    const int padding = SignedByte(ReadInteger(FieldAt(rest.substr(blank + 1))));
    // The padding starts on the terminator, not after it. The text abc with padding 5 at address A
    // writes A to A+3, then zeros from A+3 to A+7, 8 bytes in all.
    Fill(out, address + static_cast<std::uint32_t>(text.size()), 0, padding);
}

void ParseList(const Fields& f, std::uint32_t address, std::vector<PatchWrite>& out) {
    std::string_view rest = f.value;
    for (std::uint32_t index = 0;; ++index) {
        const std::size_t comma = rest.find(',');
        const std::int32_t value = ReadInteger(rest.substr(0, comma));
        const int size = SizeFor(f, value);
        // With a given size of 2, three values land at A, A+2 and A+4.
        WriteInteger(out, address + static_cast<std::uint32_t>(size) * index, value, size);
        if (comma == kNone) break;
        rest = rest.substr(comma + 1);
    }
}

void ParseFloat(std::string_view value, std::uint32_t address, std::vector<PatchWrite>& out) {
    const float f = ReadFloat(value);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // A float takes four bytes and any size field is ignored: 1.0 has the bits 0x3F800000 and is
    // stored as 00 00 80 3F.
    WriteInteger(out, address, static_cast<std::int32_t>(bits), 4);
}

}  // namespace

std::vector<PatchWrite> ParseLine(std::string_view line) {
    std::vector<PatchWrite> out;
    // Only a # in the very first column makes a comment; after a leading blank the line is parsed.
    if (line.empty() || line.front() == '#') return out;
    const Fields f = SplitFields(line);
    const auto address = static_cast<std::uint32_t>(ReadInteger(f.address));
    // The order of these tests matters. Quoted text comes first because it may contain any of the
    // other characters, and a value with both a point and a comma is read as a float, not as a
    // list.
    if (Contains(f.value, kQuote)) {
        ParseText(line, address, out);
    } else if (Contains(f.value, 'L')) {
        // L writes zeros and P writes 0x90 bytes; the size field is the count, one if left out.
        Fill(out, address, 0x00, f.hasSize ? SignedByte(ReadInteger(f.size)) : 1);
    } else if (Contains(f.value, 'P')) {
        Fill(out, address, kNop, f.hasSize ? SignedByte(ReadInteger(f.size)) : 1);
    } else if (Contains(f.value, '.')) {
        ParseFloat(f.value, address, out);
    } else if (Contains(f.value, ',')) {
        ParseList(f, address, out);
    } else {
        const std::int32_t value = ReadInteger(f.value);
        WriteInteger(out, address, value, SizeFor(f, value));
    }
    return out;
}

}  // namespace patchscript
