/*
 * Paints recorded triangle strips onto a canvas in software. Each strip is cut into triangles, and
 * each triangle blends its interpolated vertex colours over the pixels whose centres it covers.
 * The recorded blend state chooses between adding light and ordinary alpha blending.
 */
#include "hostsim/raster_im2d.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

constexpr int kDestBlendState = 11;
constexpr std::uintptr_t kBlendOne = 2;

struct Colour {
    float a, r, g, b;
};

Colour Unpack(std::uint32_t argb) {
    return {float(argb >> 24), float((argb >> 16) & 0xFF), float((argb >> 8) & 0xFF), float(argb & 0xFF)};
}

void PaintTriangle(Canvas& canvas, const host::rwengine::Im2DVertex* v[3], bool additive) {
    const float x0 = v[0]->x, y0 = v[0]->y, x1 = v[1]->x, y1 = v[1]->y, x2 = v[2]->x, y2 = v[2]->y;
    // Twice the signed area. Dividing by it below cancels the sign, so both windings, which
    // alternate along a strip, give positive weights inside. Triangles close to zero area are
    // dropped before that division.
    const float area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (std::fabs(area) < 1e-6f) return;
    const Colour c[3] = {Unpack(v[0]->color), Unpack(v[1]->color), Unpack(v[2]->color)};
    const int minX = std::max(0, int(std::floor(std::min({x0, x1, x2}))));
    const int maxX = std::min(canvas.width - 1, int(std::ceil(std::max({x0, x1, x2}))));
    const int minY = std::max(0, int(std::floor(std::min({y0, y1, y2}))));
    const int maxY = std::min(canvas.height - 1, int(std::ceil(std::max({y0, y1, y2}))));
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Each weight is one vertex's share of the pixel. For corners (0,0), (4,0), (0,4),
            // area is 16 and the centre (0.5,0.5) gets 0.75, 0.125 and 0.125. A negative weight
            // means the centre lies outside.
            const float w0 = ((x1 - px) * (y2 - py) - (x2 - px) * (y1 - py)) / area;
            const float w1 = ((x2 - px) * (y0 - py) - (x0 - px) * (y2 - py)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float a = (w0 * c[0].a + w1 * c[1].a + w2 * c[2].a) / 255.0f;
            const float src[3] = {w0 * c[0].r + w1 * c[1].r + w2 * c[2].r, w0 * c[0].g + w1 * c[1].g + w2 * c[2].g,
                                  w0 * c[0].b + w1 * c[1].b + w2 * c[2].b};
            std::uint8_t* dst = &canvas.rgba[(std::size_t(y) * canvas.width + x) * 4];
            for (int i = 0; i < 3; ++i) {
                // With 200 on the canvas, source 100 and alpha 0.5, additive gives 250 and
                // ordinary blending 150. The canvas alpha byte is left alone.
                const float out = additive ? dst[i] + src[i] * a : dst[i] * (1 - a) + src[i] * a;
                dst[i] = static_cast<std::uint8_t>(std::clamp(out, 0.0f, 255.0f));
            }
        }
    }
}

}  // namespace

void PaintIm2DPrimitive(Canvas& canvas, const Im2DPrimitive& primitive) {
    if (primitive.type != host::rwengine::kPrimTriangleStrip) return;
    auto state = primitive.states.find(kDestBlendState);
    const bool additive = state != primitive.states.end() && state->second == kBlendOne;
    // Every vertex from the third on closes a triangle with the two before it, so 4 vertices give
    // 2 triangles and fewer than 3 give none.
    for (std::size_t i = 2; i < primitive.vertices.size(); ++i) {
        const host::rwengine::Im2DVertex* tri[3] = {&primitive.vertices[i - 2], &primitive.vertices[i - 1],
                                                    &primitive.vertices[i]};
        PaintTriangle(canvas, tri, additive);
    }
}

}  // namespace hostsim
