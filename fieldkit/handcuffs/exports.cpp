// Script exports of the handcuffs module.
#include <cstring>

#include "common/export.h"
#include "common/probes.h"
#include "handcuffs/host_view.h"
#include "handcuffs/state.h"

using namespace mod_handcuf;

// Zero unmarks the ped and any other value marks it. If the lock is not obtained, the table stays
// as it was.
FK_EXPORT void FK_CDECL SetPedHandcuffed(void* ped, int cuffed) {
    if (!ped) return;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    if (cuffed == 0) {
        core::UnmarkCuffed(g_cuffedPeds, g_cuffedCount, ped, &g_cuffIndex);
        return;
    }
    core::PedIdentity identity;
    const bool readable = ReadPedPoolIdentity(ped, identity);
    // A null identity still succeeds for a ped already stored, but cannot add a new one.
    core::MarkCuffed(g_cuffedPeds, g_cuffedCount, ped, readable ? &identity : nullptr, &g_cuffIndex);
}

FK_EXPORT void FK_CDECL GetAutoCuffPose(void* ped, float* out7) {
    // The script's seven floats: nothing is written unless all of them are writable.
    if (!fk::IsValidWritePtr(out7, sizeof(core::CuffPose))) return;
    // The default pose is what the script receives for a null or uncuffed ped, or when the lock is
    // not obtained.
    core::CuffPose pose = core::kDefaultCuffPose;
    if (ped && g_cuffedCount > 0) {
        fk::frame::ModuleLock lock(g_module);
        const int index = lock ? core::FindCuffed(g_cuffedPeds, g_cuffedCount, ped, &g_cuffIndex) : -1;
        if (index >= 0) pose = g_cuffedPeds[index].pose;
    }
    std::memcpy(out7, &pose, sizeof pose);
}

// Table, count and index are emptied under one lock, so other holders of it never see them
// disagree.
FK_EXPORT void FK_CDECL ClearAllHandcuffs() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    core::ClearCuffed(g_cuffedPeds, g_cuffedCount, &g_cuffIndex);
}

FK_EXPORT int FK_CDECL GetHandcuffCount() { return g_cuffedCount; }
