// Script exports of the handcuffs module.
#include <cstring>

#include "common/probes.h"
#include "frame/export.h"
#include "handcuffs_state.h"

using namespace mod_handcuf;

// Does nothing until g_lockInit is set, which is tested before the guard is constructed. No index
// is passed here, so finding the ped scans the stored rows.
FK_EXPORT void FK_CDECL SetPedHandcuffed(void* ped, int cuffed) {
    if (!ped || !g_lockInit) return;
    LockGuard lock;
    if (cuffed == 0) {
        core::UnmarkCuffed(g_cuffedPeds, g_cuffedCount, ped);
        return;
    }
    core::PedIdentity identity;
    const bool readable = ReadPedPoolIdentity(ped, identity);
    core::MarkCuffed(g_cuffedPeds, g_cuffedCount, ped, readable ? &identity : nullptr);
}

FK_EXPORT void FK_CDECL GetAutoCuffPose(void* ped, float* out7) {
    if (!fk::IsPlausiblePtr(out7)) return;
    core::CuffPose pose = core::kDefaultCuffPose;
    // The pose is copied while the guard is held and written to the caller's buffer after its
    // release. Until the lock is initialised, the default pose is returned.
    if (ped && g_lockInit && g_cuffedCount > 0) {
        LockGuard lock;
        const int index = core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped);
        if (index >= 0) pose = g_cuffedPeds[index].pose;
    }
    std::memcpy(out7, &pose, sizeof pose);
}

FK_EXPORT void FK_CDECL ClearAllHandcuffs() {
    if (!g_lockInit) return;
    LockGuard lock;
    core::ClearCuffed(g_cuffedPeds, g_cuffedCount);
}

FK_EXPORT int FK_CDECL GetHandcuffCount() { return g_cuffedCount; }
