// One module's host-free per-frame work, run on tables filled to a quarter, a half or all of
// their capacity.
#pragma once
#include <cstdint>

namespace frame_bench {

struct ModuleWork {
    const char* name;
    const char* fullTables;  // what the tables hold when full
    // Fills the tables to `quarters` / 4 of their capacity (1, 2 or 4).
    void (*fill)(int quarters);
    // One frame at game time `nowMs`; returns a checksum so the work cannot be dropped.
    float (*frame)(std::uint32_t nowMs);
};

// Number of records in a table of `capacity` filled to `quarters` / 4.
inline int Filled(int capacity, int quarters) { return capacity * quarters / 4; }

extern const ModuleWork kZonesWork;
extern const ModuleWork kCorpsesWork;
extern const ModuleWork kHandcuffsWork;
extern const ModuleWork kSpawnerWork;
extern const ModuleWork kSeccamWork;
extern const ModuleWork kLasersWork;
extern const ModuleWork kSprayWork;

}  // namespace frame_bench
