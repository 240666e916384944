/*
 * Derives the whole scale record from the screen size alone. One branch fits the layout by height
 * for screens at least as wide as tall, the other by width for the rest; the pixel sizes and the
 * FOV factor are then computed from the result. Both sizes must be positive, because they end up
 * as divisors.
 */
#include "horplus_scale.h"

#include <cmath>

namespace wideview {

namespace {

// The host layout's constants, held as the floats the host uses.
constexpr float kLayoutAspect = 1.4285714f;   // 640 / 448
constexpr float kInvLayoutWidth = 0.0015625f;  // 1 / 640
constexpr float kInvLayoutHeight = 0.0022321429f;  // 1 / 448
constexpr float kPi = 3.1415927f;
constexpr float kHalfHorizontalFov43 = 0.61086529f;  // 35 degrees in radians
constexpr float kFourThirds = 1.3333334f;
constexpr float kInvDesignFov = 0.014285714f;  // 1 / 70

}  // namespace

float AspectOf(std::int32_t width, std::int32_t height) {
    return static_cast<float>(width) / static_cast<float>(height);
}

// Half the horizontal view is 35 degrees: tan 35 is about 0.7002, divided by 4/3 it is 0.5252,
// whose arctangent is 27.7 degrees, so the full vertical view is about 55.4.
float BaseVerticalFov() {
    const double pi = kPi;
    const double v = 2.0 * std::atan(std::tan(static_cast<double>(kHalfHorizontalFov43)) /
                                     static_cast<double>(kFourThirds)) * 180.0 / pi;
    return static_cast<float>(v);
}

// The tangent grows with the aspect, not the angle. At 16:9 the half view has tangent 0.5252 x
// 1.7778 = 0.9336, the full view is about 86.1 degrees, and the factor is 86.1 / 70 = 1.23.
float FovScaleFor(float aspect) {
    static const float baseVerticalFov = BaseVerticalFov();
    const float halfVertical = baseVerticalFov * 0.5f * kPi / 180.0f;
    const double pi = kPi;
    const double hfov = 2.0 * std::atan(std::tan(static_cast<double>(halfVertical)) *
                                        static_cast<double>(aspect)) * 180.0 / pi;
    return static_cast<float>(hfov * static_cast<double>(kInvDesignFov));
}

HorPlusScale ComputeHorPlusScale(std::int32_t width, std::int32_t height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float a = w / h;
    HorPlusScale r{};
    if (a >= 1.0f) {
        // s is the share of the width the layout covers. 1920 x 1080 gives 0.8036, so a unit is
        // 2.41 pixels both ways. Below 10:7 s exceeds 1 and marginX and gapX turn negative: 640 x
        // 480 gives 1.071.
        const float s = (1.0f / a) * kLayoutAspect;
        r.scaleX = s * kInvLayoutWidth;
        r.scaleY = kInvLayoutHeight;
        r.marginX = (1.0f - s) * kInvLayoutWidth;
        r.farMarginX = (2.0f - s) * kInvLayoutWidth;
        r.marginY = 0.0f;
        r.farFactorY = 1.0f;
        r.gapX = 1.0f - s;
        r.fracY = 1.0f;
        r.invAspectX = 1.0f / a;
        r.aspectY = 1.0f;
    } else {
        const float t = a / kLayoutAspect;
        r.scaleX = kInvLayoutWidth;
        r.scaleY = t * kInvLayoutHeight;
        r.marginX = 0.0f;
        r.farMarginX = kInvLayoutWidth;
        r.marginY = (1.0f - t) * kInvLayoutHeight;
        r.farFactorY = 2.0f - t;
        r.gapX = 0.0f;
        r.fracY = t;
        r.invAspectX = 1.0f;
        r.aspectY = a;
    }
    r.pixelsPerUnitX = w * r.scaleX;
    r.pixelsPerUnitY = h * r.scaleY;
    r.unitsPerPixel = 1.0f / r.pixelsPerUnitY;
    r.fovScale = FovScaleFor(a);
    return r;
}

HorPlusScale InitialHorPlusScale() {
    HorPlusScale r = ComputeHorPlusScale(640, 480);
    // The computed factor can miss 1 by rounding; setting it leaves FOVs exactly unscaled.
    r.fovScale = 1.0f;
    return r;
}

}  // namespace wideview
