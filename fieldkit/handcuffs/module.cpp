// Start and stop of the handcuffs module: the arm pose and the detour of the host's skeleton
// update.
#include "common/host/version.h"
#include "frame/module.h"
#include "handcuffs/hooks.h"
#include "handcuffs/state.h"

namespace mod_handcuf {

namespace {

bool Start() {
    if (!host::version::IsUs10()) return false;
    for (int i = 0; i < core::kArmBoneCount; ++i) g_armBones[i] = core::kArmBonesAsStored[i];
    core::NormalizeArmBones(g_armBones);
    g_armPose = core::PrepareArmPose(g_armBones);
    for (core::CuffCache& cache : g_cuffCache) cache = {};
    InstallHooks();
    return true;
}

void Stop(fk::frame::StopCause) {
    {
        fk::frame::ModuleLock lock(g_module);
        core::ClearCuffed(g_cuffedPeds, g_cuffedCount, &g_cuffIndex);
    }
    RemoveHooks();
}

}  // namespace

fk::frame::Module g_module("handcuffs", fk::frame::AttachStep::kHandcuffs, fk::frame::DetachStep::kHandcuffs,
                           &Start, &Stop);

}  // namespace mod_handcuf
