// The post-world and skeleton-update redirections: which site is taken, and how each is undone.
#include "common/host/pad.h"
#include "common/host/sites.h"
#include "common/patch.h"
#include "corpses_fixture.h"
#include "hostsim/layout.h"

namespace corpses_test {
namespace {

using hostsim::Addr;
namespace s = host::sites;
namespace layout = hostsim::layout;

class Redirection : public CorpseTest {
protected:
    Redirection() { loadInSetUp = false; }

    // The module's step ran when the control lock forced the pad words back to zero.
    bool StepRanThrough(Addr site) {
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
    EXPECT_EQ(post, hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5));
    EXPECT_TRUE(StepRanThrough(s::kGameProcessCall));
    EXPECT_EQ(1, hostsim::Rec().Calls("GameProcess"));  // the previous target still runs
}

TEST_F(Redirection, WorldProcessCallWhenFixedSiteIsNotACall) {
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
    const auto before = hostsim::Snapshot(layout::kPostWorldCallInWorldProcess, layout::kPostWorldCallInWorldProcess + 5);
    Load();
    EXPECT_NE(s::kPostWorldRoutine, hostsim::CallTargetAt(layout::kPostWorldCallInWorldProcess));
    EXPECT_TRUE(StepRanThrough(layout::kPostWorldCallInWorldProcess));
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
    rored.tickPhysics(16);
    EXPECT_EQ(0, host::Read<std::int16_t>(host::pad::kButtonWords[0]));
}

TEST_F(Redirection, ScriptTickDoesNothingWhileHooked) {
    Load();
    rored.lockCarryControls(1);
    host::At<std::int16_t>(host::pad::kButtonWords[0]) = 77;
    rored.tickPhysics(16);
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

void __cdecl ForeignGameProcess() {}
void __cdecl ForeignSkeleton() {}

TEST_F(Redirection, UnloadLeavesSitesAnotherPluginChainedOnTop) {
    Load();
    fk::CallSiteHook foreignGame, foreignSkeleton;
    ASSERT_TRUE(foreignGame.Chain(s::kGameProcessCall, reinterpret_cast<void*>(&ForeignGameProcess)));
    ASSERT_TRUE(foreignSkeleton.Chain(layout::kSkeletonCallInPedPreRender, reinterpret_cast<void*>(&ForeignSkeleton)));
    Unload();
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignGameProcess), hostsim::CallTargetAt(s::kGameProcessCall));
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignSkeleton), hostsim::CallTargetAt(layout::kSkeletonCallInPedPreRender));
}

TEST_F(Redirection, SkeletonCallMissingLeavesPreRenderAlone) {
    Break(layout::kSkeletonCallInPedPreRender);
    const auto before = hostsim::Snapshot(s::kPedPreRenderRangeStart, s::kPedPreRenderRangeEnd);
    Load();
    EXPECT_EQ(before, hostsim::Snapshot(s::kPedPreRenderRangeStart, s::kPedPreRenderRangeEnd));
}

TEST_F(Redirection, WrongVersionInstallsNothingAndExportsAnswerNothing) {
    hostsim::SetVersionWords(1, 2);
    const auto game = hostsim::Snapshot(s::kGameProcessCall, s::kGameProcessCall + 5);
    Load();
    EXPECT_EQ(game, hostsim::Snapshot(s::kGameProcessCall, s::kGameProcessCall + 5));
    rored.lockCarryControls(1);
    EXPECT_EQ(0, host::Read<std::uint8_t>(host::pad::kDisableFlags));
    EXPECT_EQ(0, rored.goalState(1, 5));
    void* car = hostsim::SpawnVehicle(403);
    EXPECT_EQ(0, rored.getCarCapacity(car));
}

}  // namespace
}  // namespace corpses_test
