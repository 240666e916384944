// Tint, panel choice with bar values and entry time, banner geometry, screen size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "zone_frame_sim.h"

namespace {

using mod_zones::kZoneDanger;
using mod_zones::kZoneHealer;
using mod_zones::kZoneSafe;
using zones_test::FrameSim;

TEST(ZoneVisuals, TintRisesAtThreePointFiveAndFallsAtThree) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10, 5);
    sim.fx.dangerFail = 0;
    sim.Frame(20);
    // The first frame only sets the time base, so five deltas of 0.02 s at 3.5 per second give
    // 0.35.
    auto r = sim.Frames(5, 20);  // 0.1 s: 0.35
    ASSERT_TRUE(r.tint);
    EXPECT_NEAR(0.35, sim.rt.fxAlpha, 1e-5);
    EXPECT_EQ(0, r.tintDraw.x1);
    // The rectangle is given bottom edge first: y1 is the screen height and y2 is 0.
    EXPECT_EQ(720, r.tintDraw.y1);
    EXPECT_EQ(1280, r.tintDraw.x2);
    EXPECT_EQ(0, r.tintDraw.y2);
    EXPECT_EQ(55, r.tintDraw.color.r);  // BLUE of the palette
    EXPECT_EQ(115, r.tintDraw.color.g);
    EXPECT_EQ(245, r.tintDraw.color.b);
    // The fade scales the palette's own alpha of 74 and the product is cut to an integer: 0.35 *
    // 74 = 25.9 is drawn as 25.
    EXPECT_EQ(static_cast<int>(sim.rt.fxAlpha * 74), r.tintDraw.color.a);
    sim.Frames(50, 20);
    EXPECT_EQ(1, sim.rt.fxAlpha);

    sim.PlaceAt(100, 100);
    r = sim.Frames(10, 20);  // 0.2 s: 0.6 gone
    EXPECT_NEAR(0.4, sim.rt.fxAlpha, 1e-5);
    EXPECT_TRUE(r.tint);
    // 0.4 s at 3 per second would take 1.2, more than the 0.4 left; the fade stops at 0, the
    // stored colour's alpha is cleared too, and nothing is drawn.
    r = sim.Frames(20, 20);
    EXPECT_EQ(0, sim.rt.fxAlpha);
    EXPECT_EQ(0, sim.rt.fxActiveRGBA.a);
    EXPECT_FALSE(r.tint);
}

// Settings from 2 up replace the zone's own colour with a fixed one; a setting of 1, the default,
// uses the zone's colour as the test above shows.
TEST(ZoneVisuals, FxSettingsPickTheTableColour) {
    struct Case { int setting; int r, g, b, a; };
    const Case cases[] = {
        {2, 225, 30, 30, 80}, {3, 245, 130, 30, 76}, {4, 240, 210, 35, 66}, {5, 40, 210, 80, 72},
        {6, 40, 200, 230, 74}, {7, 45, 110, 245, 76}, {8, 175, 65, 240, 76}, {9, 245, 75, 175, 76},
        {10, 8, 8, 12, 125}, {11, 245, 245, 250, 62}, {12, 145, 235, 45, 72}, {13, 155, 20, 45, 86},
    };
    for (const Case& c : cases) {
        FrameSim sim;
        sim.AddZone(kZoneHealer, -10, -10, 10, 10);
        sim.fx.healerFx = c.setting;
        sim.Frame(20);
        // 0.8 s is more than the 0.29 s a full fade needs, so the drawn alpha equals the table's
        // value.
        sim.Frames(40, 20);
        const auto r = sim.Frame(20);
        ASSERT_TRUE(r.tint) << c.setting;
        EXPECT_EQ(c.r, r.tintDraw.color.r) << c.setting;
        EXPECT_EQ(c.g, r.tintDraw.color.g) << c.setting;
        EXPECT_EQ(c.b, r.tintDraw.color.b) << c.setting;
        EXPECT_EQ(c.a, r.tintDraw.color.a) << c.setting;
    }
}

TEST(ZoneVisuals, FxZeroMeansNoTintAndFallsThroughToNothing) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.AddZone(kZoneSafe, -20, -20, 20, 20);
    sim.fx.dangerFail = 0;
    sim.fx.dangerFx = 0;
    const auto r = sim.Frames(30, 20);
    EXPECT_FALSE(r.tint);  // danger wins membership; the safe tint does not show through
}

