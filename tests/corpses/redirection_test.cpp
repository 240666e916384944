// The post-world and skeleton-update redirections: which site is taken, and how each is undone.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/host/pad.h"
#include "common/host/sites.h"
#include "common/patch.h"
#include "corpses_fixture.h"
#include "hostsim/debug_output.h"
#include "hostsim/layout.h"
#include "hostsim/system_hook.h"

namespace corpses_test {
namespace {

using hostsim::Addr;
namespace s = host::sites;
namespace layout = hostsim::layout;

// Loads the module into a simulated host and checks which call it redirects to get its post-world
// step run. The order of preference is the fixed game-process call, the world-process call, the
// post-world call and finally the script tick. Each test alters or snapshots the host code first
// and then calls Load itself, since a change made after the load could not affect the choice.
// Seeded pad words show whether the step ran, and five-byte snapshots show which calls were left
// alone or restored.
class Redirection : public CorpseTest {
protected:
    // Loading is left to the test bodies, because broken calls, version words and refused pages
    // must be in place before the module looks for its sites.
    Redirection() { loadInSetUp = false; }

    // The module's step ran when the control lock forced the pad words back to zero.
    bool StepRanThrough(Addr site) {
        // The lock must be on before the site runs: the forced zero is the visible trace of the
        // step, and 77 is just a nonzero value for it to overwrite.
        rored.lockCarryControls(1);
        host::At<std::int16_t>(host::pad::kButtonWords[0]) = 77;
        hostsim::RunSite<void (*)()>(site);
        return host::Read<std::int16_t>(host::pad::kButtonWords[0]) == 0;
    }
    // Breaks a call so that no scan accepts it.
    static void Break(Addr site) { hostsim::FillHost(site, hostsim::kInt3, 5); }
};

TEST_F(Redirection, FixedGameProcessSiteFirst) {
    const auto post = hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5);
    Load();
    EXPECT_NE(s::kGameProcessBody, hostsim::CallTargetAt(s::kGameProcessCall));
    // The fallback call keeps its bytes, so the step cannot be reached from two sites in the same
    // pass.
    EXPECT_EQ(post, hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5));
    EXPECT_TRUE(StepRanThrough(s::kGameProcessCall));
    EXPECT_EQ(1, hostsim::Rec().Calls("GameProcess"));  // the previous target still runs
}

TEST_F(Redirection, WorldProcessCallWhenFixedSiteIsNotACall) {
    // Five int3 bytes cover a whole near call, one opcode byte and a 32-bit displacement, so
    // neither the opcode nor the old target is left to match.
    Break(s::kGameProcessCall);
    const auto post = hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5);
    Load();
    EXPECT_NE(s::kWorldProcess, hostsim::CallTargetAt(layout::kWorldProcessCallInGameProcess));
    EXPECT_EQ(post, hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5));
    EXPECT_TRUE(StepRanThrough(layout::kWorldProcessCallInGameProcess));
    EXPECT_EQ(1, hostsim::Rec().Calls("WorldProcess"));
}

TEST_F(Redirection, PostWorldCallAsLastChoice) {
    Break(s::kGameProcessCall);
    Break(layout::kWorldProcessCallInGameProcess);
    // Taken after the two breaks but before Load, so the comparison after Unload is against the
    // intact call at the third site.
    const auto before = hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5);
    Load();
    EXPECT_NE(s::kPostWorldRoutine, hostsim::CallTargetAt(layout::kPostWorldCallInWorldProcess));
    EXPECT_TRUE(StepRanThrough(layout::kPostWorldCallInWorldProcess));
    // The redirected call passes control on to the routine it replaced, exactly once per run.
    EXPECT_EQ(1, hostsim::Rec().Calls("PostWorld"));
    Unload();
    EXPECT_EQ(before, hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5));
}

TEST_F(Redirection, NoSiteLeavesTheScriptTick) {
    Break(s::kGameProcessCall);
    Break(layout::kWorldProcessCallInGameProcess);
    Break(layout::kPostWorldCallInWorldProcess);
    Load();
    rored.lockCarryControls(1);
    host::At<std::int16_t>(host::pad::kButtonWords[0]) = 77;
    // With no call left to redirect, the exported tick has to run the step itself, so the same 77
    // to 0 change is expected without running a site.
    rored.tickPhysics(16);
    EXPECT_EQ(0, host::Read<std::int16_t>(host::pad::kButtonWords[0]));
}

TEST_F(Redirection, ScriptTickDoesNothingWhileHooked) {
    Load();
    rored.lockCarryControls(1);
    host::At<std::int16_t>(host::pad::kButtonWords[0]) = 77;
    rored.tickPhysics(16);
    // The value survives because the hooked site now owns the step. If the tick ran it as well,
    // the step would happen twice for a script that keeps calling the tick.
    EXPECT_EQ(77, host::Read<std::int16_t>(host::pad::kButtonWords[0]));
}

