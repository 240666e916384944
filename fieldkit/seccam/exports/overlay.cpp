// Script exports of the CCTV overlay and the terminal desks.
#include "common/export.h"
#include "seccam/state.h"

using namespace mod_seccam;

// Also affects detection: SecCamCheckPlayer reports nothing seen while shown is set, and
// SecCamRemove compares camId to switch the view to offline.
FK_EXPORT void FK_CDECL SecCamSetOverlay(int shown, int camNo, int camId, int live, int camCount, int terminalNo) {
    g_overlay = {shown != 0, camNo, camId, live != 0, camCount, terminalNo};
}

FK_EXPORT void FK_CDECL SecCamSetDesktopSlot(int deskId, int index, int camId) { g_desks.SetSlot(deskId, index, camId); }

FK_EXPORT int FK_CDECL SecCamGetDesktopSlot(int deskId, int index) { return g_desks.GetSlot(deskId, index); }
