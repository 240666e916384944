#include "ipl_numbers.h"

#include <charconv>
#include <cmath>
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
    if (ec == std::errc::result_out_of_range && ptr != end) {
        return std::errc::invalid_argument;
    }
    return ec;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    // 309 integer digits at most for a double, plus sign, point and decimals.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed,
                                decimals);
    out.append(buffer, result.ptr);
}

void AppendUnsigned(std::string& out, std::int32_t pattern) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<std::uint32_t>(pattern));
    out.append(buffer, result.ptr);
}

void AppendUnsignedOrMinusOne(std::string& out, std::int32_t pattern) {
    if (pattern == -1) {
        out += "-1";
        return;
    }
    AppendUnsigned(out, pattern);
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
    const SignedText parts = SplitSign(text);
    if (ParseSpecial(parts, value)) {
        return true;
    }
    float magnitude = 0;
    const std::errc ec = ParseDecimal(parts.digits, magnitude);
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest float the nearest float32 is zero; above the largest, refuse.
        double wide = 0;
        if (ParseDecimal(parts.digits, wide) != std::errc() || wide >= 1.0) {
            return false;
        }
        magnitude = 0.0f;
    } else if (ec != std::errc()) {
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
