// Host code around wideview's menu stores: each store instruction as the host has it (a store of
// edx into +0xD8 of the menu object, a store of ecx into 0x8D6220), and resume points that capture
// every register and the FPU status word, then return to the runner (hostsim/widescreen.h).
#pragma once
#include <cstdint>

#include "hostsim/image.h"

namespace hostsim::widescreen {

// Registers as the resumed host code found them.
struct ResumeState {
    std::uint32_t eax, ecx, edx, ebx, esi, edi, ebp;
    std::uint16_t fpuStatus;
    Addr resumedAt;  // the resume point reached, 0 when none
};
const ResumeState& Resumed();
void ClearResumed();
// FPU stack depth from a status word (0 = empty).
int FpuDepth(std::uint16_t status);

// The register number (0-7) of the menu object in the simulator's store at each store site.
constexpr int kEax = 0, kEsi = 6, kEdi = 7;
constexpr int kMenuStoreBase[] = {kEsi, kEdi};
// Rewrites the store at a site with another base register or field (before the plug-in loads).
void PlaceMenuStore(Addr site, int base, std::uint32_t field);

}  // namespace hostsim::widescreen
