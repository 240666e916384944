// entrylocator.dll as another module uses it: its exported search, table and assignment, and the
// search of the loaded ntdll.dll, whose result is called like the loader calls an entry point.
#include <windows.h>

#include <cstring>
#include <vector>

#include "common/host/memory.h"
#include "hostsim/fixture.h"
#include "smallfixes/entrylocator/core/search.h"

namespace {

using Bytes = std::vector<unsigned char>;
using EntryPoint = bool(__stdcall*)(HMODULE, unsigned long, void*);
using EntryCall = bool(__stdcall*)(EntryPoint, HMODULE, unsigned long, void*);
using GetAddress = EntryCall(__cdecl*)();
using SearchRange = EntryCall(__cdecl*)(const void*, unsigned long);
using Assign = void*(HOST_THISCALL*)(void*, const void*);

// The names a module built with MSVC imports, and the same members under this compiler's names.
constexpr char kGetAddress[] = "?GetAddressToCallDllMain@CTheEntryLocator@@SAP6G_NPAP6G_NPAUHINSTANCE__@@KPAX@Z0K1@ZXZ";
// Exports are found by their exact text, so each spelling has to match the library's export table
// character for character.
constexpr char kSearch[] = "?SearchForCallDllMain@CTheEntryLocator@@SAP6G_NPAP6G_NPAUHINSTANCE__@@KPAX@Z0K1@ZPBXK@Z";
// This one names data: its address is the table itself and is read, not called.
constexpr char kTable[] = "?ms_callDllMainSearchSequenceArray@CTheEntryLocator@@2QBUtSearchSequence@@B";
constexpr char kAssign[] = "??4CTheEntryLocator@@QAEAAV0@ABV0@@Z";
constexpr const char* kSpellings[][2] = {
    {kGetAddress, "_ZN16CTheEntryLocator23GetAddressToCallDllMainEv"},
    {kSearch, "_ZN16CTheEntryLocator20SearchForCallDllMainEPKvm"},
    {kTable, "_ZN16CTheEntryLocator33ms_callDllMainSearchSequenceArrayE"},
    {kAssign, "_ZN16CTheEntryLocatoraSERKS_"},
};

// The record is global because an entry point has no parameter through which the test could pass
// its own object.
struct EntryCallRecord {
    HMODULE module = nullptr;
    unsigned long reason = 0;
    void* reserved = nullptr;
    int calls = 0;
} g_entryCall;

bool __stdcall RecordingEntryPoint(HMODULE module, unsigned long reason, void* reserved) {
    // The right side is built from the old count before the assignment, so a second call would
    // show as 2.
    g_entryCall = {module, reason, reserved, g_entryCall.calls + 1};
    return true;
}

Bytes Tail(const tSearchSequence& s) { return Bytes(s.bytes + 5, s.bytes + s.length); }

TEST(EntryLocator, BothSpellingsOfEveryMemberResolveToOneAddress) {
    hostsim::Plugin dll("entrylocator.dll");
    for (const auto& names : kSpellings) {
        void* const msvc = dll.Export(names[0]);
        // The null check is needed because two failed lookups would also compare equal below.
        EXPECT_NE(nullptr, msvc) << names[0];
        EXPECT_EQ(msvc, dll.Export(names[1])) << names[1];
    }
}

TEST(EntryLocator, ExportedTableSearchAndAssignment) {
    hostsim::Plugin dll("entrylocator.dll");
    const auto* table = static_cast<const tSearchSequence*>(dll.Export(kTable));
    ASSERT_NE(nullptr, table);
    for (std::size_t i = 0; i < entrylocator::kCallDllMainSequenceCount; ++i) {
        const tSearchSequence& expected = entrylocator::kCallDllMainSequences[i];
        // The lengths must agree before the bytes are compared, or memcmp could read past the
        // shorter sequence.
        ASSERT_EQ(expected.length, table[i].length);
        EXPECT_EQ(0, std::memcmp(expected.bytes, table[i].bytes, expected.length));
    }

    Bytes range(64, 0xCC);
    const Bytes tail = Tail(table[1]);
    // The 26-byte tail fills 20 to 45 of the 64 bytes, so the routine is reported at 20 - 5 = 15.
    std::memcpy(range.data() + 20, tail.data(), tail.size());
    const auto search = dll.Get<SearchRange>(kSearch);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(range.data() + 15),
              reinterpret_cast<std::uintptr_t>(search(range.data(), static_cast<unsigned long>(range.size()))));
    // 23 bytes is one less than the shortest compared part, and the export turns "not found" into
    // a null pointer.
    EXPECT_EQ(nullptr, search(range.data(), 23));

    int a = 0, b = 0;
    // Two plain ints serve as the objects, as only the returned address of the left operand is
    // checked.
    EXPECT_EQ(&a, dll.Get<Assign>(kAssign)(&a, &b));
}

TEST(EntryLocator, NtdllRoutineCallsTheEntryPointLikeTheLoader) {
    hostsim::Plugin dll("entrylocator.dll");
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    ASSERT_NE(nullptr, ntdll);
    const EntryCall found = dll.Get<GetAddress>(kGetAddress)();
    // The expected address comes from the same core search run here on the loaded ntdll.dll, so
    // this checks that the export searches that module, including when both find nothing.
    const std::uintptr_t expected =
        entrylocator::SearchImage(entrylocator::kCallDllMainSequences, entrylocator::kCallDllMainSequenceCount, ntdll);
    EXPECT_EQ(expected, reinterpret_cast<std::uintptr_t>(found));
    if (!found) return;  // this ntdll.dll has neither known form
    const auto base = reinterpret_cast<std::uintptr_t>(ntdll);
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(found), base);
    // The count has to start at 0 for the check of exactly one call.
    g_entryCall = {};
    int reserved = 0;
    // The found address is now really executed. The arguments after the entry point must arrive
    // there unchanged and its true result must come back.
    EXPECT_TRUE(found(&RecordingEntryPoint, ntdll, DLL_PROCESS_ATTACH, &reserved));
    EXPECT_EQ(1, g_entryCall.calls);
    EXPECT_EQ(ntdll, g_entryCall.module);
    EXPECT_EQ(static_cast<unsigned long>(DLL_PROCESS_ATTACH), g_entryCall.reason);
    EXPECT_EQ(&reserved, g_entryCall.reserved);
}

}  // namespace
