// The fixed cinematic camera: per-frame computation from the player's situation, independent of
// how the host is read.
#pragma once
#include <cstdint>

#include "common/geom.h"

namespace mod_fixcam::core {

using fk::geom::Vec3;

constexpr int kPresetCount = 5;
constexpr int kMaxTargets = 256;

// Frame codes returned to the script.
enum FrameCode : int {
    kNothing = 0,
    kStart = 1,
    kStopped = 2,
    kHandedBack = 3,
    kContinue = 4,
};

struct State {
    std::int32_t preset = 0;
    std::int32_t vehCamOn = 0;
    std::int32_t goalEnabled = 0;
    std::uint8_t wasActive = 0;
    std::uint8_t smoothInit = 0;
    Vec3 curPos{};
    Vec3 curLook{};
    float curFov = 68.0f;
    float aimPanYaw = 0;
    float aimPitch = 0;
    float scopeGraceSec = 0;
    float swayPhase = 0;
    float recoilKick = 0;
    std::uint8_t prevLBtn = 0;
    std::int32_t autoYawSlot = 0;
    std::uint32_t lastSwitchMs = 0;
    std::uint32_t lastTickMs = 0;
};

// Clears the aim, smoothing and timing state (what loading an INI or a reset clears).
void ClearAimState(State& s);

// Line test from `from` to `to`; true on a hit with the hit position in `hit`.
using LineTestFn = bool (*)(void* context, const Vec3& from, const Vec3& to, bool includeVehicles, Vec3* hit);

struct FrameInput {
    int mode = 0;
    bool paused = false;           // code or user pause, or the pause menu
    std::uint32_t nowMs = 0;
    bool playerAlive = false;      // acceptable record with finite health above 0.5
    bool inVehicle = false;
    int weaponSlot = 0;
    int weaponType = 0;
    int vehicleKind = 0;           // 0 car, 1 turret vehicle, 2 aircraft
    bool positionFinite = false;
    Vec3 followed{};               // vehicle when in one, else the player
    float heading = 0;             // finite heading of the followed entity
    bool rightButton = false;
    bool leftButton = false;
    float mouseDx = 0, mouseDy = 0;
    const Vec3* targets = nullptr; // live peds other than the player, finite health above 1
    int targetCount = 0;
    LineTestFn lineTest = nullptr;
    void* lineTestContext = nullptr;
};

struct FrameOutput {
    float out[7] = {};             // position, look-at, FOV; valid for kStart and kContinue
    bool playerHeadingSet = false; // the player's current and target heading become `heading`
    float heading = 0;
};

int ComputeFrame(State& s, const FrameInput& in, FrameOutput& result);

// Vehicle kind from its model and class value.
int VehicleKind(int model, std::int32_t classValue);

float WrapPi(float angle);

}  // namespace mod_fixcam::core
