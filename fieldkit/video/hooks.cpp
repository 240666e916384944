// EndScene and Reset taken over in the host device's method table: EndScene draws the clip just
// before the frame ends, Reset gives up the module's device objects before a device reset.
#include "video/hooks.h"

#include "video/host_view.h"
#include "video/state.h"

namespace mod_kirovideo {

namespace {

constexpr int kResetSlot = 16;
constexpr int kEndSceneSlot = 42;

HRESULT WINAPI HookedEndScene(IDirect3DDevice9* device) {
    if (g_needD3DRelease.exchange(0)) ReleaseDeviceObjects();
    if (g_playing.load() && device && device->TestCooperativeLevel() == D3D_OK) PresentFrame(device);
    return g_origEndScene(device);
}

HRESULT WINAPI HookedReset(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS* parameters) {
    ReleaseDeviceObjects();
    return g_origReset(device, parameters);
}

bool Unprotect(void** slot, DWORD* old) { return VirtualProtect(slot, sizeof(void*), PAGE_EXECUTE_READWRITE, old) != 0; }
void Reprotect(void** slot, DWORD old) { VirtualProtect(slot, sizeof(void*), old, &old); }

// Puts `original` back only while the slot still holds `hook`: a hook placed over ours later
// stays in place.
void RestoreSlot(void** slot, void* hook, void* original) {
    DWORD old = 0;
    if (*slot != hook || !Unprotect(slot, &old)) return;
    *slot = original;
    Reprotect(slot, old);
}

}  // namespace

bool InstallDeviceHooks() {
    if (g_hooked) return true;
    void** table = DeviceMethodTable(kEndSceneSlot + 1);
    if (!table) return false;
    void** resetSlot = &table[kResetSlot];
    void** endSceneSlot = &table[kEndSceneSlot];
    DWORD oldReset = 0, oldEndScene = 0;
    if (!Unprotect(resetSlot, &oldReset)) return false;
    if (!Unprotect(endSceneSlot, &oldEndScene)) {
        Reprotect(resetSlot, oldReset);
        return false;
    }
    g_origReset = reinterpret_cast<ResetFn>(*resetSlot);
    *resetSlot = reinterpret_cast<void*>(&HookedReset);
    g_origEndScene = reinterpret_cast<EndSceneFn>(*endSceneSlot);
    *endSceneSlot = reinterpret_cast<void*>(&HookedEndScene);
    Reprotect(endSceneSlot, oldEndScene);
    Reprotect(resetSlot, oldReset);
    g_hookedVtable = table;
    g_hooked = true;
    return true;
}

void RemoveDeviceHooks() {
    if (!g_hooked || !g_hookedVtable) return;
    RestoreSlot(&g_hookedVtable[kResetSlot], reinterpret_cast<void*>(&HookedReset), reinterpret_cast<void*>(g_origReset));
    RestoreSlot(&g_hookedVtable[kEndSceneSlot], reinterpret_cast<void*>(&HookedEndScene),
                reinterpret_cast<void*>(g_origEndScene));
    g_hooked = false;
    g_hookedVtable = nullptr;
}

}  // namespace mod_kirovideo
