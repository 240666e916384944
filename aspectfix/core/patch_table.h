// aspectfix's changes to the host as data, in the groups it applies at different times.
#pragma once
#include <cstdint>
#include <span>

#include "common/patch_list.h"

namespace aspectfix {

enum Target : std::uint16_t {
    kSetFovRoutine,
    kAspectRoutine,
    kHudScaleXValue,
    kHudScaleYValue,
    kHalfFovFactorValue,
    kRadarEdgeValue,
    kFovRatioStub,
    kTargetCount
};

// How many horizontal and vertical HUD scale operands the complete host list holds beyond the
// group of eight; the rows known here are fewer.
constexpr int kHostHorizontalOperands = 161;
constexpr int kHostVerticalOperands = 168;

// At attach: the NOP spans, the set-FOV calls, the aspect calls.
std::span<const fk::PatchRow> AttachRows();
// At the first FOV set on a wide screen, only while "gta_iv_hud.asi" is absent.
std::span<const fk::PatchRow> StandaloneHudRows();
// At the first FOV set on a wide screen.
std::span<const fk::PatchRow> OneTimeRows();
// At every FOV set.
std::span<const fk::PatchRow> EveryFovSetRows();

}  // namespace aspectfix
