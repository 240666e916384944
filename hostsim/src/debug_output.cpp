/*
 * Captures what the process sends to OutputDebugStringA in a bounded buffer instead of passing it
 * on. SilenceDebugOutput installs the recorder in two places: once over the routine's own entry,
 * and in the import table of each module it is given. It must run before DebugOutput or
 * ClearDebugOutput, since it initialises the lock they enter.
 */
#include "hostsim/debug_output.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "hostsim/realtime.h"

namespace hostsim {

namespace {

constexpr std::size_t kKeptBytes = 16 * 1024;

CRITICAL_SECTION g_lock;
char g_text[kKeptBytes];
std::size_t g_length = 0;

void WINAPI RecordDebugOutput(LPCSTR text) {
    if (!text) return;
    EnterCriticalSection(&g_lock);
    for (const char* c = text; *c; ++c) {
        // When the buffer is full, the newer 8192 bytes move to the front and the older 8192 are
        // dropped, so writing goes on at offset 8192.
        if (g_length == kKeptBytes) {
            std::memmove(g_text, g_text + kKeptBytes / 2, kKeptBytes / 2);
            g_length = kKeptBytes / 2;
        }
        g_text[g_length++] = *c;
    }
    LeaveCriticalSection(&g_lock);
}

// E9 rel32 at the routine's entry: every caller in the process lands in the recorder.
void RedirectEntry(void* entry, const void* target) {
    std::uint8_t jump[5] = {0xE9};
    // The distance counts from the end of the five-byte jump: entry 0x1000 and target 0x2000 give
    // 0x2000 - 0x1005 = 0xFFB.
    const auto rel = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(target) -
                                               (reinterpret_cast<std::uintptr_t>(entry) + sizeof jump));
    std::memcpy(jump + 1, &rel, sizeof rel);
    DWORD old = 0;
    if (!VirtualProtect(entry, sizeof jump, PAGE_EXECUTE_READWRITE, &old)) return;
    std::memcpy(entry, jump, sizeof jump);
    VirtualProtect(entry, sizeof jump, old, &old);
    FlushInstructionCache(GetCurrentProcess(), entry, sizeof jump);
}

}  // namespace

void SilenceDebugOutput(const void* addressInModule) {
    static bool ready = false;
    if (!ready) {
        // The lock has to exist before the entry is redirected, as another thread may reach the
        // recorder at once.
        InitializeCriticalSection(&g_lock);
        auto* entry = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "OutputDebugStringA"));
        if (entry) RedirectEntry(entry, reinterpret_cast<const void*>(&RecordDebugOutput));
        ready = true;
    }
    HMODULE module = nullptr;
    // The address only identifies the module; its load count is left alone, so there is no handle
    // to free.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(addressInModule), &module))
        return;
    PatchImport(module, "kernel32.dll", "OutputDebugStringA", reinterpret_cast<void*>(&RecordDebugOutput));
}

std::string DebugOutput() {
    EnterCriticalSection(&g_lock);
    std::string text(g_text, g_length);
    LeaveCriticalSection(&g_lock);
    return text;
}

void ClearDebugOutput() {
    EnterCriticalSection(&g_lock);
    g_length = 0;
    LeaveCriticalSection(&g_lock);
}

}  // namespace hostsim
