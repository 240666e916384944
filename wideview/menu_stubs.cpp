// The menu stores: each of the host's two stores of edx into +0xD8 of a menu object is run from a
// stub that also remembers the object's byte at +0x4B; a later host store writes that byte back.
// The object's register is read from the host's own instruction.
#include "menu_stubs.h"

#include <windows.h>

#include "common/host/widescreen.h"
#include "common/probes.h"
#include "core/patch_table.h"
#include "core/trampoline.h"

namespace wideview {

namespace {

namespace hw = host::widescreen;

std::uint8_t g_rememberedMenuByte = 0;

// Performs the replaced store of ecx into 0x8D6220, then writes the remembered byte.
__attribute__((naked)) void MenuByteRestoreStub() {
    asm volatile(
        "movl %%ecx, %c[store]\n\t"
        "pushl %%eax\n\t"
        "movb %c[remembered], %%al\n\t"
        "movb %%al, %c[destination]\n\t"
        "popl %%eax\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [store] "i"(hw::kMenuByteRestoreStore), [remembered] "i"(&g_rememberedMenuByte),
          [destination] "i"(hw::kMenuByteDestination), [resume] "i"(hw::kMenuByteRestoreResume));
}

}  // namespace

void PrepareMenuStubs(fk::HostAddr* targets) {
    // Until a menu store runs, the byte is written back as it is now.
    const auto* destination = reinterpret_cast<const std::uint8_t*>(hw::kMenuByteDestination);
    if (fk::IsValidReadPtr(destination, 1)) g_rememberedMenuByte = *destination;

    constexpr std::size_t kStores = std::size(hw::kMenuStoreSites);
    auto* code = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, kStores * kTrampolineSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (code == nullptr) return;
    const Target stubTargets[kStores] = {kMenuStoreStubA, kMenuStoreStubB};
    int built = 0;
    for (std::size_t i = 0; i < kStores; ++i) {
        const auto* store = reinterpret_cast<const std::uint8_t*>(hw::kMenuStoreSites[i].site);
        if (!fk::IsValidReadPtr(store, kFieldStoreSize)) continue;
        const int base = EdxFieldStoreBase(store, hw::kMenuStoreOffset);
        if (base < 0) continue;
        std::uint8_t* stub = code + i * kTrampolineSize;
        BuildStoreThenRememberByte(stub, reinterpret_cast<CodeAddr>(stub), store, base,
                                   hw::kMenuRememberedByteOffset,
                                   reinterpret_cast<CodeAddr>(&g_rememberedMenuByte), hw::kMenuStoreSites[i].resume);
        targets[stubTargets[i]] = reinterpret_cast<fk::HostAddr>(stub);
        ++built;
    }
    if (built == static_cast<int>(kStores)) {
        targets[kMenuByteRestoreStub] = reinterpret_cast<fk::HostAddr>(&MenuByteRestoreStub);
    }
}

}  // namespace wideview
