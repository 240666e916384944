// The preview's pictures against the zone HUD host tests' own rendering of the same mission: for
// a danger zone at 1280x720 and 1920x1080 the PNG files are byte for byte the same.
#include <fstream>
#include <sstream>
#include <string>

#include "preview_scene.h"
#include "zonehud_fixture.h"

namespace {

class PreviewMatchesHudTests : public zonehud_test::ZoneHudHost {};

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The mission ZoneHudHost::StartMission writes, as a file of its own.
std::string MissionIni(int zoneType, const std::string& keys) {
    std::ostringstream ini;
    ini << "[ZONES]\nCOUNT=1\nZ0=" << zoneType << ",0,-100,-100,100,100\nDANGER_FAIL=0\nSAFE_HP=0\nSAFE_AMMO=0\n"
        << "HEAL_HP=0\nHEAL_AMMO=0\nHEAL_RSTAR=0\nHEAL_VREP=0\nDANGER_FX=0\nSAFE_FX=0\nHEALER_FX=0\n"
        << keys << "\n[OBJ_0]\nZONES_ON=1\n";
    return ini.str();
}

TEST_F(PreviewMatchesHudTests, DangerZoneAtBothResolutions) {
    const std::string keys = "SAFE_HP=25\nSAFE_AMMO=25\nHEAL_HP=25\nHEAL_AMMO=25\nHS_BPCT=1\nHD_BSTY=3";
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (int type = 0; type < 1; ++type) {
            const std::string tag = std::to_string(type) + "_" + std::to_string(w);
            hostsim::SetScreenSize(w, h);
            Load();
            StartMission(type, keys);
            hostsim::Rec().ClearDraws();
            hostsim::TexRec().sprites.clear();
            Frame();
            const std::string direct = SavePng("preview_direct_" + tag + ".png", w, h);
            Restart();

            const std::string iniPath = hostsim::ArtifactPath("preview_mission_" + tag + ".ini");
            std::ofstream(iniPath, std::ios::binary | std::ios::trunc) << MissionIni(type, keys);
            preview::Scene scene{iniPath, {}, {type, 0.0f, 0.0f}, w, h, 50};
            const std::string previewPng = hostsim::ArtifactPath("preview_tool_" + tag + ".png");
            std::string error;
            ASSERT_TRUE(preview::RenderScene(scene, previewPng, error)) << error;
            const std::string a = FileBytes(direct), b = FileBytes(previewPng);
            EXPECT_FALSE(a.empty());
            EXPECT_TRUE(a == b) << tag << ": " << direct << " differs from " << previewPng;
            Restart();
        }
    }
}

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

}  // namespace
