// The host's key tests and the extra-button query extended to the plug-in's codes, and the names
// of mouse buttons 4 and 5.
#pragma once
#include <cstdint>

#include "common/host/memory.h"

namespace pointerinput {

bool HOST_THISCALL WrappedIsPressed(void* object, std::uint32_t code);
bool HOST_THISCALL WrappedIsReleased(void* object, std::uint32_t code);
bool HOST_THISCALL WrappedIsGKeyDown(void* object, std::uint32_t code);

const char* __cdecl Button4Name();
const char* __cdecl Button5Name();

}  // namespace pointerinput

// Entered from the call at the extra-button site with the menu object in esi.
extern "C" void pointerinput_ExtraButtonEntry();
