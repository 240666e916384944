// Script exports of the fixed cameras. No host hook: the script calls FixCam_ComputeFrame every
// frame and applies the seven numbers it returns.
#include <windows.h>

#include <cstdio>

#include "common/export.h"
#include "common/inipath.h"
#include "common/probes.h"
#include "common/startlog.h"
#include "fixcam/host_view.h"
#include "fixcam/state.h"
#include "frame/goal_state.h"

namespace mod_fixcam {

namespace {

constexpr int kHighestPreset = core::kPresetCount - 1;
// Must equal the length of FrameOutput::out, since it bounds both the copy and the check of the
// script's buffer.
constexpr int kOutputCount = 7;

// Both settings are zeroed first, so an unresolved path leaves preset 0 with the vehicle camera
// off instead of the previous mission's values.
void ReadPresets(const char* path) {
    g_state.preset = 0;
    g_state.vehCamOn = 0;
    char resolved[fk::kIniPathSize];
    fk::ResolveIniPathKeepAbsolute(path, resolved);  // empty when missing, unreadable or unresolvable
    if (!resolved[0]) return;
    fk::startlog::IniFile(resolved);
    // The API returns an unsigned value; the cast brings a negative entry back below zero, so -1
    // becomes 0 while 7 becomes 4.
    const int preset = static_cast<int>(GetPrivateProfileIntA("FIXCAM", "PRESET", 0, resolved));
    g_state.preset = preset < 0 ? 0 : preset > kHighestPreset ? kHighestPreset : preset;
    if (g_state.preset != preset) {
        char given[16], used[16];
        std::snprintf(given, sizeof given, "%d", preset);
        std::snprintf(used, sizeof used, "%d", g_state.preset);
        fk::startlog::Replaced("PRESET", given, used);
    }
    g_state.vehCamOn = GetPrivateProfileIntA("FIXCAM", "VEH_CAM", 0, resolved) != 0 ? 1 : 0;
}

// Sample the host, decide in the core, write the player's heading and the script's numbers.
int ComputeFrameLocked(float* out, int mode) {
    core::FrameInput in;
    void* player = SampleFrame(mode, in);
    core::FrameOutput result;
    const int code = core::ComputeFrame(g_state, in, result);
    // Written before the code is looked at, so a heading the core asks for is applied whatever it
    // returns.
    if (result.playerHeadingSet) WritePlayerHeading(player, result.heading);
    // For other codes the script's buffer keeps its old contents.
    if (code == core::kStart || code == core::kContinue) {
        for (int i = 0; i < kOutputCount; ++i) out[i] = result.out[i];
    }
    return code;
}

}  // namespace

}  // namespace mod_fixcam

using namespace mod_fixcam;

// Clearing and reading happen under one lock, so no frame can combine the new preset with the old
// aim. A module that is not started ignores the call.
FK_EXPORT void FK_CDECL FixCam_LoadFromIni(const char* iniPath) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    core::ClearAimState(g_state);
    ReadPresets(iniPath);
}

FK_EXPORT int FK_CDECL FixCam_SyncGoalState(const char* iniPath, int goalIndex) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    char resolved[fk::kIniPathSize];
    fk::ResolveIniPathKeepAbsolute(iniPath, resolved);
    if (resolved[0]) fk::startlog::IniFile(resolved);
    const int state = resolved[0] ? fk::frame::LookupGoalState(resolved, goalIndex, "FIXCAM_ON", 0) : 0;
    // smoothInit is dropped only on a change, so the script can repeat the call without disturbing
    // a running camera.
    if (state != g_state.goalEnabled) {
        g_state.goalEnabled = state;
        g_state.smoothInit = 0;
    }
    return state;
}

FK_EXPORT void FK_CDECL FixCam_Reset(void) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    core::ClearAimState(g_state);
}

FK_EXPORT int FK_CDECL FixCam_ComputeFrame(float* out, int mode) {
    // Checks the range before probing that all seven floats are writable. The 0 returned on
    // refusal equals kNothing.
    if (!IsAcceptedPointer(out) || !fk::IsValidWritePtr(out, kOutputCount * sizeof(float))) return 0;
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    return ComputeFrameLocked(out, mode);
}
