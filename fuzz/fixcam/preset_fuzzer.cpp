// Drives the fixed camera through frames with an arbitrary preset (any 32-bit value the state may
// hold) and arbitrary finite player, vehicle, weapon, mouse and target input: every frame code is
// one of the five, and a camera handed to the host has a finite position and look-at and a field
// of view inside the framing's limits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fixcam/core/fixcam_frame.h"

namespace {

using namespace mod_fixcam::core;

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::int32_t Int() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
        return static_cast<std::int32_t>(v);
    }
    // Finite, up to about +-3300 with a fine fraction: the range of the game's world.
    float Coord() { return static_cast<std::int16_t>(Byte() << 8 | Byte()) / 10.0f; }
    // Any finite value: a coordinate scaled by a power of two.
    float Finite() {
        const float v = std::ldexp(Coord(), Byte() % 160 - 40);
        return std::isfinite(v) ? v : 0.0f;
    }
    bool Done() const { return at >= size; }
};

Input* g_input;
bool LineTest(void*, const Vec3& from, const Vec3& to, bool, Vec3* hit) {
    if (!std::isfinite(from.x + from.y + from.z + to.x + to.y + to.z)) std::abort();
    if ((g_input->Byte() & 3) != 0) return false;
    const float t = g_input->Byte() / 255.0f;
    *hit = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    g_input = &in;
    State s;
    s.preset = in.Int();
    s.vehCamOn = in.Byte() & 1;
    s.goalEnabled = 1;
    std::uint32_t now = static_cast<std::uint32_t>(in.Int());
    std::vector<Vec3> targets;
    for (int frame = 0; frame < 64 && !in.Done(); ++frame) {
        FrameInput f;
        const std::uint8_t flags = in.Byte();
        f.mode = flags & 0x80 ? in.Byte() % 4 : 0;
        f.paused = (flags & 0x40) && (flags & 0x20);
        now += in.Byte() * 8u;
        f.nowMs = now;
        f.playerAlive = !(flags & 0x10) || (flags & 0x08);
        f.positionFinite = true;
        f.inVehicle = flags & 0x04;
        f.rightButton = flags & 0x02;
        f.leftButton = flags & 0x01;
        f.weaponSlot = in.Byte() % 13;
        f.weaponType = in.Byte() % 48;
        f.vehicleKind = in.Byte() % 3;
        f.followed = {in.Coord(), in.Coord(), in.Coord() / 4};
        f.heading = in.Finite();
        f.mouseDx = in.Coord();
        f.mouseDy = in.Coord();
        targets.resize(in.Byte() % 8);
        for (Vec3& t : targets) t = {f.followed.x + in.Coord() / 10, f.followed.y + in.Coord() / 10, f.followed.z};
        f.targets = targets.data();
        f.targetCount = static_cast<int>(targets.size());
        f.lineTest = &LineTest;

        FrameOutput out;
        const int code = ComputeFrame(s, f, out);
        if (code < kNothing || code > kContinue) std::abort();
        if (code == kStart || code == kContinue) {
            for (int i = 0; i < 6; ++i) {
                if (!std::isfinite(out.out[i])) std::abort();
            }
            if (!(out.out[6] >= 38.0f && out.out[6] <= 82.0f)) std::abort();
        }
        if (out.playerHeadingSet && !std::isfinite(out.heading)) std::abort();
    }
    const float angle = in.Finite();
    const float wrapped = WrapPi(angle);
    if (!(wrapped >= -3.1416f && wrapped <= 3.1416f)) std::abort();
    const int kind = VehicleKind(in.Int(), in.Int());
    if (kind < 0 || kind > 2) std::abort();
    return 0;
}