TEST(ZoneVisuals, PanelChoiceAndEntryTime) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, 0, 0, 10, 10);
    sim.AddZone(kZoneSafe, 20, 0, 30, 10);
    sim.AddZone(kZoneHealer, 40, 0, 50, 10);
    sim.fx.dangerFail = 0;
    struct Step { float x; int panel; };
    // The panel goes straight from one type to the next and then away (-1). The last step returns
    // to danger, which must get a new entry time and not the one of the first visit.
    const Step steps[] = {{5, kZoneDanger}, {25, kZoneSafe}, {45, kZoneHealer}, {100, -1}, {5, kZoneDanger}};
    for (const Step& s : steps) {
        sim.PlaceAt(s.x, 5);
        // Frame moves the clock before it runs the zones, so the entry is stamped 20 ms after the
        // present time.
        const std::uint32_t enter = sim.clock.realNowMs + 20;
        auto r = sim.Frame(20);
        EXPECT_EQ(s.panel, sim.rt.hudActiveZonePrev);
        EXPECT_EQ(s.panel >= 0, r.panel);
        if (s.panel < 0) continue;
        EXPECT_EQ(s.panel, r.panelFrame.zoneType);
        EXPECT_EQ(enter, sim.rt.hudZoneEnterMs);
        r = sim.Frames(25, 20);  // the entry time stays while the panel stays
        EXPECT_EQ(enter, r.panelFrame.enteredMs);
        EXPECT_NEAR(0.5, r.panelFrame.secondsShown, 1e-5);
        EXPECT_FLOAT_EQ(1.0f, r.panelFrame.scale);
        EXPECT_EQ(1280, r.panelFrame.screenWidth);
    }
}

TEST(ZoneVisuals, DangerBarValues) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 0;
    sim.player.health = 60;
    sim.player.maxHealth = 150;
    auto r = sim.Frame(20);
    ASSERT_TRUE(r.panel);
    EXPECT_TRUE(r.panelFrame.mainBar.shown);
    // 60 of 150 health.
    EXPECT_FLOAT_EQ(0.4f, r.panelFrame.mainBar.value);
    EXPECT_FALSE(r.panelFrame.ammoBar.shown);

    sim.player.maxHealth = 40;  // below 50: full
    EXPECT_FLOAT_EQ(1, sim.Frame(20).panelFrame.mainBar.value);
    sim.player.maxHealth = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(1, sim.Frame(20).panelFrame.mainBar.value);

    sim.fx.dangerFail = 4;  // the wanted-star mode has no bar
    EXPECT_FALSE(sim.Frame(20).panelFrame.mainBar.shown);

    sim.fx.dangerFail = 3;  // fail bar: hidden while nearly empty
    // Emptied by hand so that the fill is known: one frame adds 0.02 / 6 = 0.0033, too little to
    // show, and six frames make 0.02, which is shown.
    sim.rt.dangerBar = 0;
    r = sim.Frame(20);
    EXPECT_FALSE(r.panelFrame.mainBar.shown);
    r = sim.Frames(5, 20);
    EXPECT_TRUE(r.panelFrame.mainBar.shown);
    EXPECT_NEAR(6 * 0.02 / 6, r.panelFrame.mainBar.value, 1e-5);
}

TEST(ZoneVisuals, DangerBarShowsCarHealthWhileTheCarIsDamaged) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 0;
    sim.fx.dangerVehRate = 20;
    sim.player.inVehicle = true;
    sim.player.vehicle = {true, 0x5000, 0, 0, 400, 700};
    sim.player.health = 30;
    auto r = sim.Frame(20);
    // The bar shows vehicle health as a share of 1000. The first frame has no delta and leaves
    // 700; the second takes 1.0 and gives 0.699.
    EXPECT_FLOAT_EQ(0.7f, r.panelFrame.mainBar.value);
    r = sim.Frame(20);
    EXPECT_FLOAT_EQ(0.699f, r.panelFrame.mainBar.value);
    // This model is excluded from vehicle damage, so the bar falls back to the player's 30 of 100.
    sim.player.vehicle.model = 509;  // a bike: the ped's health shows
    r = sim.Frame(20);
    EXPECT_FLOAT_EQ(0.3f, r.panelFrame.mainBar.value);
}

