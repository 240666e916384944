// The camera table: 64 slots, each a script camera id bound to a host object.
#pragma once
#include <cstdint>

#include "seccam/core/trig.h"

namespace mod_seccam::core {

enum Action : std::int32_t {
    kHold = 0,
    kSweep = 1,
    kSweepPause = 2,
    kWideSweep = 3,
    kTrack = 4,
    kDestroyed = 5,
};

struct SecCamSlot {
    std::uint8_t used;
    std::int32_t id;
    void* object;
    std::int32_t online;
    std::int32_t action;
    std::int32_t broken;
    float baseYaw;
    float curYaw;
    float sweepDeg;
    float speedDeg;
    float rangeM;
    float fovDeg;
    float pitchDeg;
    float curPitchDeg;
    float phase;
    std::int32_t shootable;
    float holdSec;
    float healthRef;
    std::uint8_t healthRefSet;
    std::uint8_t yawReady;
};

constexpr int kMaxCameras = 64;

struct CameraTable {
    SecCamSlot slots[kMaxCameras];
    // Beside each slot, the trigonometry of its angles (kept by angle, so it needs no clearing).
    CameraTrig trig[kMaxCameras];

    CameraTrig& TrigOf(const SecCamSlot& slot) { return trig[&slot - slots]; }

    // The used slot with this id; with `create`, otherwise the first free slot, zeroed and
    // claimed. Null for ids <= 0, no match or a full table.
    SecCamSlot* Find(int id, bool create);
    int CountUsed() const;
    void Clear();
};

// The camera is powered, intact and not in the destroyed mode.
inline bool IsActive(const SecCamSlot& s) { return s.online != 0 && s.broken == 0 && s.action != kDestroyed; }

}  // namespace mod_seccam::core
