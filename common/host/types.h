// Host value types shared by routines and objects.
#pragma once
#include <cstdint>

#include "../geom.h"

namespace host {

using RwV3d = fk::geom::Vec3;
using CVector = RwV3d;

struct CVector2D {
    float x, y;
};

struct CRGBA {
    std::uint8_t r, g, b, a;
};

// Filled-rectangle argument: two corners in screen pixels, y down, either corner first.
struct CRect {
    float x1, y1, x2, y2;
};

// Line-test result record (44 bytes): hit position at +0x00, surface normal at +0x10.
struct CColPoint {
    RwV3d point;
    float pad0;
    RwV3d normal;
    std::uint8_t rest[44 - 28];
};
static_assert(sizeof(CColPoint) == 44, "host collision point is 44 bytes");

// Immediate-mode 3D vertex: position, normal, colour 0xAARRGGBB, u, v.
struct RwIm3DVertex {
    RwV3d position;
    RwV3d normal;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(RwIm3DVertex) == 36, "host immediate-mode 3D vertex is 36 bytes");

struct RwTexture;
struct RwRaster;

}  // namespace host
