// Start and stop of the handcuffs module: its lock, the arm pose, and the detour of the host's
// skeleton update.
#include "common/host/sites.h"
#include "common/host/version.h"
#include "frame/module_registry.h"
#include "handcuffs_state.h"

namespace mod_handcuf {

CRITICAL_SECTION g_lock;
bool g_lockInit = false;
core::CuffedPed g_cuffedPeds[core::kMaxCuffedPeds];
int g_cuffedCount = 0;
core::ArmBone g_armBones[core::kArmBoneCount];
fk::EntryDetour g_detour;

namespace {

void Start() {
    if (!host::version::IsUs10()) return;
    if (!g_lockInit) {
        InitializeCriticalSection(&g_lock);
        g_lockInit = true;
    }
    for (int i = 0; i < core::kArmBoneCount; ++i) g_armBones[i] = core::kArmBonesAsStored[i];
    core::NormalizeArmBones(g_armBones);
    g_detour.Install(host::sites::kSkeletonUpdate, reinterpret_cast<void*>(&Hook_UpdateRpHAnim));
}

void Stop() {
    if (!g_lockInit) return;
    {
        LockGuard lock;
        core::ClearCuffed(g_cuffedPeds, g_cuffedCount);
    }
    g_detour.Remove();
    DeleteCriticalSection(&g_lock);
    g_lockInit = false;
}

}  // namespace

BOOL PluginDllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) Start();
    if (reason == DLL_PROCESS_DETACH) Stop();
    return TRUE;
}

namespace {
const fk::frame::AttachRegistration g_start(fk::frame::AttachStep::kHandcuffs, &PluginDllMain);
const fk::frame::DetachRegistration g_stop(fk::frame::DetachStep::kHandcuffs, &PluginDllMain);
}  // namespace

}  // namespace mod_handcuf
