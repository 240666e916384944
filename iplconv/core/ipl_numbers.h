// Number texts of the text IPL form, independent of the user's locale: '.' is always the decimal
// point and no thousands separators are written or accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace iplconv {

// Room WriteFixed needs for a value of magnitude below 1e41 (a float, also times -100): sign, 41
// integer digits, point and up to 8 decimals.
inline constexpr std::size_t kMaxFixedText = 52;
// Room WriteUnsigned and WriteUnsignedOrMinusOne need.
inline constexpr std::size_t kMaxIntText = 10;

// Fixed-point: the value rounded exactly to `decimals` places, leading '-' for negatives, no
// exponent, no padding. Non-finite values are written "nan", "inf" and "-inf". Returns the end of
// the text.
char* WriteFixed(char* out, double value, int decimals);

// The 32-bit pattern read as 0 ... 4294967295.
char* WriteUnsigned(char* out, std::int32_t pattern);

// As WriteUnsigned, except that the all-ones pattern is written "-1".
char* WriteUnsignedOrMinusOne(char* out, std::int32_t pattern);

// An optionally signed decimal integer from -2147483648 to 4294967295; stores the 32-bit pattern,
// so both "-1" and "4294967295" give 0xFFFFFFFF.
bool ParseIplInt32(std::string_view text, std::int32_t& value);

// An optionally signed decimal number with optional E/e exponent, or "nan"/"inf" with optional
// sign; gives the nearest float32. A magnitude beyond the float range is rejected; one too small
// for it reads as zero.
bool ParseIplFloat(std::string_view text, float& value);

// The same syntax, as the nearest double (beyond the double range rejected, below it zero).
bool ParseIplDouble(std::string_view text, double& value);

// The nearest float32 of `value`; false when a finite value lies beyond the float range.
bool NarrowToFloat(double value, float& narrowed);

}  // namespace iplconv
