// The host's frame time step.
#pragma once
#include "memory.h"

namespace host::timestep {

constexpr Addr kTimeStep = 0xB7CB5C;  // float, in 1/50 s units

inline float TimeStep() { return Read<float>(kTimeStep); }

}  // namespace host::timestep
