#include "ipl_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace iplconv {
namespace {

struct SignedText {
    bool negative = false;
    std::string_view digits;
};

SignedText SplitSign(std::string_view text) {
    SignedText result{false, text};
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        result.negative = text.front() == '-';
        result.digits.remove_prefix(1);
    }
    return result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char* Copy(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// For a decimal text that from_chars found out of range: whether its magnitude is below one
// (an underflow, which reads as zero) rather than above the range. The text is known to be
// digits, an optional point and an optional exponent.
bool IsBelowOne(std::string_view digits) {
    const std::size_t e = digits.find_first_of("eE");
    const std::string_view mantissa = digits.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view text = digits.substr(e + 1);
        const bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
        for (char c : text) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    // Decimal place of the first non-zero digit: 0 for units, -1 for tenths.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return true;
    const long long place = first < point ? static_cast<long long>(point - first) - 1
                                          : static_cast<long long>(point) - static_cast<long long>(first);
    return place + exponent < 0;
}

template <typename Float>
bool ParseSpecial(const SignedText& text, Float& value) {
    if (text.digits == "nan") {
        value = std::numeric_limits<Float>::quiet_NaN();
        return true;
    }
    if (text.digits == "inf") {
        value = text.negative ? -std::numeric_limits<Float>::infinity()
                              : std::numeric_limits<Float>::infinity();
        return true;
    }
    return false;
}

// from_chars alone would also take words such as "infinity"; a decimal number starts with a
// digit or '.'.
template <typename Float>
std::errc ParseDecimal(std::string_view digits, Float& value) {
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.')) {
        return std::errc::invalid_argument;
    }
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    if (ec == std::errc() && ptr != end) {
        return std::errc::invalid_argument;
    }
    if (ec == std::errc::result_out_of_range) {
        if (ptr != end) return std::errc::invalid_argument;
        if (IsBelowOne(digits)) {
            value = 0;
            return std::errc();
        }
    }
    return ec;
}

}  // namespace

char* WriteFixed(char* out, double value, int decimals) {
    if (std::isnan(value)) return Copy(out, "nan");
    if (std::isinf(value)) return Copy(out, value < 0 ? "-inf" : "inf");
    return std::to_chars(out, out + kMaxFixedText, value, std::chars_format::fixed, decimals).ptr;
}

char* WriteUnsigned(char* out, std::int32_t pattern) {
    return std::to_chars(out, out + kMaxIntText, static_cast<std::uint32_t>(pattern)).ptr;
}

char* WriteUnsignedOrMinusOne(char* out, std::int32_t pattern) {
    return pattern == -1 ? Copy(out, "-1") : WriteUnsigned(out, pattern);
}

bool ParseIplInt32(std::string_view text, std::int32_t& value) {
    const SignedText parts = SplitSign(text);
    if (parts.digits.empty()) {
        return false;
    }
    // Capped just above the largest magnitude so long inputs cannot wrap.
    constexpr std::uint64_t kCap = 4294967296ull;
    std::uint64_t magnitude = 0;
    for (char c : parts.digits) {
        if (!IsDigit(c)) {
            return false;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > kCap) {
            magnitude = kCap;
        }
    }
    if (parts.negative ? magnitude > 2147483648ull : magnitude > 4294967295ull) {
        return false;
    }
    const std::uint64_t pattern = parts.negative ? (kCap - magnitude) & 0xFFFFFFFFull : magnitude;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
    return true;
}

bool ParseIplFloat(std::string_view text, float& value) {
    // Most fields are plain numbers, which from_chars reads with their '-' exactly as the general
    // path below reads sign and magnitude apart.
    const std::size_t digit = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() > digit && IsDigit(text[digit])) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
        if (ec == std::errc() && ptr == end) return true;
    }
    const SignedText parts = SplitSign(text);
    if (ParseSpecial(parts, value)) {
        return true;
    }
    float magnitude = 0;
    if (ParseDecimal(parts.digits, magnitude) != std::errc()) {
        return false;
    }
    value = parts.negative ? -magnitude : magnitude;
    return true;
}

bool ParseIplDouble(std::string_view text, double& value) {
    const SignedText parts = SplitSign(text);
    if (ParseSpecial(parts, value)) {
        return true;
    }
    double magnitude = 0;
    if (ParseDecimal(parts.digits, magnitude) != std::errc()) {
        return false;
    }
    value = parts.negative ? -magnitude : magnitude;
    return true;
}

bool NarrowToFloat(double value, float& narrowed) {
    // Half an ulp above FLT_MAX: from here on round-to-nearest would give infinity.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (std::isfinite(value) && std::fabs(value) >= kFloatOverflow) {
        return false;
    }
    narrowed = static_cast<float>(value);
    return true;
}

}  // namespace iplconv
