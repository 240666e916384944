// The spawner's slot records: foot soldiers, vehicles, their crews, stored turret transforms.
#pragma once
#include <cstdint>

#include "common/geom.h"

namespace mod_spawner::core {

using fk::geom::Vec3;

// Plain records that follow each planned entity from definition to removal. Zero means "not yet"
// throughout: defined is set when a slot is added, registered once creation was tried, even if it
// failed, and the later flags track life, reports and cleanup. Vehicle, crew and turret slots sit
// in a record cleared with memset, so they must stay trivially copyable.
struct ActorSlot {
    std::uint8_t defined;
    std::uint8_t registered;
    std::uint8_t alive;
    std::uint8_t deathReported;
    std::uint8_t cleaned;
    std::uint8_t alerted;
    std::uint8_t alertPending;
    std::int32_t time;
    Vec3 pos;
    float heading;
    std::int32_t model;
    std::int32_t paramA;
    std::int32_t health;
    std::int32_t paramB;
    std::int32_t alertClass;
    std::int32_t alertMode;
    std::int32_t paramC;
    std::int32_t paramD;
    std::int32_t group;
    std::int32_t handle;
    std::int32_t blip;
    std::int32_t deathTime;
};

struct VehSlot {
    std::uint8_t defined;
    std::uint8_t registered;
    std::uint8_t alive;
    std::uint8_t wrecked;
    std::uint8_t wreckCleaned;
    std::uint8_t dismountNearPlayer;
    std::uint8_t dismountTriggered;
    std::uint8_t dismountPending;
    // The driver's life is kept apart from the vehicle's, as he can outlive the wreck.
    std::uint8_t driverAlive;
    std::uint8_t driverDeathReported;
    std::uint8_t driverCleaned;
    Vec3 pos;
    float heading;
    std::int32_t model;
    std::int32_t kind;
    std::int32_t group;
    std::int32_t handle;
    std::int32_t driverHandle;
    std::int32_t extraA, extraB;
    std::int32_t doneTime;
    std::int32_t wreckTime;
    std::int32_t driverDeathTime;
};

constexpr std::int32_t kTurretGunnerRole = 4;

struct CrewSlot {
    std::uint8_t defined;
    std::uint8_t registered;
    std::uint8_t alive;
    std::uint8_t deathReported;
    std::uint8_t cleaned;
    std::uint8_t dismount;
    std::uint8_t dismountSent;
    std::uint8_t turretDetach;
    std::uint8_t turretDetachSent;
    // Index into the vehicle slots, 0..69; it may point past the vehicles added so far.
    std::int32_t vehSlot;
    std::int32_t role;
    Vec3 offset;
    std::int32_t seat;
    std::int32_t model;
    std::int32_t paramA;
    std::int32_t alertClass;
    std::int32_t group;
    std::int32_t handle;
    std::int32_t blip;
    std::int32_t extra;
    std::int32_t deathTime;
};

// Found by pedHandle while active; an inactive entry is free for reuse.
struct TurretSlot {
    std::uint8_t active;
    std::int32_t pedHandle;
    std::int32_t vehHandle;
    Vec3 offset;    // metres, in the vehicle's frame
    Vec3 rotation;  // degrees
};

}  // namespace mod_spawner::core
