// The 32-bit cells of the spawner's script buffers hold floats bit for bit.
#pragma once
#include <bit>
#include <cstdint>

namespace spawner_cells {

inline std::int32_t Cell(float v) { return std::bit_cast<std::int32_t>(v); }
inline float AsFloat(std::int32_t c) { return std::bit_cast<float>(c); }

}  // namespace spawner_cells
