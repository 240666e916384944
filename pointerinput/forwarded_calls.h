// Host calls the plug-in wraps although neither their arguments nor their calling convention are
// known: the call is forwarded untouched and the plug-in's work runs after it.
//
// Each stub takes the caller's return address off the stack and calls the remembered host routine,
// which therefore sees exactly the registers and the stack arguments the caller set, and cleans
// its arguments or not, as it always did. Then the plug-in's routine gets the host's result in
// eax and gives the result the caller sees; ecx, edx and the callee-saved registers reach the
// caller as the host routine left them. The return address is kept in one cell per stub: these
// calls run on the game's main thread and never re-enter themselves.
#pragma once
#include <cstdint>

extern "C" {

// Remembered host routines: set from the call sites before the plug-in's code can be reached.
extern void* pointerinput_SdkStartTarget;
extern void* pointerinput_SdkStopTarget;
extern void* pointerinput_RedefinitionKeyTarget;

// The stubs the call sites are pointed at.
void pointerinput_SdkStartStub();
void pointerinput_SdkStopStub();
void pointerinput_RedefinitionKeyStub();

// The plug-in's work after each host routine: host result in, caller's result out.
std::uint32_t __cdecl pointerinput_AfterSdkStart(std::uint32_t hostResult);
std::uint32_t __cdecl pointerinput_AfterSdkStop(std::uint32_t hostResult);
std::uint32_t __cdecl pointerinput_AfterRedefinitionKey(std::uint32_t hostResult);

}
