// The film grain: 256 x 256 noise bytes, the same value written into every byte of the 32-bit
// raster's pixel (alpha included) and into the 8-bit raster's pixel, in row order.
#pragma once
#include <cstdint>

namespace skyshade {

constexpr int kGrainSize = 256;

using NoiseSource = int (*)();

// Either raster may be null (its lock failed): the other is still filled from the same noise.
void FillGrain(std::uint8_t* pixels32, std::uint8_t* pixels8, NoiseSource noise);

}  // namespace skyshade
