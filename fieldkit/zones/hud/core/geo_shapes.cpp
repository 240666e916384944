#include "geo_shapes.h"

#include <cmath>

#include "hud_config_model.h"

namespace mod_zones {

namespace {

struct Vec2 {
    float x, y;
};

// Maximum over the edges of the signed distance to the edge's line, outside positive. The
// vertices run clockwise on screen (y down), so (dy, -dx) points out.
float ConvexPolygonDistance(const Vec2* v, int n, float x, float y) {
    float best = -1e9f;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = v[i], b = v[(i + 1) % n];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length <= 0) continue;
        const float d = ((x - a.x) * dy - (y - a.y) * dx) / length;
        if (d > best) best = d;
    }
    return best;
}

struct Polygons {
    Vec2 pentagon[5];
    Vec2 hexagon[6];
    Polygons() {
        constexpr float kDeg = 3.14159265358979f / 180.0f;
        for (int k = 0; k < 5; ++k) {
            const float a = (k * 72.0f - 90.0f) * kDeg;
            pentagon[k] = {0.88f * std::cos(a), 0.88f * std::sin(a) + 0.04f};
        }
        for (int k = 0; k < 6; ++k) {
            const float a = (k * 60.0f - 90.0f) * kDeg;
            hexagon[k] = {0.88f * std::cos(a), 0.88f * std::sin(a)};
        }
    }
};

const Polygons& Shapes() {
    static const Polygons polygons;
    return polygons;
}

constexpr Vec2 kTriangle[3] = {{0, -0.86f}, {0.88f, 0.78f}, {-0.88f, 0.78f}};
constexpr Vec2 kTrapezoid[4] = {{-0.62f, -0.64f}, {0.62f, -0.64f}, {0.9f, 0.64f}, {-0.9f, 0.64f}};

}  // namespace

float EvalGeoShapeSDF(int style, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (style) {
        case kStyleRing: return std::fmax(0.56f - r, r - 0.9f);
        case kStylePie: return r - 0.9f;
        case kStyleTriangle: return ConvexPolygonDistance(kTriangle, 3, x, y);
        case kStyleTrapezoid: return ConvexPolygonDistance(kTrapezoid, 4, x, y);
        case kStylePentagon: return ConvexPolygonDistance(Shapes().pentagon, 5, x, y);
        case kStyleHexagon: return ConvexPolygonDistance(Shapes().hexagon, 6, x, y);
        default: return 1e9f;
    }
}

}  // namespace mod_zones
