// Rotation quaternions (x, y, z, w) as the host's key frames store them.
#pragma once

namespace mod_handcuf::core {

struct Quat {
    float x, y, z, w;
};

constexpr Quat kIdentityQuat{0.0f, 0.0f, 0.0f, 1.0f};

// Unit length; a quaternion shorter than 0.0001 becomes the identity.
Quat Normalize(const Quat& q);
Quat Conjugate(const Quat& q);
// Hamilton product a ⊗ b.
Quat Multiply(const Quat& a, const Quat& b);

}  // namespace mod_handcuf::core
