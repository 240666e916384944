// The host's menu stores around wideview's menu stubs, and register-capturing resume points.
#include <cstring>

#include "common/host/widescreen.h"
#include "hostsim/layout.h"
#include "hostsim/widescreen_menu.h"

namespace hostsim::widescreen {

namespace {

namespace hw = host::widescreen;

ResumeState g_resumed = {};
Addr g_resumeAt = 0;

// Stores the registers and the FPU status word as found, then returns to the runner: a stub that
// left the stack unbalanced returns somewhere else and the test crashes.
extern "C" void hostsim_CaptureResume();
__attribute__((naked)) void hostsim_CaptureResume() {
    asm volatile(
        "movl %%eax, %c[eax]\n\t"
        "movl %%ecx, %c[ecx]\n\t"
        "movl %%edx, %c[edx]\n\t"
        "movl %%ebx, %c[ebx]\n\t"
        "movl %%esi, %c[esi]\n\t"
        "movl %%edi, %c[edi]\n\t"
        "movl %%ebp, %c[ebp]\n\t"
        "fnstsw %c[fpu]\n\t"
        "movl %c[at], %%eax\n\t"
        "movl %%eax, %c[resumedAt]\n\t"
        "ret"
        :
        : [eax] "i"(&g_resumed.eax), [ecx] "i"(&g_resumed.ecx), [edx] "i"(&g_resumed.edx),
          [ebx] "i"(&g_resumed.ebx), [esi] "i"(&g_resumed.esi), [edi] "i"(&g_resumed.edi),
          [ebp] "i"(&g_resumed.ebp), [fpu] "i"(&g_resumed.fpuStatus), [at] "i"(&g_resumeAt),
          [resumedAt] "i"(&g_resumed.resumedAt));
}

// Each resume point records which one it is (mov dword [g_resumeAt], imm32) and jumps on.
void PlaceResumeCapture(Addr at) {
    std::uint8_t code[10] = {0xC7, 0x05};
    const std::uint32_t where = reinterpret_cast<std::uint32_t>(&g_resumeAt);
    std::memcpy(code + 2, &where, 4);
    std::memcpy(code + 6, &at, 4);
    WriteHostBytes(at, code, sizeof code);
    PlaceJump(at + sizeof code, reinterpret_cast<const void*>(&hostsim_CaptureResume));
}

void LayOutMenuStores() {
    ClearResumed();
    for (std::size_t i = 0; i < std::size(hw::kMenuStoreSites); ++i) {
        PlaceMenuStore(hw::kMenuStoreSites[i].site, kMenuStoreBase[i], hw::kMenuStoreOffset);
        PlaceResumeCapture(hw::kMenuStoreSites[i].resume);
    }
    // mov [0x8D6220], ecx
    std::uint8_t store[6] = {0x89, 0x0D};
    const std::uint32_t target = hw::kMenuByteRestoreStore;
    std::memcpy(store + 2, &target, 4);
    WriteHostBytes(hw::kMenuByteRestoreSite, store, sizeof store);
    PlaceResumeCapture(hw::kMenuByteRestoreResume);
}

LayoutRegistrar g_menuStores(45, &LayOutMenuStores);

}  // namespace

const ResumeState& Resumed() { return g_resumed; }

void ClearResumed() {
    g_resumed = {};
    g_resumeAt = 0;
}

int FpuDepth(std::uint16_t status) {
    const int top = (status >> 11) & 7;
    return top == 0 ? 0 : 8 - top;
}

void PlaceMenuStore(Addr site, int base, std::uint32_t field) {
    // mov [base + disp32], edx
    std::uint8_t store[6] = {0x89, static_cast<std::uint8_t>(0x80 | (2 << 3) | base)};
    std::memcpy(store + 2, &field, 4);
    WriteHostBytes(site, store, sizeof store);
}

}  // namespace hostsim::widescreen
