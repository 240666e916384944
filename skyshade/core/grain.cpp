/*
 * Draws one noise value per pixel, even if a raster is null, and writes its low byte into rasters
 * addressed without row padding.
 */
#include "grain.h"

namespace skyshade {

void FillGrain(std::uint8_t* pixels32, std::uint8_t* pixels8, NoiseSource noise) {
    for (int i = 0; i < kGrainSize * kGrainSize; ++i) {
        const auto x = static_cast<std::uint8_t>(noise() & 0xFF);
        if (pixels32) {
            for (int c = 0; c < 4; ++c) pixels32[4 * i + c] = x;
        }
        if (pixels8) pixels8[i] = x;
    }
}

}  // namespace skyshade
