// Drawing the screen tint and the failure banner with the host's 2D and text routines.
#pragma once

#include "zones/core/zone_frame.h"

namespace mod_zones {

void DrawTint(const TintDraw& tint);
void DrawBanner(const BannerDraw& banner);

}  // namespace mod_zones
