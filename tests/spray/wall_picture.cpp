/*
 * Paints the recorded 3D draws into a canvas of one plain colour. Index triples are projected
 * through the host camera, filled with interpolated colour and texture, and blended over what the
 * canvas already holds. No depth is compared, so the recorded order of the draws decides what lies
 * on top.
 */
#include "wall_picture.h"

#include <algorithm>
#include <cmath>

#include "common/host/camera.h"
#include "hostsim/im3d.h"
#include "hostsim/rwtextures.h"
#include "hostsim/spray.h"

namespace spray_test {

namespace {

struct ScreenVertex {
    float x, y;
    float u, v;
    float rgba[4];
};

using fk::geom::Dot;

// Fails for a point behind the camera or less than 0.05 in front of it, which also keeps the
// divisions by depth away from zero; out is then left unset.
bool Project(const host::RwIm3DVertex& in, int width, int height, ScreenVertex& out) {
    const host::RwV3d c = host::camera::Position();
    const host::RwV3d d{in.position.x - c.x, in.position.y - c.y, in.position.z - c.z};
    const float depth = Dot(d, host::camera::Forward());
    if (depth < 0.05f) return false;
    // Half of a 70 degree horizontal view: a width of 640 gives 320 / tan(35 degrees), about 457
    // pixels. The vertical axis uses the same focal length, so both axes share one scale.
    const float focal = width / 2.0f / std::tan(35.0f * 3.14159265f / 180.0f);
    out.x = width / 2.0f + Dot(d, host::camera::Right()) / depth * focal;
    out.y = height / 2.0f - Dot(d, host::camera::Up()) / depth * focal;
    out.u = in.u;
    out.v = in.v;
    // The colour is packed as ARGB: shifts of 16, 8 and 0 yield red, green and blue.
    for (int k = 0; k < 3; ++k) out.rgba[k] = float((in.color >> (16 - 8 * k)) & 0xFF);
    out.rgba[3] = float(in.color >> 24);
    return true;
}

void Blend(hostsim::Canvas& canvas, int x, int y, const float rgba[4]) {
    std::uint8_t* p = &canvas.rgba[(std::size_t(y) * canvas.width + x) * 4];
    const float a = rgba[3] / 255.0f;
    for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(std::clamp(rgba[k] * a + p[k] * (1 - a), 0.0f, 255.0f));
}

void PaintTriangle(hostsim::Canvas& canvas, const ScreenVertex (&t)[3], const hostsim::TexturePixels* texture) {
    // The area is signed, and dividing by it makes the weights of inside points positive for
    // either winding.
    const float area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, int(std::floor(std::min({t[0].x, t[1].x, t[2].x}))));
    const int x1 = std::min(canvas.width - 1, int(std::ceil(std::max({t[0].x, t[1].x, t[2].x}))));
    const int y0 = std::max(0, int(std::floor(std::min({t[0].y, t[1].y, t[2].y}))));
    const int y1 = std::min(canvas.height - 1, int(std::ceil(std::max({t[0].y, t[1].y, t[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = ((t[1].x - px) * (t[2].y - py) - (t[2].x - px) * (t[1].y - py)) / area;
            const float w1 = ((t[2].x - px) * (t[0].y - py) - (t[0].x - px) * (t[2].y - py)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float rgba[4];
            for (int k = 0; k < 4; ++k) rgba[k] = t[0].rgba[k] * w0 + t[1].rgba[k] * w1 + t[2].rgba[k] * w2;
            if (texture && texture->bgra) {
                const float u = t[0].u * w0 + t[1].u * w1 + t[2].u * w2;
                const float v = t[0].v * w0 + t[1].v * w1 + t[2].v * w2;
                // A coordinate of 1.0 would land one texel past the edge, so it is clamped to the
                // last one.
                const int tx = std::clamp(int(u * texture->width), 0, texture->width - 1);
                const int ty = std::clamp(int(v * texture->height), 0, texture->height - 1);
                const std::uint8_t* s = texture->bgra + std::size_t(ty) * texture->stride + std::size_t(tx) * 4;
                rgba[0] *= s[2] / 255.0f;
                rgba[1] *= s[1] / 255.0f;
                rgba[2] *= s[0] / 255.0f;
                rgba[3] *= s[3] / 255.0f;
            }
            Blend(canvas, x, y, rgba);
        }
    }
}

}  // namespace

hostsim::Canvas PaintRecordedDecals(int width, int height, std::uint32_t wallRgba) {
    hostsim::Canvas canvas = hostsim::MakeCanvas(width, height, wallRgba);
    std::size_t nextBinding = 0;
    for (const hostsim::Im3DDraw& d : hostsim::Im3DRec().draws) {
        hostsim::TexturePixels pixels;
        // Only textured draws consume a binding, so the n-th textured draw gets the n-th recorded
        // texture.
        if (d.textureBound && nextBinding < hostsim::StageRec().bound.size())
            pixels = hostsim::PixelsOf(hostsim::StageRec().bound[nextBinding++]);
        for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            ScreenVertex t[3];
            bool visible = true;
            // One corner that cannot be projected drops the whole triangle; nothing is clipped.
            for (int k = 0; k < 3; ++k) visible = visible && Project(d.vertices[d.indices[i + k]], width, height, t[k]);
            if (visible) PaintTriangle(canvas, t, d.textureBound ? &pixels : nullptr);
        }
    }
    return canvas;
}

}  // namespace spray_test