TEST_F(Redirection, UnloadRestoresBothSites) {
    const auto game = hostsim::Snapshot(s::kGameProcessCall, s::kGameProcessCall + 5);
    const auto skeleton = hostsim::Snapshot(layout::kSkeletonCallInPedPreRender, layout::kSkeletonCallInPedPreRender + 5);
    Load();
    EXPECT_NE(s::kSkeletonUpdate, hostsim::CallTargetAt(layout::kSkeletonCallInPedPreRender));
    Unload();
    EXPECT_EQ(game, hostsim::Snapshot(s::kGameProcessCall, s::kGameProcessCall + 5));
    EXPECT_EQ(skeleton, hostsim::Snapshot(layout::kSkeletonCallInPedPreRender, layout::kSkeletonCallInPedPreRender + 5));
}

// The two foreign targets are empty because the test compares their addresses and does not run the
// sites.
void __cdecl ForeignGameProcess() {}
void __cdecl ForeignSkeleton() {}

TEST_F(Redirection, UnloadLeavesSitesAnotherPluginChainedOnTop) {
    Load();
    // Chained after Load, these hooks sit on top of the module's own, so at Unload the calls no
    // longer point at what the module wrote.
    fk::CallSiteHook foreignGame, foreignSkeleton;
    ASSERT_TRUE(foreignGame.Chain(s::kGameProcessCall, reinterpret_cast<void*>(&ForeignGameProcess)));
    ASSERT_TRUE(foreignSkeleton.Chain(layout::kSkeletonCallInPedPreRender, reinterpret_cast<void*>(&ForeignSkeleton)));
    // Writing the original bytes back here would cut the other plugin out of the chain, so the
    // module has to leave both calls as it finds them.
    Unload();
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignGameProcess), hostsim::CallTargetAt(s::kGameProcessCall));
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignSkeleton), hostsim::CallTargetAt(layout::kSkeletonCallInPedPreRender));
}

TEST_F(Redirection, SkeletonCallMissingLeavesPreRenderAlone) {
    Break(layout::kSkeletonCallInPedPreRender);
    // The snapshot spans the whole pre-render range, not just the broken call, so redirecting some
    // other call in the range by mistake would show up too.
    const auto before = hostsim::Snapshot(s::kPedPreRenderRangeStart, s::kPedPreRenderRangeEnd);
    Load();
    EXPECT_EQ(before, hostsim::Snapshot(s::kPedPreRenderRangeStart, s::kPedPreRenderRangeEnd));
}

TEST_F(Redirection, WrongVersionInstallsNothingAndExportsAnswerNothing) {
    // The version words have to change before Load, because the decision to install nothing is
    // made from them there.
    hostsim::SetVersionWords(1, 2);
    const auto game = hostsim::Snapshot(s::kGameProcessCall, s::kGameProcessCall + 5);
    Load();
    EXPECT_EQ(game, hostsim::Snapshot(s::kGameProcessCall, s::kGameProcessCall + 5));
    rored.lockCarryControls(1);
    EXPECT_EQ(0, host::Read<std::uint8_t>(host::pad::kDisableFlags));
    EXPECT_EQ(0, rored.goalState(1, 5));
    // Model 403 has a capacity of 12 when the module is active, so 0 here comes from the export
    // declining to answer.
    void* car = hostsim::SpawnVehicle(403);
    EXPECT_EQ(0, rored.getCarCapacity(car));
}

// Pages whose protection cannot be changed, as when another program holds them.
std::vector<Addr> g_refusedPages;

