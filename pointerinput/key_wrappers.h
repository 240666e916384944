// The host's key tests, key redefinition and control names extended to the plug-in's codes.
#pragma once
#include <cstdint>

#include "common/host/memory.h"

namespace pointerinput {

bool HOST_THISCALL WrappedIsPressed(void* object, std::uint32_t code);
bool HOST_THISCALL WrappedIsReleased(void* object, std::uint32_t code);
bool HOST_THISCALL WrappedIsGKeyDown(void* object, std::uint32_t code);
std::uint32_t HOST_THISCALL WrappedRedefinitionKey(void* object);

const char* __cdecl Button4Name();
const char* __cdecl Button5Name();

}  // namespace pointerinput

// Entered from the call at the extra-button site with the menu object in esi.
extern "C" void pointerinput_ExtraButtonEntry();
// Entered by the jumps of the name routines, with the key code as the routine's stack argument.
extern "C" void pointerinput_CodeNameEntry();
