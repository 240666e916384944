/*
 * Puts the clocks a loaded module reads under manual control. The fake routines all answer from
 * one millisecond counter, g_realMs, so they move together. ControlRealTime points the module's
 * import slots at the fakes; from then on its time stands still until SetRealTimeMs or
 * AdvanceRealTimeMs changes the counter. A module not passed in keeps the real clocks, since only
 * the given import table is edited.
 */
#include "hostsim/realtime.h"

#include <cstring>
#include <initializer_list>

namespace hostsim {

namespace {

std::uint64_t g_realMs = 1000000;

// The 32-bit clocks keep only the low half and wrap: a counter of 4294967301 ms reads as 5.
DWORD WINAPI FakeGetTickCount() { return static_cast<DWORD>(g_realMs); }
ULONGLONG WINAPI FakeGetTickCount64() { return g_realMs; }
DWORD WINAPI FakeTimeGetTime() { return static_cast<DWORD>(g_realMs); }
BOOL WINAPI FakeQueryPerformanceFrequency(LARGE_INTEGER* f) {
    f->QuadPart = 1000000;
    return TRUE;
}
// Must match the frequency above: the starting 1000000 ms gives 1000000000 ticks, which at 1000000
// a second is 1000 seconds.
BOOL WINAPI FakeQueryPerformanceCounter(LARGE_INTEGER* c) {
    c->QuadPart = static_cast<LONGLONG>(g_realMs * 1000);
    return TRUE;
}

}  // namespace

bool PatchImport(HMODULE module, const char* dll, const char* function, void* replacement) {
    auto* base = reinterpret_cast<std::uint8_t*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0) return false;
    bool patched = false;
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
        if (_stricmp(reinterpret_cast<const char*>(base + imp->Name), dll) != 0) continue;
        // The loader overwrites FirstThunk with routine addresses, so names come from the parallel
        // OriginalFirstThunk table; both pointers step together to keep a name beside its slot.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + (imp->OriginalFirstThunk ? imp->OriginalFirstThunk : imp->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal holds a number here, not an offset to a name.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            DWORD old = 0;
            VirtualProtect(&slots->u1.Function, sizeof(void*), PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<DWORD_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof(void*), old, &old);
            patched = true;
        }
    }
    return patched;
}

void ControlRealTime(HMODULE module) {
    // Which DLL name carries an import depends on how the module was linked; a name it lacks
    // patches nothing.
    for (const char* dll : {"kernel32.dll", "api-ms-win-core-sysinfo-l1-1-0.dll"}) {
        PatchImport(module, dll, "GetTickCount", reinterpret_cast<void*>(&FakeGetTickCount));
        PatchImport(module, dll, "GetTickCount64", reinterpret_cast<void*>(&FakeGetTickCount64));
        PatchImport(module, dll, "QueryPerformanceCounter", reinterpret_cast<void*>(&FakeQueryPerformanceCounter));
        PatchImport(module, dll, "QueryPerformanceFrequency", reinterpret_cast<void*>(&FakeQueryPerformanceFrequency));
    }
    PatchImport(module, "winmm.dll", "timeGetTime", reinterpret_cast<void*>(&FakeTimeGetTime));
}

void SetRealTimeMs(std::uint64_t ms) { g_realMs = ms; }
void AdvanceRealTimeMs(std::uint64_t ms) { g_realMs += ms; }
std::uint64_t RealTimeMs() { return g_realMs; }

}  // namespace hostsim
