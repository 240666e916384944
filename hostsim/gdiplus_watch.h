// GDI+ as a plug-in sees it: the module's import of GetProcAddress is pointed at a fake that hands
// out counting stand-ins for GdiplusStartup and GdiplusShutdown (everything else is Wine's own),
// and that can make the next starts fail as a broken GDI+ would.
#pragma once
#include <windows.h>

namespace hostsim {

struct GdiplusCalls {
    int startCalls = 0;  // GdiplusStartup calls, failed ones included
    int started = 0;     // tokens handed out
    int shutdowns = 0;
};

// Counts from zero for `module`; no start fails.
void WatchGdiplus(HMODULE module);
// The next `count` GdiplusStartup calls fail (status 1, no token) without reaching GDI+.
void FailNextGdiplusStartups(int count);
const GdiplusCalls& GdiplusCallCounts();

}  // namespace hostsim
