/*
 * Works out one frame's sky from the camera inputs alone, without touching host memory. PlanSky
 * places the corners through At, and passes the result of FloorBlend to BlendFloor to get the
 * floor colour.
 */
#include "sky_plan.h"

#include <cmath>
#include <cstring>

namespace skyshade {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kBandWidthOverView = 1.25f;

// Copying the bytes reinterprets them without breaking aliasing rules: 0x3F000000 becomes 0.5.
float ToFloat(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// All three offsets are multiples of the band distance, so a height offset of 0.5 lies 15 units
// above the camera.
Vec3 At(const Vec3& p, float dx, float dy, float heightOffset) {
    return {p.x + kBandDistance * dx, p.y + kBandDistance * dy, p.z + kBandDistance * heightOffset};
}

}  // namespace

float FloorBlend(float cameraHeight, std::uint32_t floorFactorBits) {
    // 0.0125 is 1/80, so a height of 65 gives 40 / 80 = 0.5.
    float f = (cameraHeight - 25.0f) * 0.0125f;
    if (!(f > 0.0f)) f = 0.0f;  // NaN heights blend nothing
    if (f > 1.0f) f = 1.0f;
    const float lower = ToFloat(floorFactorBits);
    if (std::isfinite(lower) && lower >= 0.0f && lower <= 1.0f && lower > f) f = lower;
    return f;
}

Rgb BlendFloor(Rgb from, Rgb toward, float f) {
    auto channel = [f](std::uint8_t c, std::uint8_t t) {
        // The difference is taken as int because it may be negative, and the cast drops the
        // fraction: 200 toward 101 at 0.5 adds -49 and gives 151. With f in [0, 1] the result
        // stays between the two channels.
        return static_cast<std::uint8_t>(c + static_cast<int>(f * float(int(t) - int(c))));
    };
    return {channel(from.r, toward.r), channel(from.g, toward.g), channel(from.b, toward.b)};
}

SkyPlan PlanSky(const SkyInputs& in) {
    // Half the angle is used: a 90 degree view gives t = 1 and w = 1.25.
    const float t = std::tan(in.fieldOfView * 0.5f * kDegreesToRadians);
    const float w = kBandWidthOverView * t;
    const Vec3& d = in.direction;
    // The direction turned a quarter to the right and scaled by w: facing (0, 1) gives (w, 0).
    const float sideX = w * d.y, sideY = -w * d.x;
    const Vec3& p = in.position;

    SkyPlan plan{};
    plan.frontTopLeft = At(p, d.x - sideX, d.y - sideY, kTopOffset);
    plan.frontTopRight = At(p, d.x + sideX, d.y + sideY, kTopOffset);
    plan.horizonLeft = At(p, d.x - sideX, d.y - sideY, 0.0f);
    plan.horizonRight = At(p, d.x + sideX, d.y + sideY, 0.0f);
    plan.lowLeft = At(p, d.x - sideX, d.y - sideY, kLowOffset);
    plan.lowRight = At(p, d.x + sideX, d.y + sideY, kLowOffset);
    plan.bottomLeft = At(p, d.x - sideX, d.y - sideY, kBottomOffset);
    plan.bottomRight = At(p, d.x + sideX, d.y + sideY, kBottomOffset);
    // Only the forward part is negated; the side vector keeps its sign, so left and right match
    // the front corners.
    plan.backTopLeft = At(p, -d.x - sideX, -d.y - sideY, kTopOffset);
    plan.backTopRight = At(p, -d.x + sideX, -d.y + sideY, kTopOffset);
    plan.backBottomLeft = At(p, -d.x - sideX, -d.y - sideY, kBottomOffset);
    plan.backBottomRight = At(p, -d.x + sideX, -d.y + sideY, kBottomOffset);

    plan.top = in.top;
    plan.bottom = in.bottom;
    plan.floor = BlendFloor(in.belowHorizon, in.bottom, FloorBlend(p.z, in.floorFactorBits));

    // A 1024 x 768 screen with aspect 4/3 and t = 1 gives u = 5 and v = 2.
    plan.u = float(in.screenWidth) * kBandWidthOverView / 256.0f;
    plan.v = in.aspectRatio / t * 0.5f * float(in.screenHeight) / 256.0f;
    return plan;
}

}  // namespace skyshade
