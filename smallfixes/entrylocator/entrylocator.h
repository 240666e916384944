// entrylocator.dll: finds, inside ntdll.dll, the routine through which the Windows loader calls a
// DLL's entry point, so that modules mapped by hand can be started the same way.
#pragma once
#include <windows.h>

#include "core/search.h"

#ifdef ENTRYLOCATOR_BUILD
#define ENTRYLOCATOR_API __declspec(dllexport)
#else
#define ENTRYLOCATOR_API __declspec(dllimport)
#endif

// A DLL entry point.
typedef bool(__stdcall* tDllMainProc)(HMODULE module, unsigned long reason, void* reserved);
// The loader's entry-call routine as declared; in use its first argument is the entry point that
// it calls.
typedef bool(__stdcall* tCallDllMainProc)(tDllMainProc* entry, HMODULE module, unsigned long reason,
                                          void* reserved);

class ENTRYLOCATOR_API CTheEntryLocator {
public:
    // The entry-call routine found in the loaded ntdll.dll, or null. Searches on every call.
    static tCallDllMainProc __cdecl GetAddressToCallDllMain();
    // The entry-call routine found in [start, start + length), or null.
    static tCallDllMainProc __cdecl SearchForCallDllMain(const void* start, unsigned long length);

    static const tSearchSequence ms_callDllMainSearchSequenceArray[entrylocator::kCallDllMainSequenceCount];

    // The class has no data: assignment copies nothing.
    CTheEntryLocator& operator=(const CTheEntryLocator& other);
};
