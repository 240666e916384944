// Zones on the radar: the clipping of a zone's radar-space quadrilateral to the visible radar
// disc or menu map, and its radar colour.
#pragma once

#include "zones/core/zone_palette.h"
#include "zones/core/zone_rect.h"

namespace mod_zones {

struct RadarPoint {
    float x, y;
};

constexpr int kRadarCircleSides = 32;
constexpr int kMenuMapClipPoints = 16;
constexpr int kMiniRadarClipPoints = 64;
constexpr float kMenuMapHalfWidth = 1.85f;
constexpr float kMenuMapHalfHeight = 1.25f;
constexpr float kMiniRadarApothem = 0.96f;

// Unit normals of the 32-gon: [0] cosines, [1] sines of k * 2 pi / 32; entry 0 is exactly (1, 0).
struct RadarCircleNormals {
    float n[2][kRadarCircleSides];
};
extern const RadarCircleNormals kRadarCircleNormals;

// One Sutherland-Hodgman step against x (axis 0) or y (axis 1) >= value (keepGreater) or <= value.
int ClipPolyHalfPlane(const RadarPoint* in, int n, RadarPoint* out, int maxOut, int axis, float value,
                      bool keepGreater);

// The zone's four radar corners clipped to the menu map rectangle or to the 32-gon inscribed in
// the mini radar. Returns the point count, 0 when fewer than 3 points survive any step.
int ClipZoneToRadar(const RadarPoint (&corners)[4], bool menuMap, RadarPoint (&out)[kMiniRadarClipPoints]);

// Palette colour with the radar alpha: danger 145 / 135, others 128 / 118 (menu map / mini radar).
ZoneColor RadarZoneColor(const ZoneRect& zone, bool menuMap);

// The world corners in the drawing order (minX, maxY), (maxX, maxY), (maxX, minY), (minX, minY).
void ZoneWorldCorners(const ZoneRect& zone, RadarPoint (&out)[4]);

bool IsFiniteRadarValue(float v);

}  // namespace mod_zones
