// The HUD's script-text pass: the CCTV terminal view or the detection meter.
#pragma once

namespace mod_seccam {

void __cdecl Hook_DrawScriptText(int flag);

}  // namespace mod_seccam
