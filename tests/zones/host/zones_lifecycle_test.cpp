// Start and stop of the zones on the real plug-in: the script-text chain, the version gate, the
// folders, and host bytes after unload.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/host/clock.h"
#include "common/host/sites.h"
#include "hostsim/debug_output.h"
#include "hostsim/image.h"
#include "zones_fixture.h"

namespace zones_host {
namespace {

using hostsim::Addr;

constexpr Addr kSite = host::sites::kDrawScriptText;

bool InsideModule(Addr address, HMODULE module) {
    HMODULE owner = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(address), &owner);
    return owner == module;
}

// Another plug-in's hook on the script-text call: counts and calls what it replaced.
Addr g_foreignPrevious = 0;
int g_foreignCalls = 0;
void __cdecl ForeignHook(std::uint32_t flag) {
    ++g_foreignCalls;
    reinterpret_cast<void(__cdecl*)(std::uint32_t)>(g_foreignPrevious)(flag);
}

class ZonesLifecycle : public ZonesHost {
protected:
    // A running mission with the player inside a danger zone that only tints.
    void StartTintingMission() {
        StartMission("DANGER_FAIL=0\nCOUNT=1\nZ0=0,0,-50,-50,50,50\n");
    }
};

TEST_F(ZonesLifecycle, CleanLoadAndUnloadLeaveEveryHostByte) {
    const auto before = hostsim::Snapshot(hostsim::kHostLow, hostsim::kHostHigh);
    const Addr hostTarget = hostsim::CallTargetAt(kSite);
    const std::uint32_t gameTime = host::clock::GameTimeMs();
    Load();
    EXPECT_TRUE(InsideModule(hostsim::CallTargetAt(kSite), plugin->Module()));
    StartTintingMission();
    Frames(3);
    Unload();
    hostsim::SetGameTime(gameTime);  // the frames moved the host's clock
    EXPECT_EQ(hostTarget, hostsim::CallTargetAt(kSite));
    EXPECT_EQ("", hostsim::DescribeDifferences(before, hostsim::kHostLow));
}

TEST_F(ZonesLifecycle, CreatesTheFiveFolders) {
    Load();
    for (const char* folder : {"modloader", "modloader\\KIRO(Stable)", "modloader\\KIRO(Stable)\\Main",
                               "modloader\\KIRO(Stable)\\Main\\ZonesImg",
                               "modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars"}) {
        const DWORD attributes = GetFileAttributesA(Scratch().File(folder).c_str());
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, attributes) << folder;
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << folder;
    }
}

TEST_F(ZonesLifecycle, ZonesStartWhenTheVersionGateFails) {
    hostsim::SetVersionWords(0, 0);
    Load();
    EXPECT_TRUE(InsideModule(hostsim::CallTargetAt(kSite), plugin->Module()));
    StartTintingMission();
    Frame();
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawScriptText"));  // the host's routine still runs
    EXPECT_EQ(1u, ScreenRects().size());                   // and so does the zones' tint
}

TEST_F(ZonesLifecycle, ChainsThroughAPluginThatHookedFirst) {
    g_foreignCalls = 0;
    g_foreignPrevious = hostsim::CallTargetAt(kSite);
    hostsim::PlaceCall(kSite, reinterpret_cast<const void*>(&ForeignHook));
    Load();
    StartTintingMission();
    g_foreignCalls = 0;
    Frame();
    EXPECT_EQ(1, g_foreignCalls);
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawScriptText"));
    EXPECT_EQ(1u, ScreenRects().size());
    Unload();
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignHook), hostsim::CallTargetAt(kSite));
}

TEST_F(ZonesLifecycle, LeavesTheSiteToAPluginThatHookedLater) {
    Load();
    g_foreignPrevious = hostsim::CallTargetAt(kSite);
    hostsim::PlaceCall(kSite, reinterpret_cast<const void*>(&ForeignHook));
    const auto bytes = hostsim::Snapshot(kSite, kSite + 5);
    Unload();
    EXPECT_EQ(bytes, hostsim::Snapshot(kSite, kSite + 5));
}

// The line the plug-in writes to the debug output for a refused script-text site.
std::string RefusalLine() {
    char line[64];
    std::snprintf(line, sizeof line, "fieldkit: zones: redirection at 0x%08X refused", static_cast<unsigned>(kSite));
    return line;
}

TEST_F(ZonesLifecycle, ARefusedSiteIsReportedAndLeftAlone) {
    hostsim::FillHost(kSite, 0x90, 5);  // another plug-in replaced the call with NOPs
    const auto bytes = hostsim::Snapshot(kSite, kSite + 5);
    hostsim::ClearDebugOutput();
    Load();
    EXPECT_NE(std::string::npos, hostsim::DebugOutput().find(RefusalLine())) << hostsim::DebugOutput();
    EXPECT_EQ(bytes, hostsim::Snapshot(kSite, kSite + 5));
}

TEST_F(ZonesLifecycle, AnInstalledSiteIsNotReported) {
    hostsim::ClearDebugOutput();
    Load();
    EXPECT_TRUE(InsideModule(hostsim::CallTargetAt(kSite), plugin->Module()));
    EXPECT_EQ(std::string::npos, hostsim::DebugOutput().find(RefusalLine())) << hostsim::DebugOutput();
}

TEST_F(ZonesLifecycle, HookWithTrueFlagOnlyRunsThePreviousTarget) {
    Load();
    StartTintingMission();
    hostsim::RunSite<void(__cdecl*)(std::uint32_t)>(kSite, 1u);
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawScriptText"));
    EXPECT_TRUE(ScreenRects().empty());
    EXPECT_EQ(0, hostsim::Rec().Calls("DrawFrameText"));
}

}  // namespace
}  // namespace zones_host
