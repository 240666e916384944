// The preview's pictures against the zone HUD host tests' own rendering of the same configuration,
// both made in this run: every picture the preview makes of the sample mission, and the HUD
// tests' default panel of each zone type, at 1280x720 and 1920x1080, are the same PNG bytes.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "common/host/entity.h"
#include "preview_scene.h"
#include "zonehud_fixture.h"

namespace {

using zonehud_test::kPreparedHealth;

// Renders each scene twice, through the zone HUD fixture and through the preview's own renderer,
// and compares the two files byte for byte. ExpectSamePictures drives both paths: HudPicture runs
// the scene as a mission in the simulated host and captures a frame, then PreviewPicture hands the
// same scene to RenderScene. The fixture is restarted after each of the two, so that neither
// leaves clocks or player changes for the next. The other tests look at the preview alone: which
// zones FindZones picks, how health alters a panel and how a refusal is reported.
const char* const kTypeNames[3] = {"danger", "safe", "healer"};
constexpr std::pair<int, int> kSizes[] = {{1280, 720}, {1920, 1080}};

// Binary mode keeps newline translation out of the comparison. A file that can't be opened yields
// an empty string, not an error, so callers test for emptiness.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string SampleMission() {
    std::string path = FK_SAMPLE_MISSION;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

class PreviewMatchesHudTests : public zonehud_test::ZoneHudHost {
protected:
    // The zone HUD fixture's picture of the scene: the scene's INI as the game folder's mission,
    // the player in the scene's spot.
    std::string HudPicture(const preview::Scene& scene, const std::string& name) {
        hostsim::SetScreenSize(scene.width, scene.height);
        Load();
        hostsim::SetPosition(hostsim::Player(), {scene.spot.x, scene.spot.y, 0});
        std::string error;
        // The INI has to be in place before SwitchOnMission, which runs it as the fixture's
        // mission.
        EXPECT_TRUE(preview::WriteSceneIni(scene, Scratch().File("mission.ini"), error)) << error;
        SwitchOnMission();
        const std::string path = PicturedFrame(name, scene.width, scene.height);
        // Checked after the frame is taken: a heal during the run would change the health on the
        // panel, and the pictures would then differ for a reason unrelated to the renderer.
        EXPECT_EQ(kPreparedHealth, host::ped::Health(hostsim::Player())) << name << ": a heal tick fell on it";
        Restart();
        return path;
    }

    // A failed render is recorded as a test failure but the path still comes back, because gtest's
    // ASSERT macros can't be used in a function that returns a value.
    static std::string PreviewPicture(const preview::Scene& scene, const std::string& name) {
        const std::string path = hostsim::ArtifactPath(name);
        std::string error;
        EXPECT_TRUE(preview::RenderScene(scene, path, error)) << error;
        return path;
    }

