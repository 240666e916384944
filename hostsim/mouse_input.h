// The host's mouse input places in the simulator: the cells the raw-mouse plug-in reads at load
// (inversion object, global record with the game window, current time), the host routines its
// wrapped calls reach and what they answer, and the host's own window procedure.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct MouseHost {
    std::uint8_t inversionObject[0x60];  // byte +0x5C suppresses inversion
    std::int32_t currentTime;            // the host's time in ms
    HWND gameWindow;                     // first field of the window record
    std::uint8_t windowRecordPad[12];
    std::uint8_t globalRecord[0x20];     // +0x14 -> window record
    // Answers of the host routines behind the wrapped calls.
    std::uint32_t hostPressedCode;       // the host's key tests report this code as pressed
    std::uint32_t hostRedefinitionCode;  // defaults to the host's no-key code 1056
    int hostSdkStartResult;
    int hostSdkStopResult;
    // What reached the host's window procedure.
    std::vector<UINT> messages;
};

MouseHost& Mouse();

// The host's window procedure, whose cell the plug-in repoints (US and European cells).
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC* UsWindowProcCell();
WNDPROC* EuWindowProcCell();

// Names the host's own name routines give.
constexpr const char kHostButton4Name[] = "HOST MS4";
constexpr const char kHostButton5Name[] = "HOST MS5";
constexpr const char kHostCodeName[] = "HOST KEY";

}  // namespace hostsim
