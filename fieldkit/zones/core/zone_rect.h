// The zone table's record and its limits.
#pragma once
#include <cstdint>

namespace mod_zones {

enum ZoneType : std::int32_t { kZoneDanger = 0, kZoneSafe = 1, kZoneHealer = 2 };

constexpr int kMaxZones = 64;
constexpr float kZoneWorldLimit = 3000.0f;  // every edge lies in [-3000, 3000]
constexpr float kMinZoneSize = 5.0f;        // width and height

// An axis-aligned rectangle on the world map; height is ignored.
struct ZoneRect {
    std::int32_t type;   // ZoneType
    std::int32_t color;  // index into kZoneColors
    float minX;
    float minY;
    float maxX;
    float maxY;
};

inline bool ZoneContains(const ZoneRect& z, float x, float y) {
    return z.minX <= x && x <= z.maxX && z.minY <= y && y <= z.maxY;
}

}  // namespace mod_zones
