// Host-free pieces of the layout hooks that are more than a product of scale and constant.
#pragma once
#include <cstdint>

namespace wideview {

// The vertical gauge's fill, 0-100, from the host object's value v:
// v <= -100 -> 100; v <= 0 -> -v; v <= 200 -> v / 2; v <= 950 -> (v - 200) x 0.13333334;
// v < 1500 -> (v - 950) x 0.18181819; otherwise 100.
float GaugeFill(float v);

// A menu option stepped by `step` and wrapped into [0, last]: below 0 -> last, above -> 0.
std::int32_t WrapOption(std::int32_t option, std::int32_t step, std::int32_t last);

}  // namespace wideview
