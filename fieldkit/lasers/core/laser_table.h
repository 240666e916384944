// The laser table: up to 64 records kept dense (a removal moves the last record into the gap).
#pragma once
#include <cstdint>

#include "common/host/types.h"
#include "lasers/core/laser_codes.h"

namespace mod_wrp::core {

struct Laser {
    std::int32_t id;
    void* object;
    Rgb rgb;
    float length;
    float width;
    std::int32_t blinkMs;
    float sweepDeg;
    std::int32_t axis;
    std::int32_t motion;
    std::int32_t speed;
    double phase;
    std::int32_t lastTime;
    std::uint8_t hitActive;
    void* blocker;
    host::RwV3d segStart, segEnd;
};

constexpr int kMaxLasers = 64;

struct LaserTable {
    Laser lasers[kMaxLasers];
    int count;

    // Updates the record with this id in place or appends a zeroed one (nothing when full). A new
    // record, or a changed motion, restarts the phase at `nowMs`; a new record, or a changed
    // object, clears the hit state.
    void Set(int id, void* object, const LaserLook& look, std::int32_t nowMs);
    void Remove(int id);
    void Clear();
    Laser* Find(int id);
    // The record with this id, looked for first at `row`: the render pass copies the records out
    // and back in, and only a script call in between moves one (ids are unique in the table).
    Laser* FindFrom(int row, int id);
};

}  // namespace mod_wrp::core
