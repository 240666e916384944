/*
 * Computes how far a point lies from a bar shape's outline, negative inside. Ring and pie come
 * straight from the radius, while polygons take the largest distance to any of their edge lines,
 * which are worked out once on first use and then shared by all calls.
 */
#include "geo_shapes.h"

#include <cmath>

#include "hud_config_model.h"

namespace mod_zones {

namespace {

struct Vec2 {
    float x, y;
};

// A convex polygon as its edge lines: unit normal (dy, -dx) / length and the offset along it.
// The vertices run clockwise on screen (y down), so the normals point out.
struct EdgeLines {
    float nx[6], ny[6], offset[6];
    int count = 0;
    // Takes at most six vertices, with no two neighbours equal, since a zero length would divide
    // by zero. The triangle's base runs right to left at y = 0.78, giving normal (0, 1) and offset
    // 0.78, so the centre is at -0.78 from it.
    EdgeLines(const Vec2* v, int n) {
        for (int i = 0; i < n; ++i) {
            const Vec2 a = v[i], b = v[(i + 1) % n];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float length = std::sqrt(dx * dx + dy * dy);
            nx[count] = dy / length;
            ny[count] = -dx / length;
            offset[count] = a.x * nx[count] + a.y * ny[count];
            ++count;
        }
    }
    // Maximum over the edges of the signed distance to the edge's line, outside positive.
    float Distance(float x, float y) const {
        float best = -1e9f;
        for (int i = 0; i < count; ++i) best = std::fmax(best, x * nx[i] + y * ny[i] - offset[i]);
        return best;
    }
};

// With y down, -90 degrees is the top and growing angles run clockwise, as EdgeLines needs.
Vec2 OnCircle(float radius, float degrees, float dy) {
    const float a = degrees * 3.14159265358979f / 180.0f;
    return {radius * std::cos(a), radius * std::sin(a) + dy};
}

struct Polygons {
    EdgeLines triangle, trapezoid, pentagon, hexagon;
    Polygons()
        : triangle(TriangleVertices().data, 3),
          trapezoid(TrapezoidVertices().data, 4),
          pentagon(PentagonVertices().data, 5),
          hexagon(HexagonVertices().data, 6) {}

    // Lets a function return an array by value. Shapes with fewer corners leave the tail zero, and
    // the count passed to EdgeLines keeps it unread.
    struct Six {
        Vec2 data[6];
    };
    static Six TriangleVertices() { return {{{0, -0.86f}, {0.88f, 0.78f}, {-0.88f, 0.78f}}}; }
    static Six TrapezoidVertices() { return {{{-0.62f, -0.64f}, {0.62f, -0.64f}, {0.9f, 0.64f}, {-0.9f, 0.64f}}}; }
    static Six PentagonVertices() {
        Six s{};
        for (int k = 0; k < 5; ++k) s.data[k] = OnCircle(0.88f, k * 72.0f - 90.0f, 0.04f);
        return s;
    }
    static Six HexagonVertices() {
        Six s{};
        for (int k = 0; k < 6; ++k) s.data[k] = OnCircle(0.88f, k * 60.0f - 90.0f, 0.0f);
        return s;
    }
};

const Polygons& Shapes() {
    static const Polygons polygons;
    return polygons;
}

}  // namespace

float EvalGeoShapeSDF(int style, float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    switch (style) {
        // Inside only between both circles: r = 0.7 gives max(-0.14, -0.2) = -0.14, while the
        // centre gives 0.56.
        case kStyleRing: return std::fmax(0.56f - r, r - 0.9f);
        case kStylePie: return r - 0.9f;
        case kStyleTriangle: return Shapes().triangle.Distance(x, y);
        case kStyleTrapezoid: return Shapes().trapezoid.Distance(x, y);
        case kStylePentagon: return Shapes().pentagon.Distance(x, y);
        case kStyleHexagon: return Shapes().hexagon.Distance(x, y);
        default: return 1e9f;
    }
}

}  // namespace mod_zones
