// The security cameras' redirections in the host image: where they go, chaining with other
// hooks at the script-text call, and undoing them at unload.
#include <windows.h>

#include <string>
#include <vector>

#include "common/host/sites.h"
#include "common/patch.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "seccam_fixture.h"

namespace {

using hostsim::Addr;
namespace layout = hostsim::layout;

// Loads the plugin into a simulated host image and reads back where its call instructions point.
// Tests first arrange the image, for example with another hook or a different version, then call
// Load, run the host's routines and usually Unload. Call counts and g_trace show that each routine
// in a chain still ran, and the bytes at the sites show what unloading put back.
std::string g_trace;
using TextFn = void(__cdecl*)(int);
// Holds the target that ForeignTextHook passes the call on to. It must be set after Chain and
// before the site runs, or the hook would call through null.
TextFn g_foreignPrev = nullptr;
void __cdecl ForeignTextHook(int flag) {
    g_trace += "foreign;";
    g_foreignPrev(flag);
}
// Passes nothing on, so its trace entry alone shows that the call reached it.
void __cdecl OtherGameRoutine() { g_trace += "other;"; }

// For a loaded DLL the allocation base of its pages equals its module handle. The zeroed structure
// makes a failed query compare as null, so it doesn't match a loaded module.
bool InModule(HMODULE module, Addr address) {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(reinterpret_cast<void*>(address), &info, sizeof info);
    return info.AllocationBase == module;
}

// The five bytes of every call site the cameras and lasers may redirect.
std::vector<std::uint8_t> OurSites() {
    std::vector<std::uint8_t> bytes;
    for (const Addr site : {Addr{layout::kSecCamCallInGameProcess}, Addr{host::sites::kGameProcessCall},
                            Addr{host::sites::kDrawScriptText}, Addr{layout::kBulletTraceRenderCall}}) {
        // A near call is one opcode byte and a four-byte relative displacement, five bytes in all.
        const auto bytesAt = hostsim::Snapshot(site, site + 5);
        bytes.insert(bytes.end(), bytesAt.begin(), bytesAt.end());
    }
    return bytes;
}

class SecCamChainTest : public seccam_test::SecCamTest {
protected:
    // Goes straight to HostTest::SetUp and skips the one of SecCamTest, so that each test can
    // change the image before it calls Load itself.
    void SetUp() override {
        hostsim::HostTest::SetUp();
        g_trace.clear();
    }
};

TEST_F(SecCamChainTest, GameProcessCallFoundInBodyAndScriptTextChained) {
    const auto before = OurSites();
    Load();
    EXPECT_TRUE(InModule(Dll().Module(), hostsim::CallTargetAt(layout::kSecCamCallInGameProcess)));
    EXPECT_TRUE(InModule(Dll().Module(), hostsim::CallTargetAt(host::sites::kDrawScriptText)));
    hostsim::Rec().ClearDraws();
    hostsim::RunFrame();
    // A count of exactly one shows that the hook neither swallows the host's routine nor runs it
    // twice.
    EXPECT_EQ(1, hostsim::Rec().Calls("SecCamProcess"));
    EXPECT_EQ(1, hostsim::Rec().Calls("GameProcess"));
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawScriptText"));
    Unload();
    EXPECT_EQ(before, OurSites());
}

TEST_F(SecCamChainTest, FallsBackToTheIdleLoopCallWhenTheBodyHasNoCameraCall) {
    // The call in the body now leads somewhere other than the camera routine, so the plugin must
    // leave it alone and take the outer call instead.
    hostsim::PlaceCall(layout::kSecCamCallInGameProcess, reinterpret_cast<const void*>(&OtherGameRoutine));
    Load();
    EXPECT_EQ(reinterpret_cast<Addr>(&OtherGameRoutine), hostsim::CallTargetAt(layout::kSecCamCallInGameProcess));
    EXPECT_TRUE(InModule(Dll().Module(), hostsim::CallTargetAt(host::sites::kGameProcessCall)));
    hostsim::Rec().ClearDraws();
    hostsim::RunGameProcess();
    EXPECT_EQ(1, hostsim::Rec().Calls("GameProcess"));  // the host routine still runs, once
    EXPECT_EQ("other;", g_trace);
    Unload();
    EXPECT_EQ(host::sites::kGameProcessBody, hostsim::CallTargetAt(host::sites::kGameProcessCall));
}

TEST_F(SecCamChainTest, ChainsOverAHookAlreadyAtTheScriptTextCall) {
    fk::CallSiteHook foreign;
    ASSERT_TRUE(foreign.Chain(host::sites::kDrawScriptText, reinterpret_cast<void*>(&ForeignTextHook)));
    g_foreignPrev = reinterpret_cast<TextFn>(foreign.prevTarget);
    // Loaded second, the plugin is the outer hook: it calls the foreign one, which calls the host.
    // Unloading must therefore bring back the foreign target and not the host's routine.
    Load();
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    EXPECT_EQ("foreign;", g_trace);
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawScriptText"));
    Unload();
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignTextHook), hostsim::CallTargetAt(host::sites::kDrawScriptText));
}

TEST_F(SecCamChainTest, LeavesAHookChainedAfterItInPlaceAtUnload) {
    Load();
    fk::CallSiteHook foreign;
    ASSERT_TRUE(foreign.Chain(host::sites::kDrawScriptText, reinterpret_cast<void*>(&ForeignTextHook)));
    g_foreignPrev = reinterpret_cast<TextFn>(foreign.prevTarget);
    // Here the foreign hook is the outer one and its saved target lies in the plugin.
    EXPECT_TRUE(InModule(Dll().Module(), reinterpret_cast<Addr>(foreign.prevTarget)));
    const auto withForeign = hostsim::Snapshot(host::sites::kDrawScriptText, host::sites::kDrawScriptText + 5);
    Unload();
    // Writing the old bytes back would cut the foreign hook out of the chain, so the site must
    // stay as it was.
    EXPECT_EQ(withForeign, hostsim::Snapshot(host::sites::kDrawScriptText, host::sites::kDrawScriptText + 5));
}

TEST_F(SecCamChainTest, VersionGateFailureInstallsNothing) {
    hostsim::SetVersionWords(1, 2);
    Load();
    EXPECT_EQ(host::sites::kSecCamProcessRoutine, hostsim::CallTargetAt(layout::kSecCamCallInGameProcess));
    EXPECT_EQ(host::sites::kGameProcessBody, hostsim::CallTargetAt(host::sites::kGameProcessCall));
    EXPECT_EQ(layout::kBulletTraceRender, hostsim::CallTargetAt(layout::kBulletTraceRenderCall));
    // Starting from -1 shows that the export writes zeros to both outputs even when nothing was
    // installed.
    int cam = -1, percent = -1;
    EXPECT_EQ(0, x.CheckPlayer(hostsim::Player(), 0, 0.0f, &cam, &percent));
    EXPECT_EQ(0, cam);
    EXPECT_EQ(0, percent);
    EXPECT_EQ(0, x.GetCount());
}

}  // namespace
