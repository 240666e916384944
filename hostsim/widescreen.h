// Host code around the widescreen plug-ins' sites: the set-FOV and aspect calls, the code each
// stub resumes into (which captures what the stub left), a device-system request function with
// its jump table, exits, mode-select store and mode-list release, and runners that enter host
// code with chosen registers, FPU top and stack.
#pragma once
#include <cstdint>
#include <vector>

#include "hostsim/image.h"

namespace hostsim::widescreen {

// Where the simulator puts the device-system function (D), the release routine (R) and the
// mode enumeration (G); the host finds D through its pointer, the plug-in finds R and G from D.
constexpr Addr kDeviceSystem = 0x748000;
constexpr Addr kReleaseModes = 0x749000;
constexpr Addr kEnumerateModes = 0x749100;
// Result of the host's own request-1 code in the simulator.
constexpr std::uint32_t kHostRequest1Result = 2;

// Registers, FPU top, stack words and arguments a runner enters host code with.
struct HostCall {
    Addr entry = 0;
    std::uint32_t eax = 0, ecx = 0, edx = 0, esi = 0, edi = 0;
    std::uint32_t loadSt0 = 0;
    float st0 = 0;
    std::uint32_t args[4] = {};        // at [esp + 4 ...] when the entry runs
    std::uint32_t stackAt9C = 0;       // at [esp + 0x9C] when the entry runs
};
// Enters `call.entry` with a call and returns eax when the host code returns to it.
std::uint32_t Run(const HostCall& call);

// What the resume code of the last stub run captured: the FPU top it popped, or stack words.
float CapturedFpu();
float CapturedStack(int index);

// The entry a runner uses for a site whose stub writes into the caller's frame (the simulator
// reserves that frame right before the site), or the site itself.
Addr EntryFor(Addr site);

// Display modes: records the host's list points at (or, with `onEnumerate`, only after the
// host's enumeration ran).
struct Mode {
    std::int32_t width, height, flags;
};
void SetDisplayModes(const std::vector<Mode>& modes, bool onEnumerate = false);
std::int16_t ModeAspectSlot(int index);
int EnumerationCount();

// Device-system request through the table the dispatch now uses, with the request frame holding
// `argument` and `out`. Returns 1 for the success exit, 0 for the failure exit, or the host's
// own result.
std::uint32_t Request(int code, std::int32_t argument, void* out);
// Runs the host's mode-select store with `modeIndex`, and the host's mode-list release.
void SelectMode(std::int32_t modeIndex);
void ReleaseModes();

// Recorded by the host's set-FOV routine and aspect routine fakes.
int HostSetFovCalls();
int HostAspectCalls();

}  // namespace hostsim::widescreen
