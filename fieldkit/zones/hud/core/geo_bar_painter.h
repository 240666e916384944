// The 160 x 160 image of a geometric bar style (3..8), kept between keys. What depends only on
// the outline (style, direction, border) is worked out once per outline: the pixels outside the
// fill, and the fill's pixels in order of their position along it. A new key repaints only the
// pixels its change can reach; every pixel equals a paint of the whole image.
#pragma once
#include <cstdint>

#include "bar_images.h"

namespace mod_zones {

class GeoBarPainter {
public:
    // Brings the image to `key`.
    void Paint(const GeoBarKey& key);
    const std::uint8_t* Pixels() const { return pixels_; }

private:
    // A pixel the fill can colour: its position along the fill, inner coverage and ring alpha.
    struct InnerPixel {
        float p, ci, ringA;
        std::uint8_t i, j;
    };
    void TraceOutline(const GeoBarKey& key);
    void PaintInner(const GeoBarKey& key, float from, float to);

    std::uint8_t pixels_[kGeoImageSide * kGeoImageSide * 4];
    InnerPixel inner_[kGeoImageSide * kGeoImageSide];
    int innerCount_ = 0;
    GeoBarKey key_{};
    bool painted_ = false;
};

}  // namespace mod_zones
