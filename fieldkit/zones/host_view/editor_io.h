// The editors' host input and output: keys and mouse as the host holds them, draw lists replayed
// through the host's rectangle, quadrilateral, tile and text routines.
#pragma once

#include "zones/editors/core/draw_list.h"
#include "zones/editors/core/editor_input.h"

namespace mod_zones {

void ReadEditorInput(EditorInput& in);
// Host 0x727B60 over (x0, y0)-(x1, y1) as given.
void FillScreenRect(float x0, float y0, float x1, float y1, ZoneColor color);
void ReplayDrawList(const DrawList& list);

}  // namespace mod_zones
