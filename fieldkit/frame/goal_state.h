// On/off state of a feature for the current mission objective, from the mission INI.
#pragma once

namespace fk::frame {

constexpr int kMaxGoalIndex = 250;

// Reads integer `key` from the sections "OBJ_0" .. "OBJ_<goal>" (goal clamped to [0, 250]) of the
// INI at `resolvedPath`; every value >= 0 overwrites the state (non-zero = on). Returns 1 or 0, or
// `fallback` when no section names the key.
int LookupGoalState(const char* resolvedPath, int goal, const char* key, int fallback);

}  // namespace fk::frame
