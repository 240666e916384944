// The range scans of the real fieldkit.asi that find the calls it redirects: the zones' radar and
// map overlay calls, the security cameras' game-process call and the lasers' bullet-trace call.
// A scan looks at E8 positions in [start, end), the last four included, and reads the host
// region by region.
#include <windows.h>

#include <cmath>
#include <string>

#include "common/host/radar.h"
#include "common/host/sites.h"
#include "editors_fixture.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"

namespace zoneeditors_host {
namespace {

using hostsim::Addr;
using hostsim::Radar;
namespace r = host::radar;
namespace s = host::sites;

class CallScanHostTest : public EditorsHost {
protected:
    // The E8 at `site` leads into the plug-in.
    bool CallsIntoPlugin(Addr site) const {
        if (!hostsim::IsCallAt(site)) return false;
        HMODULE owner = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(hostsim::CallTargetAt(site)), &owner);
        return owner != nullptr && owner == plugin->Module();
    }
};

constexpr const char* kDangerZone = "COUNT=1\nZ0=0,0,-100.0,-100.0,100.0,100.0";

struct MovedCall {
    const char* name;
    Addr defaultSite;  // the simulator's own call, removed
    Addr site;         // where the call is placed instead
    Addr target;
};

// Calls the host holds elsewhere than the simulator's default places: each must be found.
TEST_F(CallScanHostTest, CallsAtTheEdgesOfTheirRangesAreRedirected) {
    const MovedCall cases[] = {
        {"mini radar, E8 on the last byte", hostsim::layout::kMiniRadarOverlayCall, r::kMiniRadarScanEnd - 1,
         r::kOverlayRoutine},
        {"mini radar, E8 4 bytes before the end", hostsim::layout::kMiniRadarOverlayCall, r::kMiniRadarScanEnd - 4,
         r::kOverlayRoutine},
        {"mini radar, E8 on the first byte", hostsim::layout::kMiniRadarOverlayCall, r::kMiniRadarScanStart,
         r::kOverlayRoutine},
        {"map, E8 on the last byte", hostsim::layout::kMapOverlayCall, r::kMapScanEnd - 1, r::kOverlayRoutine},
        {"map fallback range", hostsim::layout::kMapOverlayCall, r::kMapFallbackScanStart + 0x40, r::kOverlayRoutine},
        {"map fallback, E8 on the last byte", hostsim::layout::kMapOverlayCall, r::kMapFallbackScanEnd - 1,
         r::kOverlayRoutine},
        {"security cameras, E8 on the last byte", hostsim::layout::kSecCamCallInGameProcess,
         s::kGameProcessBodyEnd - 1, s::kSecCamProcessRoutine},
        {"lasers, E8 on the last byte", hostsim::layout::kBulletTraceRenderCall, s::kBulletTraceScanEnd - 1,
         s::kBulletTraceRender},
    };
    for (const MovedCall& c : cases) {
        SCOPED_TRACE(c.name);
        hostsim::ResetHost();
        hostsim::FillHost(c.defaultSite, hostsim::kInt3, 5);
        hostsim::PlaceCall(c.site, c.target);
        LoadEditors();
        EXPECT_TRUE(CallsIntoPlugin(c.site));
        Unload();
        EXPECT_EQ(hostsim::CallTargetAt(c.site), c.target);  // put back on unload
    }
}

// Past the end a call is not the range's: the scan leaves it alone.
TEST_F(CallScanHostTest, CallJustPastTheRangeIsLeftAlone) {
    hostsim::FillHost(hostsim::layout::kMiniRadarOverlayCall, hostsim::kInt3, 5);
    hostsim::PlaceCall(r::kMiniRadarScanEnd, r::kOverlayRoutine);
    LoadEditors();
    EXPECT_EQ(hostsim::CallTargetAt(r::kMiniRadarScanEnd), r::kOverlayRoutine);
}

// The game-process body spans two pages; one of them made writable by someone else splits the
// host's code into regions of different protection, and the call in the second is still found.
TEST_F(CallScanHostTest, ScanCrossesRegionsOfDifferentProtection) {
    const Addr firstPage = s::kGameProcessBody & ~Addr{0xFFF};
    ASSERT_NE(firstPage, hostsim::layout::kSecCamCallInGameProcess & ~Addr{0xFFF});
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(reinterpret_cast<void*>(firstPage), 0x1000, PAGE_EXECUTE_READWRITE, &old));
    ASSERT_NE(hostsim::ProtectionAt(firstPage), hostsim::ProtectionAt(hostsim::layout::kSecCamCallInGameProcess));
    LoadEditors();
    EXPECT_TRUE(CallsIntoPlugin(hostsim::layout::kSecCamCallInGameProcess));
}