// Fails for a listed page the way the system would, with FALSE and an access-denied error. Other
// requests go through VirtualProtectEx on the current process, since calling VirtualProtect would
// lead straight back into this replacement. Only the page holding the start address is compared.
BOOL WINAPI RefusingVirtualProtect(LPVOID address, SIZE_T size, DWORD protect, PDWORD old) {
    // Clearing the low 12 bits gives the start of the 4 KB page: 0x00401A2C becomes 0x00401000.
    const Addr page = reinterpret_cast<Addr>(address) & ~Addr{0xFFF};
    for (Addr refused : g_refusedPages) {
        if (refused == page) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    return VirtualProtectEx(GetCurrentProcess(), address, size, protect, old);
}

Addr PageOf(Addr site) { return site & ~Addr{0xFFF}; }

// Builds the exact text searched for in the debug output. The address is padded to eight uppercase
// digits, so 0x401A2C reads 0x00401A2C; the 42 characters fit the buffer.
std::string RefusalLine(Addr site) {
    char line[64];
    std::snprintf(line, sizeof line, "corpses: redirection at 0x%08X refused", static_cast<unsigned>(site));
    return line;
}

// Refusal works on whole pages, so the rows rely on the three sites lying on different pages.
// Otherwise refusing one site would also block the site the row expects to be taken.
TEST_F(Redirection, SitesWhosePageRefusesAProtectionChange) {
    struct Case {
        const char* name;
        std::vector<Addr> refused;
        Addr taken;  // 0: no post-world site, the script tick steps
    } cases[] = {
        {"fixed site", {PageOf(s::kGameProcessCall)}, layout::kWorldProcessCallInGameProcess},
        {"fixed and world-process call",
         {PageOf(s::kGameProcessCall), PageOf(layout::kWorldProcessCallInGameProcess)},
         layout::kPostWorldCallInWorldProcess},
        {"all three",
         {PageOf(s::kGameProcessCall), PageOf(layout::kWorldProcessCallInGameProcess),
          PageOf(layout::kPostWorldCallInWorldProcess)},
         0},
    };
    const Addr sites[] = {s::kGameProcessCall, layout::kWorldProcessCallInGameProcess,
                          layout::kPostWorldCallInWorldProcess};
    // The rows share one host, so each must end with the lock off, the module unloaded and the
    // three calls back to their starting bytes.
    for (const Case& c : cases) {
        std::vector<std::vector<std::uint8_t>> before;
        for (Addr site : sites) before.push_back(hostsim::Snapshot(site, site + 5));
        g_refusedPages = c.refused;
        // Without this, a refusal line logged in an earlier row could satisfy the search in a
        // later one.
        hostsim::ClearDebugOutput();
        {
            // The replacement lives only for this block, so Unload and the later rows change page
            // protection normally.
            const hostsim::SystemEntryHook refuse("kernel32.dll", "VirtualProtect",
                                                  reinterpret_cast<const void*>(&RefusingVirtualProtect));
            ASSERT_TRUE(refuse.Installed());
            Load();
        }
        g_refusedPages.clear();
        for (int i = 0; i < 3; ++i) {
            if (sites[i] == c.taken) continue;
            EXPECT_EQ(before[i], hostsim::Snapshot(sites[i], sites[i] + 5)) << c.name << ": site " << i;
        }
        // The line names the fixed site, and it is expected only when all three sites refuse. A
        // successful fallback stays silent.
        const bool reported = hostsim::DebugOutput().find(RefusalLine(s::kGameProcessCall)) != std::string::npos;
        if (c.taken) {
            // Index 0 needs no branch, because each row refuses the page of the fixed site.
            const int taken = c.taken == sites[1] ? 1 : 2;
            EXPECT_NE(before[taken], hostsim::Snapshot(c.taken, c.taken + 5)) << c.name;
            EXPECT_TRUE(StepRanThrough(c.taken)) << c.name;
            EXPECT_FALSE(reported) << c.name;
        } else {
            EXPECT_TRUE(reported) << c.name;
            rored.lockCarryControls(1);
            host::At<std::int16_t>(host::pad::kButtonWords[0]) = 77;
            rored.tickPhysics(16);
            EXPECT_EQ(0, host::Read<std::int16_t>(host::pad::kButtonWords[0])) << c.name;
        }
        // Released before Unload so that the next row does not begin with the controls locked.
        rored.lockCarryControls(0);
        Unload();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(before[i], hostsim::Snapshot(sites[i], sites[i] + 5)) << c.name;
    }
}

TEST_F(Redirection, SkeletonPageRefusingEndsTheSearch) {
    const auto before = hostsim::Snapshot(s::kPedPreRenderRangeStart, s::kPedPreRenderRangeEnd);
    g_refusedPages = {PageOf(layout::kSkeletonCallInPedPreRender)};
    hostsim::ClearDebugOutput();
    {
        const hostsim::SystemEntryHook refuse("kernel32.dll", "VirtualProtect",
                                              reinterpret_cast<const void*>(&RefusingVirtualProtect));
        ASSERT_TRUE(refuse.Installed());
        Load();
    }
    g_refusedPages.clear();
    EXPECT_EQ(before, hostsim::Snapshot(s::kPedPreRenderRangeStart, s::kPedPreRenderRangeEnd));
    // The report carries the start of the searched range, not the address of the call that
    // refused.
    EXPECT_NE(std::string::npos, hostsim::DebugOutput().find(RefusalLine(s::kPedPreRenderRangeStart)));
    // The carry still follows the carrier without the skeleton site.
    void* carrier = hostsim::SpawnPed(7, {0, 0, 0});
    // The corpse starts 3 units from the carrier, so an x below 1 after one frame means it was
    // moved to the carrier.
    void* corpse = hostsim::SpawnPed(8, {3, 0, 0}, 0.0f);
    rored.setCarrySync(carrier, corpse);
    Frame();
    EXPECT_LT(hostsim::PositionOf(corpse).x, 1.0f);
}

}  // namespace
}  // namespace corpses_test
