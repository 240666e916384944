// The members' names as a Windows C++ compiler (MSVC) decorates them, exported beside this
// compiler's names and bound to the same symbols, so that modules built with either compiler
// can import them. Derived from the declarations in entrylocator.h:
//   static bool (__stdcall* __cdecl GetAddressToCallDllMain(void))
//       (bool (__stdcall**)(HINSTANCE__*, unsigned long, void*), HINSTANCE__*, unsigned long, void*)
//   static ... __cdecl SearchForCallDllMain(void const*, unsigned long)  (same result type)
//   static tSearchSequence const ms_callDllMainSearchSequenceArray[]
//   CTheEntryLocator& __thiscall operator=(CTheEntryLocator const&)
#define ENTRYLOCATOR_EXPORT_AS(name, symbol, kind) " -export:\\\"" name "\\\"=" symbol kind

asm(".section .drectve\n"
    ".ascii \"" ENTRYLOCATOR_EXPORT_AS(
        "?GetAddressToCallDllMain@CTheEntryLocator@@SAP6G_NPAP6G_NPAUHINSTANCE__@@KPAX@Z0K1@ZXZ",
        "_ZN16CTheEntryLocator23GetAddressToCallDllMainEv", "") "\"\n"
    ".ascii \"" ENTRYLOCATOR_EXPORT_AS(
        "?SearchForCallDllMain@CTheEntryLocator@@SAP6G_NPAP6G_NPAUHINSTANCE__@@KPAX@Z0K1@ZPBXK@Z",
        "_ZN16CTheEntryLocator20SearchForCallDllMainEPKvm", "") "\"\n"
    ".ascii \"" ENTRYLOCATOR_EXPORT_AS(
        "?ms_callDllMainSearchSequenceArray@CTheEntryLocator@@2QBUtSearchSequence@@B",
        "_ZN16CTheEntryLocator33ms_callDllMainSearchSequenceArrayE", ",data") "\"\n"
    ".ascii \"" ENTRYLOCATOR_EXPORT_AS("??4CTheEntryLocator@@QAEAAV0@ABV0@@Z", "_ZN16CTheEntryLocatoraSERKS_",
                                       "") "\"\n"
    ".text");
