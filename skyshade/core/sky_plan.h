// The sky's geometry and colours for one frame: a band 30 units in front of the camera, 1.25
// times as wide as the view, from the time-of-day top colour through the bottom colour into the
// floor colour, plus a flat ceiling and floor; and the grain texture scale that puts one grain
// texel on one screen pixel.
#pragma once
#include <cstdint>

#include "common/geom.h"

namespace skyshade {

using fk::geom::Vec3;

struct Rgb {
    std::uint8_t r, g, b;
};

struct SkyInputs {
    Vec3 position;          // camera position
    Vec3 direction;         // horizontal forward direction, normalised, z = 0
    float fieldOfView;      // degrees
    Rgb top, bottom;        // time-of-day sky colours
    Rgb belowHorizon;       // colour under the horizon
    std::uint32_t floorFactorBits;  // host bytes taken as a float32: a lower bound for the blend
    std::int32_t screenWidth, screenHeight;
    float aspectRatio;
};

struct SkyPlan {
    // Corners (x, y) with the heights used for each.
    Vec3 frontTopLeft, frontTopRight;
    Vec3 horizonLeft, horizonRight;
    Vec3 lowLeft, lowRight;
    Vec3 bottomLeft, bottomRight;
    Vec3 backTopLeft, backTopRight;
    Vec3 backBottomLeft, backBottomRight;
    Rgb top, bottom, floor;
    float u, v;  // grain texture scale across and down the band
};

constexpr float kBandDistance = 30.0f;
constexpr float kTopOffset = 0.5f, kLowOffset = -0.1f, kBottomOffset = -0.3f;

SkyPlan PlanSky(const SkyInputs& in);

// The blend from the below-horizon colour to the bottom colour by camera height: 0 at 25 and
// below, 1 at 105 and above; raised to the host's floor factor only when that is a finite value
// within [0, 1].
float FloorBlend(float cameraHeight, std::uint32_t floorFactorBits);
// c + trunc(f * (toward - c)) per channel.
Rgb BlendFloor(Rgb from, Rgb toward, float f);

constexpr std::uint32_t PackColor(Rgb c) {
    return 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

}  // namespace skyshade