    void ExpectSamePictures(const preview::Scene& scene, const std::string& tag) {
        const std::string hud = HudPicture(scene, "preview_hud_" + tag + ".png");
        const std::string tool = PreviewPicture(scene, "preview_tool_" + tag + ".png");
        Restart();  // the fixture's clocks and player again, for the next picture
        const std::string a = FileBytes(hud), b = FileBytes(tool);
        // Two missing files would both read as empty and compare equal, so one side must be shown
        // to have content.
        EXPECT_FALSE(a.empty()) << hud;
        // Compared as a plain bool so that a failure prints the two paths and not the raw PNG
        // bytes.
        EXPECT_TRUE(a == b) << tag << ": " << hud << " differs from " << tool;
    }
};

// Three panels at two sizes plus a banner for type 0 at each size make eight comparisons.
TEST_F(PreviewMatchesHudTests, SampleMissionPicturesOfEachZoneTypeAtBothResolutions) {
    const std::string sample = SampleMission();
    preview::ZoneSpot spots[3];
    preview::FindZones(sample, spots);
    const int health = static_cast<int>(kPreparedHealth);
    for (auto [w, h] : kSizes) {
        for (const preview::ZoneSpot& spot : spots) {
            // A type that wasn't found is left at -1, which would index before the start of
            // kTypeNames, so the test stops here.
            ASSERT_GE(spot.type, 0) << "the sample mission has a zone of each type";
            const std::string tag =
                std::string("sample_") + kTypeNames[spot.type] + "_" + std::to_string(w) + "x" + std::to_string(h);
            ExpectSamePictures(preview::PanelScene(sample, spot, w, h, health), tag);
            if (spot.type == 0) ExpectSamePictures(preview::BannerScene(sample, spot, w, h, health), tag + "_banner");
        }
    }
}

TEST_F(PreviewMatchesHudTests, HudTestsDefaultPanelsOfEachZoneTypeAtBothResolutions) {
    for (auto [w, h] : kSizes) {
        for (int type = 0; type < 3; ++type) {
            const std::string tag =
                std::string("default_") + kTypeNames[type] + "_" + std::to_string(w) + "x" + std::to_string(h);
            const std::string iniPath = hostsim::ArtifactPath("preview_" + tag + ".ini");
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the INI before the scene reads it.
            std::ofstream(iniPath, std::ios::binary | std::ios::trunc)
                << zonehud_test::MissionIni(type, zonehud_test::kDefaultPanelKeys);
            ExpectSamePictures(preview::Scene{iniPath, {}, {type, 0.0f, 0.0f}, w, h, static_cast<int>(kPreparedHealth)},
                               tag);
        }
    }
}

// Each panel of the sample shows a health bar: the pictures change with the player's health.
TEST_F(PreviewMatchesHudTests, SamplePanelsShowTheChosenHealth) {
    const std::string sample = SampleMission();
    preview::ZoneSpot spots[3];
    preview::FindZones(sample, spots);
    for (const preview::ZoneSpot& spot : spots) {
        ASSERT_GE(spot.type, 0) << "the sample mission has a zone of each type";
        const std::string tag = std::string("health_") + kTypeNames[spot.type];
        // Spot and size are the same in both pictures and only the health goes from 20 to 80, so a
        // difference in bytes comes from the health.
        const std::string low = PreviewPicture(preview::PanelScene(sample, spot, 1280, 720, 20), tag + "_20.png");
        const std::string high = PreviewPicture(preview::PanelScene(sample, spot, 1280, 720, 80), tag + "_80.png");
        EXPECT_FALSE(FileBytes(low).empty());
        EXPECT_NE(FileBytes(low), FileBytes(high)) << kTypeNames[spot.type] << ": the panel has no health bar";
    }
}

// A mission whose first objective keeps the zones off has nothing to picture: the preview says so
// instead of writing an empty frame.
TEST_F(PreviewMatchesHudTests, ZonesOffAtTheFirstObjectiveIsReported) {
    std::string text = FileBytes(SampleMission());
    const std::size_t on = text.find("ZONES_ON=1");
    ASSERT_NE(std::string::npos, on) << "the sample mission switches the zones on at objective 0";
    // Both strings are 10 characters long, so the rest of the mission text keeps its place. Only
    // the first occurrence is changed.
    text.replace(on, 10, "ZONES_ON=0");
    const std::string iniPath = hostsim::ArtifactPath("preview_zones_off.ini");
    std::ofstream(iniPath, std::ios::binary | std::ios::trunc) << text;
    preview::ZoneSpot spots[3];
    preview::FindZones(iniPath, spots);
    // The zone is still found with the zones switched off, so the refusal below comes from
    // RenderScene and not from a missing spot.
    ASSERT_EQ(0, spots[0].type);
    const std::string png = hostsim::ArtifactPath("preview_zones_off.png");
    // Removes the picture of an earlier run, which would otherwise make the emptiness check at the
    // end fail.
    std::remove(png.c_str());
    std::string error;
    EXPECT_FALSE(preview::RenderScene(preview::PanelScene(iniPath, spots[0], 1280, 720, 50), png, error));
    EXPECT_NE(std::string::npos, error.find("ZONES_ON")) << error;
    EXPECT_TRUE(FileBytes(png).empty()) << "no picture is written";
}

// The first number of a zone line is its type and the last four are two corners, whose midpoint
// becomes the spot. Z0 gives (10+30)/2 = 20 and (20+40)/2 = 30. Z1 can't be parsed and is passed
// over, Z2 is a second zone of type 1 and doesn't replace Z0, and Z3 gives (-30, -40). No zone has
// type 2, so that entry reads -1.
TEST_F(PreviewMatchesHudTests, FindsTheFirstZoneOfEachType) {
    const std::string iniPath = hostsim::ArtifactPath("preview_find.ini");
    std::ofstream(iniPath, std::ios::binary | std::ios::trunc)
        << "[ZONES]\nCOUNT=4\nZ0=1,3,10,20,30,40\nZ1=bad\nZ2=1,3,0,0,100,100\nZ3=0,0,-50,-50,-10,-30\n";
    preview::ZoneSpot spots[3];
    preview::FindZones(iniPath, spots);
    EXPECT_EQ(0, spots[0].type);
    EXPECT_FLOAT_EQ(-30, spots[0].x);
    EXPECT_FLOAT_EQ(-40, spots[0].y);
    EXPECT_EQ(1, spots[1].type);
    EXPECT_FLOAT_EQ(20, spots[1].x);
    EXPECT_FLOAT_EQ(30, spots[1].y);
    EXPECT_EQ(-1, spots[2].type);
}

TEST_F(PreviewMatchesHudTests, ZoneCornersReadWithAPointUnderACommaLocale) {
    const std::string iniPath = hostsim::ArtifactPath("preview_comma.ini");
    std::ofstream(iniPath, std::ios::binary | std::ios::trunc)
        << "[ZONES]\nCOUNT=1\nZ0=2,1,10.5,20.25,30.5,40.75\n";
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "German"));
    // Makes sure the locale really uses a comma; with a point the test would pass without proving
    // anything.
    ASSERT_STREQ(",", std::localeconv()->decimal_point);
    preview::ZoneSpot spots[3];
    preview::FindZones(iniPath, spots);
    // The locale is process-wide, so it is put back before the checks. The midpoints are
    // (10.5+30.5)/2 = 20.5 and (20.25+40.75)/2 = 30.5; reading that stopped at the point would
    // lose the fractions.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(2, spots[2].type);
    EXPECT_FLOAT_EQ(20.5f, spots[2].x);
    EXPECT_FLOAT_EQ(30.5f, spots[2].y);
}

}  // namespace
