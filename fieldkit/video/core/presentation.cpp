/*
 * Works out where the picture goes and how dark it is, without touching the device; a rectangle
 * and a colour become four vertices in BuildQuad.
 */
#include "presentation.h"

namespace mod_kirovideo::core {

QuadRect FitPicture(float viewportWidth, float viewportHeight, std::uint32_t texWidth, std::uint32_t texHeight) {
    const float aspect = static_cast<float>(texWidth) / static_cast<float>(texHeight);
    float width = viewportWidth;
    float height = viewportWidth / aspect;
    // A viewport wider than the picture gets bars at the sides: 640x480 in 1920x1080 becomes
    // 1440x1080 with x0 = 240 - 0.5 = 239.5.
    if (viewportWidth / viewportHeight > aspect) {
        width = aspect * viewportHeight;
        height = viewportHeight;
    }
    const float x0 = (viewportWidth - width) * 0.5f - 0.5f;
    const float y0 = (viewportHeight - height) * 0.5f - 0.5f;
    return {x0, y0, x0 + width, y0 + height};
}

QuadRect FullViewport(float viewportWidth, float viewportHeight) {
    return {-0.5f, -0.5f, viewportWidth - 0.5f, viewportHeight - 0.5f};
}

float FadeInAlpha(double elapsedSeconds) {
    const double a = elapsedSeconds / kFadeInSeconds;
    // Negated so that NaN also ends up here as 0.
    if (!(a > 0.0)) return 0.0f;
    return a >= 1.0 ? 1.0f : static_cast<float>(a);
}

float FadeOutAlpha(int step) {
    if (step <= 0) return 1.0f;
    // Returns exactly 0 instead of relying on how 1 - 0.1 * 10 rounds in floats.
    if (step >= kFadeOutSteps - 1) return 0.0f;
    return 1.0f - 0.1f * static_cast<float>(step);
}

std::uint32_t FadeColor(float alpha) {
    if (!(alpha > 0.0f)) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    const std::uint32_t grey = static_cast<std::uint32_t>(alpha * 255.0f);
    // The multiplication copies the grey into red, green and blue: alpha 0.5 gives 127, hence
    // 0xFF7F7F7F.
    return 0xFF000000u | grey * 0x010101u;
}

void BuildQuad(const QuadRect& r, std::uint32_t color, QuadVertex out[4]) {
    out[0] = {r.x0, r.y0, 0.0f, 1.0f, color, 0.0f, 0.0f};
    out[1] = {r.x1, r.y0, 0.0f, 1.0f, color, 1.0f, 0.0f};
    out[2] = {r.x0, r.y1, 0.0f, 1.0f, color, 0.0f, 1.0f};
    out[3] = {r.x1, r.y1, 0.0f, 1.0f, color, 1.0f, 1.0f};
}

}  // namespace mod_kirovideo::core
