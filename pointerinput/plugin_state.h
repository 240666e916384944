// What the plug-in keeps between the host's calls: the remembered host routines and cells, the
// G-key blocks, the SDK and the raw-input packet buffer.
#pragma once
#include <windows.h>

#include <cstdint>

#include "common/host/mousestate.h"
#include "core/gkey_block.h"
#include "core/raw_packet.h"

namespace pointerinput {

// Host values read by the static initialisers (null on any other executable).
struct LoadTimeHostValues {
    void* inversionObject;
    void* globalRecord;
    const std::int32_t* currentTime;
};
extern const LoadTimeHostValues g_loadTime;

struct RememberedHostRoutines {
    host::mousestate::KeyTestFn isPressed;
    host::mousestate::KeyTestFn isReleased;
    host::mousestate::KeyTestFn isGKeyDown;
    WNDPROC* windowProcCell;  // the host's cell holding the game's window procedure
};
extern RememberedHostRoutines g_host;

// The cell the host now reads its window procedure from.
extern WNDPROC g_windowProcCell;

extern GKeyBlock g_gkeysAccumulator;  // written by the SDK callback
extern GKeyBlock g_gkeysNew;
extern GKeyBlock g_gkeysOld;
extern bool g_sdkInUse;

extern AbsolutePosition g_lastAbsolute;

// Host mouse records.
MouseRecord& HostAccumulator();
MouseRecord& HostNewState();
MouseRecord& HostOldState();

}  // namespace pointerinput
