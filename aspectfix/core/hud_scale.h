// Aspect ratio and HUD scales of the widescreen fix.
#pragma once
#include <cstdint>

namespace aspectfix {

// W / H divided in extended precision and rounded to a float, as the host's aspect routine does.
float AspectOf(std::int32_t width, std::int32_t height);

// Horizontal HUD scale: 0.0015625 / A x 1.185185186 (1/960 at 16:9).
float HudScaleX(float aspect);
// The host value derived from it: hudScaleX x 110.9954944.
float DerivedHudValue(float hudScaleX);
// 70 / fov: the FOV ratio the host's camera code is given.
float FovRatio(float fov);

constexpr float kInitialHudScaleX = 1.0f / 960.0f;
constexpr float kHudScaleY = 0.0017170331f;  // 1 / 582.4
constexpr float kInitialHalfFovFactor = 0.5f;
constexpr float kInitialFovRatio = 70.0f;
// Radar-edge constant two host instructions are pointed at.
constexpr float kRadarEdge = 12.0f;

// The one-time HUD patches are made at the first FOV set on a screen at least this wide.
bool WantsWideHud(float aspect);

}  // namespace aspectfix
