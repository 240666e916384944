/*
 * Folds the INI's objective sections, from the first to the current one, into one on/off state.
 */
#include "goal_state.h"

#include <windows.h>

#include <cstdio>

namespace fk::frame {

int LookupGoalState(const char* resolvedPath, int goal, const char* key, int fallback) {
    if (goal < 0) goal = 0;
    if (goal > kMaxGoalIndex) goal = kMaxGoalIndex;
    int state = -1;
    char section[16];
    for (int i = 0; i <= goal; ++i) {
        std::snprintf(section, sizeof section, "OBJ_%d", i);
        const int value = static_cast<int>(GetPrivateProfileIntA(section, key, -1, resolvedPath));
        // A missing key keeps the earlier state: 1, missing, 0 over three sections ends as 0.
        if (value >= 0) state = value != 0 ? 1 : 0;
    }
    return state < 0 ? fallback : state;
}

}  // namespace fk::frame
