#include "fixcam/state.h"

namespace mod_fixcam {

core::State g_state;

}  // namespace mod_fixcam
