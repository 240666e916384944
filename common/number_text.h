// Floats in files read and written the same way whatever locale the process runs under: the
// decimal point is always '.', as in the "C" locale. The C library's readers and printf follow the
// process's locale, so under a German one "0.5" would read as 0 and 0.5 would be written "0,5".
#pragma once
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace fk {

namespace number_text_detail {

inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// "0x" followed by a hexadecimal digit, or by a point and one.
inline bool IsHexStart(const char* p, const char* last) {
    if (last - p < 3 || p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) return false;
    if (DigitValue(p[2]) < 16) return true;
    return p[2] == '.' && last - p >= 4 && DigitValue(p[3]) < 16;
}

// For a number out of the float range: whether its magnitude is below one (it underflows)
// rather than above (it overflows). Decides by the position of the first non-zero digit against
// the point, shifted by the exponent.
inline bool IsTiny(const char* p, const char* end, int base) {
    std::int64_t scale = 0;
    bool seenDigit = false;
    bool afterPoint = false;
    for (; p < end && *p != (base == 16 ? 'p' : 'e') && *p != (base == 16 ? 'P' : 'E'); ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (!seenDigit && *p == '0') {
            if (afterPoint) --scale;
        } else if (!seenDigit) {
            seenDigit = true;
            if (afterPoint) --scale;
        } else if (!afterPoint) {
            ++scale;
        }
    }
    std::int64_t exponent = 0;
    bool negative = false;
    if (p < end) ++p;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p < end; ++p) {
        if (exponent < 100000000) exponent = exponent * 10 + DigitValue(*p);
    }
    if (base == 16) scale *= 4;
    return scale + (negative ? -exponent : exponent) < 0;
}

// The unsigned number at [p, last); a value out of the float range becomes infinity or zero.
inline const char* ParseMagnitude(const char* p, const char* last, float& out) {
    if (IsHexStart(p, last)) {
        float v = 0;
        auto [end, ec] = std::from_chars(p + 2, last, v, std::chars_format::hex);
        if (end != p + 2) {
            if (ec == std::errc::result_out_of_range) {
                v = IsTiny(p + 2, end, 16) ? 0.0f : std::numeric_limits<float>::infinity();
            }
            out = v;
            return end;
        }
    }
    // Anything else, "0x" without hexadecimal digits included: the number 0 followed by an 'x'.
    float v = 0;
    auto [end, ec] = std::from_chars(p, last, v, std::chars_format::general);
    if (end == p) return p;
    if (ec == std::errc::result_out_of_range) {
        v = IsTiny(p, end, 10) ? 0.0f : std::numeric_limits<float>::infinity();
    }
    out = v;
    return end;
}

}  // namespace number_text_detail

// Reads a float at the start of [first, last) as strtof does in the "C" locale: leading blanks,
// an optional sign, then a decimal number, a hexadecimal one after "0x", "inf", "infinity" or
// "nan". A value beyond the float range becomes infinity, one too small for it zero. Returns the
// end of the number, or `first` (with `out` unchanged) when there is none.
inline const char* ParseFloat(const char* first, const char* last, float& out) {
    using namespace number_text_detail;
    const char* p = first;
    while (p < last && IsBlank(*p)) ++p;
    bool negative = false;
    if (p < last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == last || *p == '+' || *p == '-') return first;
    float magnitude = 0;
    const char* end = ParseMagnitude(p, last, magnitude);
    if (end == p) return first;
    out = negative ? -magnitude : magnitude;
    return end;
}

// Writes `value` with `decimals` digits after the point, as printf's "%.*f" in the "C" locale,
// and terminates it; an empty text when `size` is too small. Returns the length.
inline int FormatFixed(double value, int decimals, char* out, int size) {
    if (size <= 0) return 0;
    auto [end, ec] = std::to_chars(out, out + size - 1, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) end = out;
    *end = '\0';
    return static_cast<int>(end - out);
}

}  // namespace fk
