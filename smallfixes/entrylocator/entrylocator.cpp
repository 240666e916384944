/*
 * Wraps the byte-sequence search of core/search.cpp in the exported class. Both lookups use the
 * class's own sequence table and differ only in the memory they scan: the loaded ntdll.dll image
 * or a range given by the caller. An address of 0 becomes a null routine pointer.
 */
#include "entrylocator.h"

#include "common/startlog.h"

// Holds only in a 32-bit build, 4 + 4 bytes; a 64-bit pointer would make it 16.
static_assert(sizeof(tSearchSequence) == 8, "a search sequence is a 32-bit length and a 32-bit pointer");

namespace {

tCallDllMainProc AsRoutine(std::uintptr_t address) { return reinterpret_cast<tCallDllMainProc>(address); }

}  // namespace

const tSearchSequence CTheEntryLocator::ms_callDllMainSearchSequenceArray[entrylocator::kCallDllMainSequenceCount] = {
    entrylocator::kCallDllMainSequences[0],
    entrylocator::kCallDllMainSequences[1],
};

tCallDllMainProc CTheEntryLocator::GetAddressToCallDllMain() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (!ntdll) return nullptr;
    // A module handle is the base address of the mapped image, so it serves directly as the image
    // to search.
    return AsRoutine(entrylocator::SearchImage(ms_callDllMainSearchSequenceArray,
                                               entrylocator::kCallDllMainSequenceCount, ntdll));
}

tCallDllMainProc CTheEntryLocator::SearchForCallDllMain(const void* start, unsigned long length) {
    return AsRoutine(entrylocator::SearchRange(ms_callDllMainSearchSequenceArray,
                                               entrylocator::kCallDllMainSequenceCount, start, length));
}

CTheEntryLocator& CTheEntryLocator::operator=(const CTheEntryLocator&) { return *this; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("entrylocator");
        fk::startlog::Host("not tested: this library does not change the game");
        fk::startlog::EndStartup();
    }
    return TRUE;
}
