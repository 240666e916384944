/*
 * Redirects an exported routine by writing a five-byte relative jump over its entry, and checks
 * addresses against a module's image range. The hook saves the old bytes before writing, and sets
 * entry_ only once the jump is in place, so a failed install leaves nothing to undo. Hooks on the
 * same routine must be destroyed in reverse order, because a later one saved the earlier one's
 * jump.
 */
#include "hostsim/system_hook.h"

#include <windows.h>

#include <cstring>

namespace hostsim {

namespace {

bool WriteEntry(std::uint8_t* entry, const std::uint8_t* bytes) {
    DWORD old = 0;
    if (!VirtualProtect(entry, 5, PAGE_EXECUTE_READWRITE, &old)) return false;
    std::memcpy(entry, bytes, 5);
    VirtualProtect(entry, 5, old, &old);
    FlushInstructionCache(GetCurrentProcess(), entry, 5);
    return true;
}

}  // namespace

SystemEntryHook::SystemEntryHook(const char* dll, const char* routine, const void* replacement) {
    // Finds only a DLL that is already loaded.
    HMODULE module = GetModuleHandleA(dll);
    auto* entry = module ? reinterpret_cast<std::uint8_t*>(GetProcAddress(module, routine)) : nullptr;
    if (!entry) return;
    std::memcpy(saved_, entry, sizeof saved_);
    std::uint8_t jump[5] = {0xE9};
    // The offset counts from the end of the jump: entry 0x1000 and replacement 0x3000 give 0x1FFB.
    const auto rel = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(replacement) -
                                               (reinterpret_cast<std::uintptr_t>(entry) + 5));
    std::memcpy(jump + 1, &rel, sizeof rel);
    if (WriteEntry(entry, jump)) entry_ = entry;
}

SystemEntryHook::~SystemEntryHook() {
    if (entry_) WriteEntry(entry_, saved_);
}

bool IsInsideModule(const void* module, const void* address) {
    const auto* base = static_cast<const std::uint8_t*>(module);
    if (!base) return false;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto* p = static_cast<const std::uint8_t*>(address);
    return p >= base && p < base + nt->OptionalHeader.SizeOfImage;
}

}  // namespace hostsim
