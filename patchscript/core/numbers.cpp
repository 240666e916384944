/*
 * Turns script fields into numbers without reporting errors: unusable text yields 0, out-of-range
 * integers clamp. Both readers take the longest usable prefix and ignore the rest, so "12abc"
 * reads as 12. They keep no state.
 */
#include "numbers.h"

#include "common/number_text.h"

namespace patchscript {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

constexpr std::uint64_t kMagnitudeCap = 0x100000000ull;  // anything above 2^31 saturates

}  // namespace

std::int32_t ReadInteger(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && IsBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int base = 10;
    if (i < field.size() && field[i] == '0') {
        // The prefix counts only with a hex digit behind it. "0x1F" gives 31, while "0xZ" falls to
        // octal, reads the 0 and stops at the x.
        const bool hexPrefix = i + 2 < field.size() && (field[i + 1] == 'x' || field[i + 1] == 'X') &&
                               DigitValue(field[i + 2]) < 16;
        if (hexPrefix) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    std::uint64_t magnitude = 0;
    for (; i < field.size() && DigitValue(field[i]) < base; ++i) {
        magnitude = magnitude * base + DigitValue(field[i]);
        // Clamping on each round keeps the next multiplication, by 16 at most, far inside 64 bits
        // however long the digit run is.
        if (magnitude > kMagnitudeCap) magnitude = kMagnitudeCap;
    }
    if (negative) {
        // 0x80000000 has no positive int32 counterpart to negate, so it is answered directly.
        return magnitude >= 0x80000000ull ? INT32_MIN : -static_cast<std::int32_t>(magnitude);
    }
    return magnitude > 0x7FFFFFFFull ? INT32_MAX : static_cast<std::int32_t>(magnitude);
}

float ReadFloat(std::string_view field) {
    std::size_t end = 0;
    // Blanks are not skipped here, unlike in ReadInteger: a field starting with one has no digits
    // and gives 0.
    if (end < field.size() && (field[end] == '+' || field[end] == '-')) ++end;
    std::size_t digits = 0;
    for (; end < field.size() && IsDigit(field[end]); ++end) ++digits;
    if (end < field.size() && field[end] == '.') {
        ++end;
        for (; end < field.size() && IsDigit(field[end]); ++end) ++digits;
    }
    if (digits == 0) return 0.0f;
    if (end < field.size() && (field[end] == 'e' || field[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < field.size() && (field[exponent] == '+' || field[exponent] == '-')) ++exponent;
        // An exponent without digits is left out: "1e+" is parsed as "1".
        if (exponent < field.size() && IsDigit(field[exponent])) {
            end = exponent;
            while (end < field.size() && IsDigit(field[end])) ++end;
        }
    }
    float value = 0.0f;
    fk::ParseFloat(field.data(), field.data() + end, value);
    return value;
}

int AutomaticSize(std::int32_t value) {
    // -1 takes 4 bytes, 255 takes 1, 256 takes 2 and 65536 takes 3.
    if (value < 0) return 4;
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    if (value <= 0xFFFFFF) return 3;
    return 4;
}

}  // namespace patchscript
