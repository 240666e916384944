#pragma once
#include "common/patch_list.h"

namespace wideview {

// Builds the two menu-store stubs around the host's own store instructions, and offers the
// byte-restoring stub only when both were built (it writes the byte they remember). A store
// whose bytes are not the expected one leaves its target, and so its row, out.
void PrepareMenuStubs(fk::HostAddr* targets);

}  // namespace wideview
