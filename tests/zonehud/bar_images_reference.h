// Whole-image bar painting straight from the formulas, for comparison with the kept painters.
#pragma once
#include <cstdint>

#include "zones/hud/core/bar_images.h"

namespace mod_zones {

// Fills `out` (160 x 160 x 4) from the key.
void ReferenceGeoBarImage(const GeoBarKey& key, std::uint8_t* out);

// Fills `out` (256 x 32 x 4) with the fill-area pattern cut to the value and the shape.
void ReferenceCavityBarImage(const CavityBarKey& key, const FillPicture& fill, std::uint8_t* out);

}  // namespace mod_zones
