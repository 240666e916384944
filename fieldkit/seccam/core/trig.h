// Sines and cosines of the camera angles, kept between frames: a camera's angles change only
// while it moves, and every angle is needed several times a frame (pose, light, detection).
#pragma once
#include <cstdint>
#include <cstring>

namespace mod_seccam::core {

struct SinCos {
    float s, c;
};

// std::sin and std::cos of `angle`.
SinCos SinCosOf(float angle);

// SinCosOf the last angle asked for, kept while the angle reads bit for bit the same.
class SinCosCache {
public:
    SinCos Of(float angle) {
        std::uint32_t bits;
        std::memcpy(&bits, &angle, sizeof bits);
        if (valid_ && bits == bits_) return value_;
        return Refresh(angle, bits);
    }

private:
    SinCos Refresh(float angle, std::uint32_t bits);

    bool valid_ = false;
    std::uint32_t bits_ = 0;
    SinCos value_{};
};

// What a camera asks per frame: its rest heading, current heading, the head's turn from rest,
// its current pitch (radians) and half its view angle (radians).
struct CameraTrig {
    SinCosCache rest, heading, turn, pitch, halfFov;
};

}  // namespace mod_seccam::core
