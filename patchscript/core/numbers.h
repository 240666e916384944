// How patch-script fields are read as numbers.
#pragma once
#include <cstdint>
#include <string_view>

namespace patchscript {

// Signed 32-bit integer with an automatic base: optional leading blanks and sign, then "0x"/"0X"
// for hexadecimal, a leading "0" for octal, decimal otherwise. Reading stops at the first
// character that does not fit; no digits read as 0; values beyond the range saturate.
std::int32_t ReadInteger(std::string_view field);

// Nearest 32-bit float to the decimal number at the start of `field` (sign, digits, "." fraction,
// exponent); 0 when there is none.
float ReadFloat(std::string_view field);

// Low 8 bits taken as a signed byte: how SIZE and padding fields are meant.
inline int SignedByte(std::int32_t value) { return static_cast<std::int8_t>(value & 0xFF); }

// Bytes a value needs: 1, 2, 3 or 4 for non-negative values, 4 for negative ones.
int AutomaticSize(std::int32_t value);

}  // namespace patchscript
