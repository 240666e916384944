// What the render side draws over the game: the aspect-kept placement of the picture, the fade
// and the pre-transformed quad vertices.
#pragma once
#include <cstdint>

namespace mod_kirovideo::core {

struct QuadRect {
    float x0, y0, x1, y1;
};

// Pre-transformed vertex: x, y, z, 1/w, colour 0xAARRGGBB, u, v (vertex format 0x144).
struct QuadVertex {
    float x, y, z, rhw;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(QuadVertex) == 28, "quad vertices are 28 bytes");

constexpr std::uint32_t kQuadVertexFormat = 0x144;
constexpr std::uint32_t kCoverColor = 0xFF000000u;
constexpr float kFadeInSeconds = 0.35f;
constexpr int kFadeOutSteps = 11;  // 1.0, 0.9, ... 0.0
constexpr int kFadeOutStepMs = 20;

// The picture of texW x texH fitted into the viewport with its aspect kept, centred, shifted by
// half a pixel onto the pixel grid. Only for positive sizes.
QuadRect FitPicture(float viewportWidth, float viewportHeight, std::uint32_t texWidth, std::uint32_t texHeight);

// The whole viewport (the black cover).
QuadRect FullViewport(float viewportWidth, float viewportHeight);

// Opacity after `elapsedSeconds` of the clip: a linear 0.35 s fade-in.
float FadeInAlpha(double elapsedSeconds);
// Opacity at step 0 .. kFadeOutSteps - 1 of the fade-out.
float FadeOutAlpha(int step);

// Diffuse colour that darkens the picture by the fade: grey trunc(alpha * 255), opaque.
std::uint32_t FadeColor(float alpha);

// Triangle strip (x0,y0), (x1,y0), (x0,y1), (x1,y1) with texture corners (0,0) .. (1,1).
void BuildQuad(const QuadRect& rect, std::uint32_t color, QuadVertex out[4]);

}  // namespace mod_kirovideo::core
