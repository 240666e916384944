/*
 * Gathers the addresses of the stubs, scale values and constants in one array indexed by target,
 * then passes that array with lists of patch rows to the shared applier. Two passes use it: the
 * fixed rows, whose sites are known at build time, and the device rows, whose sites are found only
 * at run time. Each prepare call gets the array before the pass that reads it.
 */
#include "apply_patch_list.h"

#include "common/patch_list.h"
#include "common/startlog.h"
#include "core/patch_table.h"
#include "device_extension.h"
#include "menu_stubs.h"
#include "scale_state.h"
#include "stubs.h"

namespace wideview {

namespace {

template <class T>
fk::HostAddr Addr(T* p) {
    return reinterpret_cast<fk::HostAddr>(p);
}

// Slots for values hold the address of the variable, not its content, so patched host operands
// read g_scale as it is at that moment and need no new patch when it changes. The menu and device
// slots stay zero here.
void FillTargets(fk::HostAddr* t) {
    t[kSetFovScaled] = Addr(&SetFovScaled);
    t[kUpdateAspectScale] = Addr(&UpdateAspectScale);
    t[kFovStubEaxEcx228A] = Addr(&FovStubEaxEcx228A);
    t[kFovStubEdiB4A] = Addr(&FovStubEdiB4A);
    t[kFovStubEdiB4B] = Addr(&FovStubEdiB4B);
    t[kFovStubEsiB4A] = Addr(&FovStubEsiB4A);
    t[kFovStubEsp9C] = Addr(&FovStubEsp9C);
    t[kFovStubEaxEcx228B] = Addr(&FovStubEaxEcx228B);
    t[kFovStubEsiB4B] = Addr(&FovStubEsiB4B);
    t[kFovStubEsiB4C] = Addr(&FovStubEsiB4C);
    t[kFovStubActiveCamera] = Addr(&FovStubActiveCamera);
    t[kSpriteStubA] = Addr(&SpriteStubA);
    t[kSpriteStubB] = Addr(&SpriteStubB);
    t[kScaleX] = Addr(&g_scale.scaleX);
    t[kScaleY] = Addr(&g_scale.scaleY);
    t[kPixelsPerUnitX] = Addr(&g_scale.pixelsPerUnitX);
    t[kPixelsPerUnitY] = Addr(&g_scale.pixelsPerUnitY);
    t[kUnitsPerPixel] = Addr(&g_scale.unitsPerPixel);
    t[kConst3_1] = Addr(&g_const3_1);
    t[kConst24] = Addr(&g_const24);
    t[kConst0_05859375] = Addr(&g_const0_05859375);
    t[kConst143] = Addr(&g_const143);
    t[kModeFilterRatio] = Addr(&g_modeFilterRatio);
    t[kTextScaleStub] = Addr(&TextScaleStub);
    t[kRightAnchorStub] = Addr(&RightAnchorStub);
    t[kGapOffsetStub] = Addr(&GapOffsetStub);
    t[kFarMarginStub] = Addr(&FarMarginStub);
    t[kFarFactorStub] = Addr(&FarFactorStub);
    t[kStatsColumnStub] = Addr(&StatsColumnStub);
}

}  // namespace

void ApplyPatchList() {
    fk::HostAddr targets[kTargetCount] = {};
    FillTargets(targets);
    // The fixed rows also name the menu store and restore stubs, which FillTargets leaves at zero,
    // so this has to run before the rows are applied.
    PrepareMenuStubs(targets);
    const auto rows = FixedPatchRows();
    fk::ApplyPatchList(rows.data(), rows.size(), targets, kTargetCount);

    // When this step fails the fixed rows are already in place and stay; just the aspect-ratio
    // requests are missing.
    DeviceSystemSites sites;
    if (PrepareDeviceExtension(targets, &sites)) {
        fk::PatchRow deviceRows[kMaxDeviceRows];
        const std::size_t n = DevicePatchRows(sites.requestFunction, sites.releaseRoutine, deviceRows);
        fk::ApplyPatchList(deviceRows, n, targets, kTargetCount);
    } else {
        fk::startlog::Note("display-mode aspect ratios: off, the host's device routine is not readable");
    }
}

}  // namespace wideview
