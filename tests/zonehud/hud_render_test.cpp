// The panel in the simulated host: each bar style's geometry at a known value, direction and
// scale, render states untouched, and pictures of each zone type's default panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/host/entity.h"
#include "hostsim/im3d.h"
#include "hostsim/record.h"
#include "hostsim/rwengine.h"
#include "zonehud_fixture.h"

namespace zonehud_test {
namespace {

using hostsim::Rec;
using hostsim::TexRec;

class HudRender : public ZoneHudHost {};

bool HasRect(float x1, float y1, float x2, float y2, host::CRGBA c) {
    for (const hostsim::RectDraw& r : Rec().rects) {
        const float left = std::fmin(r.rect.x1, r.rect.x2), right = std::fmax(r.rect.x1, r.rect.x2);
        const float top = std::fmin(r.rect.y1, r.rect.y2), bottom = std::fmax(r.rect.y1, r.rect.y2);
        if (std::fabs(left - x1) < 0.01f && std::fabs(top - y1) < 0.01f && std::fabs(right - x2) < 0.01f &&
            std::fabs(bottom - y2) < 0.01f && r.color.r == c.r && r.color.g == c.g && r.color.b == c.b &&
            r.color.a == c.a)
            return true;
    }
    return false;
}

// Danger panel, player health 50 of 100: the bar shows 0.5. Bar 0.26 x 0.022 at (0.5, 0.175).
struct Screen {
    int w, h;
    float W() const { return 0.26f * w; }
    float H() const { return 0.022f * h; }
    float x0() const { return 0.5f * w - W() / 2; }
    float y0() const { return 0.175f * h - H() / 2; }
};

TEST_F(HudRender, FlatStylesAtHalfValue) {
    struct Case { int style, dir, w, h; };
    for (const Case c : {Case{0, 0, 1280, 720}, Case{1, 1, 1920, 1080}, Case{2, 2, 1280, 720}}) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        hostsim::SetScreenSize(c.w, c.h);
        Load();
        StartMission(0, "HD_BSTY=" + std::to_string(c.style) + "\nHD_BDIR=" + std::to_string(c.dir) + "\nHD_BANIM=0");
        Frame();
        const Screen s{c.w, c.h};
        const host::CRGBA red{230, 45, 45, 245};
        if (c.style == 0) {
            EXPECT_TRUE(HasRect(s.x0(), s.y0(), s.x0() + s.W() / 2, s.y0() + s.H(), red));
        } else if (c.style == 1) {
            // Right to left: segments 5..9 full, filled from their right edges.
            const float gap = 3, q = (s.W() - 9 * gap) / 10, x = s.x0() + 9 * (q + gap);
            EXPECT_TRUE(HasRect(x, s.y0(), x + q, s.y0() + s.H(), red));
            EXPECT_TRUE(HasRect(s.x0(), s.y0(), s.x0() + q, s.y0() + s.H(), {28, 32, 40, 195}));
        } else {
            EXPECT_TRUE(HasRect(s.x0(), s.y0() + s.H() / 2, s.x0() + s.W(), s.y0() + s.H(), red));
        }
        Restart();
    }
}

TEST_F(HudRender, GeometricStylesDrawTheirImageOverTheBar) {
    for (int style = 3; style <= 8; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        Load();
        StartMission(0, "HD_BSTY=" + std::to_string(style) + "\nHD_BANIM=0\nHD_BCAVS=0");
        Frame();
        ASSERT_EQ(1, SpritesOfSize(160, 160));
        const hostsim::SpriteDraw& sprite = TexRec().sprites.back();
        const Screen s{1280, 720};
        EXPECT_NEAR(s.x0(), sprite.rect.x1, 0.01);
        EXPECT_NEAR(s.x0() + s.W(), sprite.rect.x2, 0.01);
        EXPECT_NEAR(s.y0(), sprite.rect.y2, 0.01);
        const hostsim::TexturePixels px = hostsim::PixelsOf(sprite.texture);
        // Half a bar: left of the centre is fill red; the ring and pie fill clockwise from the top,
        // so their right half is filled (the ring's hole is transparent).
        const int fillX = style == 3 ? 140 : (style == 4 ? 110 : 50);
        const int trackX = 159 - fillX;
        // Fill alpha 245 over the track (alpha 200): mostly fill red, or the dark track.
        EXPECT_GT((px.bgra + 80 * px.stride + fillX * 4)[2], 215);
        EXPECT_LT((px.bgra + 80 * px.stride + trackX * 4)[2], 40);
        Restart();
    }
}

TEST_F(HudRender, CustomPictureStyleDrawsTheFillAreaPattern) {
    Load();
    StartMission(0, "HD_BSTY=9\nHD_BCAVS=0\nHD_BANIM=0\nHD_BBRD=2");
    Frame();
    ASSERT_EQ(1, SpritesOfSize(256, 32));
    const Screen s{1280, 720};
    const hostsim::SpriteDraw& fill = TexRec().sprites.back();
    EXPECT_NEAR(s.x0() + 0.05f * s.W(), fill.rect.x1, 0.01);
    EXPECT_NEAR(s.y0() + 0.85f * s.H(), fill.rect.y1, 0.01);
    // Track without a bar picture, and the black frame above 10 %.
    EXPECT_TRUE(HasRect(s.x0(), s.y0(), s.x0() + s.W(), s.y0() + s.H(), {12, 14, 18, 200}));
    EXPECT_TRUE(HasRect(s.x0() - 2, s.y0() - 2, s.x0() + s.W() + 2, s.y0(), {0, 0, 0, 235}));
}

TEST_F(HudRender, PercentLabelAndTitle) {
    Load();
    StartMission(0, "HD_BPCT=1\nHD_HANIM=0");
    Frame();
    bool label = false, title = false;
    for (const hostsim::TextDraw& t : Rec().texts) {
        label |= t.text == "50%";
        title |= t.text == "DANGER ZONE - TAKING DAMAGE!" && t.state.alignment == 0 && t.state.font == 1;
    }
    EXPECT_TRUE(label);
    EXPECT_TRUE(title);
}

TEST_F(HudRender, RenderStatesAreLeftAsTheyWere) {
    Load();
    StartMission(1, "HS_BSTY=3\nHS_IMG=none.png\nSAFE_HP=25\nSAFE_AMMO=25");
    Frames(3);
    EXPECT_EQ(0, hostsim::Engine().stateSets);
    EXPECT_TRUE(hostsim::Im3DRec().stateSets.empty());
}

TEST_F(HudRender, DefaultPanelsOfEachZoneTypeAsPictures) {
    const char* names[] = {"danger", "safe", "healer"};
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (int type = 0; type < 3; ++type) {
            hostsim::SetScreenSize(w, h);  // after Restart: the layout resets the screen size
            Load();
            StartMission(type, kDefaultPanelKeys);
            const std::string file = std::string("zonehud_") + names[type] + "_" + std::to_string(w) + "x" +
                                     std::to_string(h) + ".png";
            PicturedFrame(file, w, h);
            EXPECT_FALSE(Rec().texts.empty());
            EXPECT_EQ(kPreparedHealth, host::ped::Health(hostsim::Player())) << "a heal tick fell on the picture";
            Restart();
        }
    }
}

}  // namespace
}  // namespace zonehud_test
