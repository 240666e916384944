/*
 * Recomputes the aspect, HUD scale and FOV values at each set-FOV call and stores them where the
 * host reads them. FillTargets has to run before any list is applied, because rows take their
 * addresses from g_targets. Patched instructions then read the variables here directly, so later
 * calls mostly just change values.
 */
#include "plugin_state.h"

#include <windows.h>

#include "common/host/screen.h"
#include "common/host/widescreen.h"
#include "core/fov_table.h"
#include "core/hud_scale.h"

namespace aspectfix {

namespace {

namespace hw = host::widescreen;

float g_hudScaleX = kInitialHudScaleX;
const float g_hudScaleY = kHudScaleY;
float g_halfFovFactor = kInitialHalfFovFactor;
float g_fovRatio = kInitialFovRatio;
const float g_radarEdge = kRadarEdge;
bool g_wideHudPatched = false;

constexpr char kIvHudFile[] = "gta_iv_hud.asi";

// The other HUD plug-in is present unless its file is definitely not found.
bool IvHudPresent() {
    // A bare file name, so the lookup is in the process's current directory.
    if (GetFileAttributesA(kIvHudFile) != INVALID_FILE_ATTRIBUTES) return true;
    return GetLastError() != ERROR_FILE_NOT_FOUND;
}

// Stores fovRatio into EBX and into +0xF4 of the object in ESI.
__attribute__((naked)) void FovRatioStub() {
    // Naked, so no prologue disturbs ESI or the stack. Push and ret jump to the resume address
    // without using another register or changing flags.
    asm volatile(
        "movl %c[ratio], %%ebx\n\t"
        "movl %%ebx, %c[field](%%esi)\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [ratio] "i"(&g_fovRatio), [field] "i"(hw::kFovRatioField), [resume] "i"(hw::kFovRatioResume));
}

float HostAspect() {
    const float a = AspectOf(host::screen::Width(), host::screen::Height());
    hw::AspectRatio() = a;
    return a;
}

void Apply(std::span<const fk::PatchRow> rows) {
    fk::ApplyPatchList(rows.data(), rows.size(), g_targets, kTargetCount);
}

template <class T>
fk::HostAddr Addr(T* p) {
    return reinterpret_cast<fk::HostAddr>(p);
}

}  // namespace

fk::HostAddr g_targets[kTargetCount] = {};

void FillTargets() {
    g_targets[kSetFovRoutine] = Addr(&SetFovRoutine);
    g_targets[kAspectRoutine] = Addr(&AspectRoutine);
    g_targets[kHudScaleXValue] = Addr(&g_hudScaleX);
    g_targets[kHudScaleYValue] = Addr(&g_hudScaleY);
    g_targets[kHalfFovFactorValue] = Addr(&g_halfFovFactor);
    g_targets[kRadarEdgeValue] = Addr(&g_radarEdge);
    g_targets[kFovRatioStub] = Addr(&FovRatioStub);
}

float __cdecl AspectRoutine() { return HostAspect(); }

void __cdecl SetFovRoutine(float fov) {
    const float a = HostAspect();
    g_hudScaleX = HudScaleX(a);
    hw::HudScaleXDerived() = DerivedHudValue(g_hudScaleX);
    // A narrow screen leaves the flag clear, so a later change to a wide one still gets the
    // patches.
    if (WantsWideHud(a) && !g_wideHudPatched) {
        if (!IvHudPresent()) Apply(StandaloneHudRows());
        Apply(OneTimeRows());
        g_wideHudPatched = true;
    }
    Apply(EveryFovSetRows());
    const FovWidening widened = WidenFov(fov, a, hw::FovWideningBlocked() != 0);
    g_halfFovFactor = widened.halfFovFactor;
    // Uses the FOV before widening: 70 at 16:9 gives a ratio of 1, while the unblocked host FOV
    // becomes 88.55.
    g_fovRatio = FovRatio(fov);
    hw::CurrentFov() = widened.fov;
}

}  // namespace aspectfix
