// The HUD editor's right panel: the settings page of the selected element.
#pragma once

#include "hud_editor.h"
#include "hud_widgets.h"

namespace mod_zones {

void DrawHudInspector(HudEditorState& state, HudEditorModel model, HudUi& ui, HudEditorServices& services, float W,
                      float H);

}  // namespace mod_zones
