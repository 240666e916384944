/*
 * Counts a module's GDI+ startups and shutdowns, and can make startups fail on demand.
 * WatchGdiplus replaces the module's GetProcAddress import, so the module's later lookups of the
 * two GDI+ names receive counting wrappers. The wrappers forward to the real functions saved
 * during those lookups.
 */
#include "hostsim/gdiplus_watch.h"

#include <cstdint>
#include <cstring>

#include "hostsim/realtime.h"

namespace hostsim {

namespace {

using StartupFn = int(WINAPI*)(ULONG_PTR*, const void*, void*);
using ShutdownFn = void(WINAPI*)(ULONG_PTR);

GdiplusCalls g_calls;
int g_failingStarts = 0;
StartupFn g_realStartup = nullptr;
ShutdownFn g_realShutdown = nullptr;

int WINAPI CountingStartup(ULONG_PTR* token, const void* input, void* output) {
    ++g_calls.startCalls;
    // An injected failure never reaches the real function and leaves the token unwritten. It
    // counts in startCalls but not in started.
    if (g_failingStarts > 0) {
        --g_failingStarts;
        return 1;  // GenericError
    }
    const int status = g_realStartup(token, input, output);
    if (status == 0) ++g_calls.started;
    return status;
}

void WINAPI CountingShutdown(ULONG_PTR token) {
    ++g_calls.shutdowns;
    g_realShutdown(token);
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name) {
    const FARPROC real = GetProcAddress(module, name);
    // Values up to 0xFFFF are ordinals, not string pointers, so strcmp must not read them.
    if (!real || reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF) return real;
    if (std::strcmp(name, "GdiplusStartup") == 0) {
        g_realStartup = reinterpret_cast<StartupFn>(reinterpret_cast<void*>(real));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CountingStartup));
    }
    if (std::strcmp(name, "GdiplusShutdown") == 0) {
        g_realShutdown = reinterpret_cast<ShutdownFn>(reinterpret_cast<void*>(real));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&CountingShutdown));
    }
    return real;
}

}  // namespace

void WatchGdiplus(HMODULE module) {
    g_calls = {};
    g_failingStarts = 0;
    PatchImport(module, "kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&FakeGetProcAddress));
}

void FailNextGdiplusStartups(int count) { g_failingStarts = count; }

const GdiplusCalls& GdiplusCallCounts() { return g_calls; }

}  // namespace hostsim
