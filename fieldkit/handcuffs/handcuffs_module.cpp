// Start and stop of the handcuffs module: the arm pose and the detour of the host's skeleton
// update.
#include "common/host/sites.h"
#include "common/host/version.h"
#include "frame/module.h"
#include "handcuffs_state.h"

namespace mod_handcuf {

core::CuffedPed g_cuffedPeds[core::kMaxCuffedPeds];
int g_cuffedCount = 0;
core::ArmBone g_armBones[core::kArmBoneCount];
fk::EntryDetour g_detour;

namespace {

bool Start() {
    if (!host::version::IsUs10()) return false;
    for (int i = 0; i < core::kArmBoneCount; ++i) g_armBones[i] = core::kArmBonesAsStored[i];
    core::NormalizeArmBones(g_armBones);
    g_module.Installed(g_detour.Install(host::sites::kSkeletonUpdate, reinterpret_cast<void*>(&Hook_UpdateRpHAnim)),
                       host::sites::kSkeletonUpdate);
    return true;
}

void Stop(fk::frame::StopCause) {
    {
        fk::frame::ModuleLock lock(g_module);
        core::ClearCuffed(g_cuffedPeds, g_cuffedCount);
    }
    g_detour.Remove();
}

}  // namespace

fk::frame::Module g_module("handcuffs", fk::frame::AttachStep::kHandcuffs, fk::frame::DetachStep::kHandcuffs,
                           &Start, &Stop);

}  // namespace mod_handcuf