// The map's call only in the fallback range: the menu map still shows the zones.
TEST_F(CallScanHostTest, MapCallInTheFallbackRangeDrawsTheZones) {
    constexpr Addr kFallbackSite = r::kMapFallbackScanStart + 0x40;
    hostsim::RemoveMapOverlayCall();
    hostsim::PlaceCall(kFallbackSite, r::kOverlayRoutine);
    LoadEditors();
    StartMission(kDangerZone);
    Radar().quads.clear();
    hostsim::RunSite<void(__cdecl*)(int)>(kFallbackSite, 1);
    ASSERT_EQ(Radar().overlayFlags.size(), 1u);  // the host's overlay ran first
    EXPECT_TRUE(Radar().overlayFlags[0]);
    ASSERT_EQ(Radar().quads.size(), 2u);
    EXPECT_EQ(Radar().quads[0].color.a, 145);
}

// A zone covering the whole mini radar is cut to the 32-gon of apothem 0.96 inscribed in the
// disc: every corner lies between the apothem and the circumradius, none at a square's corner.
TEST_F(CallScanHostTest, MiniRadarCutsAlongTheThirtyTwoGon) {
    LoadEditors();
    StartMission("COUNT=1\nZ0=1,3,-3000.0,-3000.0,3000.0,3000.0");
    Radar().quads.clear();
    hostsim::RunMiniRadarOverlay();
    ASSERT_GE(Radar().quads.size(), 30u);  // a fan over at least 32 corners
    const float apothem = 0.96f * Radar().radius;
    const float circumradius = apothem / std::cos(3.14159265f / 32);
    float nearest = 1e9f, farthest = 0;
    for (const hostsim::QuadDraw& q : Radar().quads) {
        for (int k = 0; k < 8; k += 2) {
            const float d = std::hypot(q.v[k] - Radar().originX, q.v[k + 1] - Radar().originY);
            nearest = std::fmin(nearest, d);
            farthest = std::fmax(farthest, d);
        }
    }
    EXPECT_GE(nearest, apothem - 0.01f);
    EXPECT_LE(farthest, circumradius + 0.01f);
    EXPECT_NEAR(farthest, circumradius, 0.05f);  // the 32-gon's corners are reached
    EXPECT_EQ(Radar().quads[0].color.a, 118);     // a safe zone on the mini radar

    // The menu map cuts the same zone to its rectangle instead.
    Radar().quads.clear();
    hostsim::RunMenuMapOverlay();
    ASSERT_EQ(Radar().quads.size(), 2u);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const hostsim::QuadDraw& q : Radar().quads) {
        for (int k = 0; k < 8; k += 2) {
            left = std::fmin(left, q.v[k]);
            right = std::fmax(right, q.v[k]);
            top = std::fmin(top, q.v[k + 1]);
            bottom = std::fmax(bottom, q.v[k + 1]);
        }
    }
    EXPECT_NEAR(left, Radar().originX - 1.85f * Radar().radius, 0.01f);
    EXPECT_NEAR(right, Radar().originX + 1.85f * Radar().radius, 0.01f);
    EXPECT_NEAR(top, Radar().originY - 1.25f * Radar().radius, 0.01f);
    EXPECT_NEAR(bottom, Radar().originY + 1.25f * Radar().radius, 0.01f);
}

}  // namespace
}  // namespace zoneeditors_host
