// The editors' host input and output: keys and mouse as the host holds them, draw lists replayed
// through the host's rectangle, quadrilateral, tile and text routines.
#pragma once

#include "core/draw_list.h"
#include "core/editor_input.h"

namespace mod_zones {

void ReadEditorInput(EditorInput& in);
void ReplayDrawList(const DrawList& list);

}  // namespace mod_zones
