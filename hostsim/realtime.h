// Real time under test control: a plug-in's imports of the Windows clocks are pointed at fakes.
#pragma once
#include <windows.h>

#include <cstdint>

namespace hostsim {

// Replaces one entry of a module's import table; false when the module does not import it.
bool PatchImport(HMODULE module, const char* dll, const char* function, void* replacement);

// Points GetTickCount, GetTickCount64, QueryPerformanceCounter/Frequency and timeGetTime of the
// module at the simulated real clock.
void ControlRealTime(HMODULE module);
void SetRealTimeMs(std::uint64_t ms);
void AdvanceRealTimeMs(std::uint64_t ms);
std::uint64_t RealTimeMs();

}  // namespace hostsim
