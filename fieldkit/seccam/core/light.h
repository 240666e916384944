// The camera's red light: steady blink when idle, fast flash while it is the watching camera.
#pragma once
#include <cstdint>

namespace mod_seccam::core {

struct LightLook {
    std::uint8_t r, g, b, a;
    float radius;
};

constexpr std::uint32_t kCoronaIdBase = 0x5EC00000;

LightLook CameraLight(bool alarm, std::uint32_t nowMs);

}  // namespace mod_seccam::core
