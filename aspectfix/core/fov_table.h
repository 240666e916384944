// The FOV widening table: one multiplier per screen shape.
#pragma once

namespace aspectfix {

struct FovWidening {
    float fov;            // the FOV to use
    float halfFovFactor;  // half the multiplier that produced it
};

// Rows are tested in order and a later matching row replaces an earlier one; the multiplier
// always applies to `fov` itself. While `blocked` (the host asks for an unwidened view) the FOV
// passes through with factor 0.5.
FovWidening WidenFov(float fov, float aspect, bool blocked);

}  // namespace aspectfix
