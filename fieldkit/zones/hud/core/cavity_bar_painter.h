// The 256 x 32 fill-area pattern of the custom-picture style (9), kept between keys. What depends
// only on the fill-area shape and the direction is worked out once per shape: the pixels the shape
// cuts away, and the others in order of their position along the fill. A new key repaints only the
// pixels its change can reach; every pixel equals a paint of the whole image.
#pragma once
#include <cstdint>

#include "bar_images.h"

namespace mod_zones {

class CavityBarPainter {
public:
    // Brings the image to `key`; `fill` is the picture pattern 5 samples.
    void Paint(const CavityBarKey& key, const FillPicture& fill);
    const std::uint8_t* Pixels() const { return pixels_; }

private:
    // A pixel inside the shape: its position along the fill and the shape's coverage.
    struct AreaPixel {
        float p, shapeCover;
        std::uint8_t col, row;
    };
    void TraceShape(const CavityBarKey& key);
    void PaintArea(const CavityBarKey& key, const FillPicture& fill, float from, float to);

    std::uint8_t pixels_[kCavityImageWidth * kCavityImageHeight * 4];
    AreaPixel area_[kCavityImageWidth * kCavityImageHeight];
    int areaCount_ = 0;
    CavityBarKey key_{};
    bool painted_ = false;
};

}  // namespace mod_zones
