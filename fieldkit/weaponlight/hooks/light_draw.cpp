// HUD-time drawing: the dark layer with its hole, the light disc and the beam, in screen space.
#include <cmath>

#include "common/host/rwengine.h"
#include "common/host/screen.h"
#include "common/probes.h"
#include "weaponlight/core/light_math.h"
#include "weaponlight/hooks/light_frame.h"

namespace mod_weaponlight {

namespace {

using host::rwengine::Im2DVertex;

constexpr int kRingSegments = 36;
constexpr int kSavedStates[] = {1, 6, 8, 7, 10, 11, 12, 14, 20};
// Values for kSavedStates, matched by index, so both lists must keep the same length and order.
// Entries 4 and 5 set the blend pair to 5 and 6 for the dark layer.
constexpr std::uintptr_t kDrawStates[] = {0, 0, 0, 2, 5, 6, 1, 0, 1};
constexpr int kSrcBlend = 10, kDestBlend = 11;

// Host entry points and the near depth, read afresh for each pass and handed to the helpers below.
struct Engine {
    float z;
    host::rwengine::SetRenderStateFn set;
    host::rwengine::GetRenderStateFn get;
    host::rwengine::Im2DRenderPrimitiveFn draw;
};

std::uint32_t Argb(int a, int r, int g, int b) {
    // Alpha is made unsigned before the shift, since 128 or more moved up 24 bits would not fit a
    // signed int.
    return (static_cast<std::uint32_t>(a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

Im2DVertex Vertex(const Engine& e, float x, float y, std::uint32_t color) { return {x, y, e.z, 1.0f, color, 0, 0}; }

void DrawRingStrip(const Engine& e, float x, float y, float rIn, float rOut, std::uint32_t colorIn, std::uint32_t colorOut) {
    Im2DVertex v[2 * (kRingSegments + 1)];
    // Runs one step past the last segment, back to the first angle, to close the ring: 37 pairs,
    // 74 vertices. With rIn 0 the ring becomes a filled disc.
    for (int i = 0; i <= kRingSegments; ++i) {
        const float angle = i * 6.2831853f / kRingSegments;
        const float c = std::cos(angle), s = std::sin(angle);
        v[2 * i] = Vertex(e, x + rOut * c, y + rOut * s, colorOut);
        v[2 * i + 1] = Vertex(e, x + rIn * c, y + rIn * s, colorIn);
    }
    e.draw(host::rwengine::kPrimTriangleStrip, v, 2 * (kRingSegments + 1));
}

// Corners go in strip order: 0 and 1 form one edge, 2 and 3 the opposite one, each pair listed
// from the same side. Going round the outline instead would fold the quad.
void DrawQuad(const Engine& e, const float (*corners)[2], const std::uint32_t* colors) {
    Im2DVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex(e, corners[i][0], corners[i][1], colors[i]);
    e.draw(host::rwengine::kPrimTriangleStrip, v, 4);
}

void DrawDarkLayer(const Engine& e, float width, float height) {
    const int a = g_frame.darkAlpha;
    const int r = g_frame.darkRgb[0], g = g_frame.darkRgb[1], b = g_frame.darkRgb[2];
    if (!g_frame.spotOn) {
        const float corners[4][2] = {{0, 0}, {width, 0}, {0, height}, {width, height}};
        const std::uint32_t c = Argb(a, r, g, b);
        const std::uint32_t colors[4] = {c, c, c, c};
        DrawQuad(e, corners, colors);
        return;
    }
    const float x = g_frame.spotX, y = g_frame.spotY;
    const core::RingRadii radii = core::DarkRingRadii(g_frame.spotRadius, g_frame.darkOutdoor);
    const core::RingAlphas alphas = core::DarkRingAlphas(a, g_frame.glare);
    const float mx = std::fmax(x, width - x), my = std::fmax(y, height - y);
    // The outer ring must cover the whole screen, so it reaches past the farthest corner. With the
    // spot at the centre of 1920 x 1080 that corner is 1101 away and far is 1357. The second term
    // keeps far outside r3 when the spot is large.
    const float far = std::fmax(std::sqrt(mx * mx + my * my) + 256, radii.r3 + 64);
    // From the centre outwards the alphas run a0, a2, a1, a, not in the order of their numbers.
    // Neighbouring rings share the alpha at their border, so no step shows. Indoors without glare
    // they are 0, 14, 145, 236.
    DrawRingStrip(e, x, y, 0, radii.r1, Argb(alphas.a0, r, g, b), Argb(alphas.a2, r, g, b));
    DrawRingStrip(e, x, y, radii.r1, radii.r2, Argb(alphas.a2, r, g, b), Argb(alphas.a1, r, g, b));
    DrawRingStrip(e, x, y, radii.r2, radii.r3, Argb(alphas.a1, r, g, b), Argb(alphas.a, r, g, b));
    DrawRingStrip(e, x, y, radii.r3, far, Argb(alphas.a, r, g, b), Argb(alphas.a, r, g, b));
}

void DrawLight(const Engine& e) {
    // Changes the blend pair for the disc and for the beam drawn after it, so the dark layer must
    // come first. The caller's final loop puts both states back.
    e.set(kSrcBlend, 5);
    e.set(kDestBlend, 2);
    const float R = g_frame.spotRadius, x = g_frame.spotX, y = g_frame.spotY;
    // Alpha 26 in the dark, or 34 for glare; without darkness 0.45 * 26 gives 11.
    const float brightness = g_frame.darkOn ? 1.0f : 0.45f;
    const int alpha = static_cast<int>(brightness * (g_frame.glare ? 34 : 26));
    DrawRingStrip(e, x, y, 0, 0.58f * R, Argb(alpha, 255, 246, 224), Argb(0, 255, 240, 205));
    if (!g_frame.glare && g_frame.darkOn) {
        // Two rings form a faint rim that rises to alpha 14 at 0.92 R and fades out again by 1.06
        // R.
        DrawRingStrip(e, x, y, 0.78f * R, 0.92f * R, Argb(0, 220, 235, 255), Argb(14, 215, 232, 255));
        DrawRingStrip(e, x, y, 0.92f * R, 1.06f * R, Argb(14, 215, 232, 255), Argb(0, 215, 232, 255));
    }
}

void DrawBeam(const Engine& e, float width) {
    const float dx = g_frame.spotX - g_frame.lampX, dy = g_frame.spotY - g_frame.lampY;
    const float l = std::sqrt(dx * dx + dy * dy);
    // Skips a beam too short or too long to look right, such as one over 1440 pixels on a 1920
    // wide screen. It also keeps the division below away from zero.
    if (!(l > 18 && l < 0.75f * width)) return;
    const float nx = -dy / l, ny = dx / l;
    const float wide = 0.55f * g_frame.spotRadius;
    // Starts 8 pixels wide at the lamp and ends 1.1 spot radii wide, fading from alpha 16 to 0.
    const float corners[4][2] = {{g_frame.lampX + 4 * nx, g_frame.lampY + 4 * ny},
                                 {g_frame.lampX - 4 * nx, g_frame.lampY - 4 * ny},
                                 {g_frame.spotX + wide * nx, g_frame.spotY + wide * ny},
                                 {g_frame.spotX - wide * nx, g_frame.spotY - wide * ny}};
    const std::uint32_t lampColor = Argb(16, 255, 248, 230), spotColor = Argb(0, 255, 248, 230);
    const std::uint32_t colors[4] = {lampColor, lampColor, spotColor, spotColor};
    DrawQuad(e, corners, colors);
}

}  // namespace

void RenderDarknessAndFlashlight2D() {
    if (!g_frame.darkOn && !g_frame.spotOn) return;
    void* instance = host::rwengine::Instance();
    if (!fk::IsPlausiblePtr(instance)) return;
    Engine e{};
    e.set = host::Field<host::rwengine::SetRenderStateFn>(instance, host::rwengine::kSetRenderState);
    e.get = host::Field<host::rwengine::GetRenderStateFn>(instance, host::rwengine::kGetRenderState);
    e.draw = host::Field<host::rwengine::Im2DRenderPrimitiveFn>(instance, host::rwengine::kIm2DRenderPrimitive);
    if (!e.set || !e.get || !e.draw) return;
    const float width = static_cast<float>(host::screen::Width());
    const float height = static_cast<float>(host::screen::Height());
    if (width < 100 || height < 100) return;
    e.z = host::Field<float>(instance, host::rwengine::kNearScreenZ);

    constexpr int kCount = sizeof kSavedStates / sizeof kSavedStates[0];
    std::uintptr_t saved[kCount] = {};
    // Reads all the states before the next loop changes one; the returns above happen before
    // anything was changed.
    for (int i = 0; i < kCount; ++i) e.get(kSavedStates[i], &saved[i]);
    for (int i = 0; i < kCount; ++i) e.set(kSavedStates[i], kDrawStates[i]);

    if (g_frame.darkOn && g_frame.darkAlpha != 0) DrawDarkLayer(e, width, height);
    // While aiming, the disc shows even without darkness; the beam below needs both.
    if (g_frame.spotOn && (g_frame.darkOn || g_frame.aimMode)) DrawLight(e);
    if (g_frame.aimMode && g_frame.darkOn && g_frame.lampOnScreen) DrawBeam(e, width);

    for (int i = 0; i < kCount; ++i) e.set(kSavedStates[i], saved[i]);
}

}  // namespace mod_weaponlight