TEST(ZoneVisuals, SafeAndHealerBars) {
    struct Case { int type; int slot; std::uint32_t ammo; int hp; int ammoAmount; bool health; bool ammoBar; float ammoValue; };
    // Ammunition is shown as a share of 250 and cut at full: 125 gives 0.5, 50 gives 0.2 and 900
    // gives 1. Slots 0 and 9 ignore the count of 999 and show the tick's progress instead. An
    // amount of 0 hides the bar it belongs to.
    const Case cases[] = {
        {kZoneSafe, 3, 125, 25, 25, true, true, 0.5f},
        {kZoneSafe, 4, 900, 25, 25, true, true, 1.0f},
        {kZoneHealer, 8, 50, 25, 25, true, true, 0.2f},
        {kZoneSafe, 0, 999, 0, 25, false, true, 0.25f},    // fists: the tick's progress (0.5 of 2 s)
        {kZoneHealer, 9, 999, 25, 25, true, true, 1.0f / 3},  // 0.5 of 1.5 s
        {kZoneSafe, 3, 125, 25, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        FrameSim sim;
        sim.AddZone(c.type, -10, -10, 10, 10);
        sim.fx.safeHp = sim.fx.healHp = c.hp;
        sim.fx.safeAmmo = sim.fx.healAmmo = c.ammoAmount;
        sim.player.weaponSlot = c.slot;
        sim.player.slotAmmo = c.ammo;
        sim.player.health = 80;
        sim.player.maxHealth = 80;
        // This frame ticks at once and starts the cycle; the 25 frames after it put the progress
        // at 0.5 s. Health is already at its maximum of 80, so healing cannot disturb the full
        // health bar.
        sim.Frame(20);
        const auto r = sim.Frames(25, 20);
        ASSERT_TRUE(r.panel);
        EXPECT_EQ(c.type, r.panelFrame.zoneType);
        EXPECT_EQ(c.health, r.panelFrame.mainBar.shown) << c.type << "/" << c.slot;
        if (c.health) EXPECT_FLOAT_EQ(1.0f, r.panelFrame.mainBar.value);
        EXPECT_EQ(c.ammoBar, r.panelFrame.ammoBar.shown) << c.type << "/" << c.slot;
        if (c.ammoBar) EXPECT_NEAR(c.ammoValue, r.panelFrame.ammoBar.value, 1e-5) << c.type << "/" << c.slot;
    }
}

TEST(ZoneVisuals, BannerGeometry) {
    const std::string text = "ZONE VIOLATION - MISSION FAILED!";  // 32 characters
    struct Case { int w, h; };
    const Case cases[] = {{1280, 720}, {1920, 1080}, {800, 600}};
    for (const Case& c : cases) {
        const float s = c.h / 720.0f;
        const auto d = mod_zones::LayoutBanner(text.c_str(), {c.w, c.h});
        // Sizes scale with the screen height alone, 720 being 1. At 1280x720 the 32 characters
        // need 368 + 36 = 404, more than the minimum of 260, so the box starts at x = 438.
        const float box = std::max(32 * 11.5f * s + 36 * s, 260 * s);
        const float x0 = (c.w - box) / 2, x1 = x0 + box, y0 = 0.24f * c.h, y1 = y0 + 38 * s;
        // The fill is stored as left, bottom, right, top.
        EXPECT_FLOAT_EQ(x0, d.fill[0]);
        EXPECT_FLOAT_EQ(y1, d.fill[1]);
        EXPECT_FLOAT_EQ(x1, d.fill[2]);
        EXPECT_FLOAT_EQ(y0, d.fill[3]);
        // The borders lie inside the box, in the order top, bottom, left, right, and stay 2 pixels
        // thick at any scale.
        const float borders[4][4] = {{x0, y0 + 2, x1, y0}, {x0, y1, x1, y1 - 2}, {x0, y1, x0 + 2, y0}, {x1 - 2, y1, x1, y0}};
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(borders[i][k], d.borders[i][k]) << i << k;
        }
        EXPECT_FLOAT_EQ(c.w / 2.0f, d.textX);
        EXPECT_FLOAT_EQ(y0 + 8 * s, d.textY);
        EXPECT_FLOAT_EQ(0.5f * s, d.scaleX);
        EXPECT_FLOAT_EQ(1.02f * s, d.scaleY);
        EXPECT_EQ(140, d.fillColor.r);
        EXPECT_EQ(220, d.fillColor.a);
        EXPECT_EQ(255, d.borderColor.r);
        EXPECT_EQ(220, d.borderColor.a);
    }
    // A short text keeps the 260-unit minimum box.
    const auto d = mod_zones::LayoutBanner("X", {1280, 720});
    EXPECT_FLOAT_EQ(260, d.fill[2] - d.fill[0]);
}

TEST(ZoneVisuals, BannerTextIsCutTo95Characters) {
    FrameSim sim;
    sim.AddZone(kZoneDanger, -10, -10, 10, 10);
    sim.fx.dangerFail = 2;
    const std::string longText(200, 'W');
    sim.banners.danger = longText.c_str();
    const auto r = sim.Frame(20);
    ASSERT_TRUE(r.banner);
    EXPECT_EQ(95u, std::strlen(r.bannerDraw.text));
}

TEST(ZoneVisuals, ScreenSizeFallbacks) {
    struct Case { int w, h, ew, eh; };
    // The limits 320x240 and 7680x4320 are themselves accepted; one pixel beyond them, or a zero
    // or negative size, gives 1280x720.
    const Case cases[] = {{1920, 1080, 1920, 1080}, {320, 240, 320, 240}, {7680, 4320, 7680, 4320},
                          {319, 239, 1280, 720},    {7681, 4321, 1280, 720}, {0, -5, 1280, 720}};
    for (const Case& c : cases) {
        const auto s = mod_zones::SaneScreenSize(c.w, c.h);
        EXPECT_EQ(c.ew, s.width);
        EXPECT_EQ(c.eh, s.height);
    }
}

}  // namespace
