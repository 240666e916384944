// The CCTV terminal view painted over the game picture, and the detection meter panel.
#pragma once
#include <cstdint>

#include "seccam/core/cctv_canvas.h"

namespace mod_seccam::core {

struct OverlayState {
    std::int32_t shown;
    std::int32_t camNo;
    std::int32_t camId;
    std::int32_t live;
    std::int32_t camCount;
    std::int32_t terminalNo;
};

constexpr std::uint32_t kNoiseSeedStart = 0x13579BDF;

// Linear congruential step of the static generator.
inline std::uint32_t NextNoise(std::uint32_t x) { return x * 1664525u + 1013904223u; }

// Meter panel for `suspicion` (values above 1 are drawn as 1). Draws nothing at 0.01 or below.
void DrawDetectionMeter(CctvCanvas& canvas, float W, float H, float suspicion);

struct ClockTime {
    std::uint8_t hours, minutes;
};

// Terminal view at screen size W x H and game time `nowMs`; advances `noiseSeed` when offline.
void DrawCctvOverlay(CctvCanvas& canvas, float W, float H, std::uint32_t nowMs, const OverlayState& overlay,
                     ClockTime clock, std::uint32_t& noiseSeed);

}  // namespace mod_seccam::core
