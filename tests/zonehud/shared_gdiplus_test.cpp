// One GDI+ for the zone pictures and the spray tags on the real fieldkit.asi: a failed start
// during a tag load leaves the zones able to load their pictures, GDI+ is started once for
// both, and shut down once when the plug-in unloads.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/gdiplus_watch.h"
#include "hostsim/raster_png.h"
#include "hostsim/record.h"
#include "hostsim/rwtextures.h"
#include "zonehud_fixture.h"

namespace zonehud_test {
namespace {

const char kSprayFolder[] = "modloader\\KIRO(Stable)\\Main\\Custom Sprays";

class SharedGdiplus : public ZoneHudHost {
protected:
    void LoadWatched() {
        Load();
        hostsim::WatchGdiplus(plugin->Module());
        sprayInit = plugin->Get<int(__cdecl*)()>("SprayInit");
        sprayAddSpot = plugin->Get<int(__cdecl*)(int, int, float, int, int, const float*)>("SprayAddSpot");
        ASSERT_TRUE(sprayInit && sprayAddSpot);
    }
    static void WriteTag(const std::string& name) {
        CreateDirectoryA(kSprayFolder, nullptr);
        ASSERT_TRUE(hostsim::WritePng(std::string(kSprayFolder) + "\\" + name, hostsim::MakeCanvas(16, 16, 0xE03020FF)));
    }
    // Places spray spot `spot` with catalog picture `image`; the spot loads its texture at once.
    int PlaceTag(int spot, int image) {
        const float hit[6] = {0, 5, 1, 0, -1, 0};
        return sprayAddSpot(spot, image, 1.0f, 0, 0, hit);
    }
    int(__cdecl* sprayInit)() = nullptr;
    int(__cdecl* sprayAddSpot)(int, int, float, int, int, const float*) = nullptr;
};

TEST_F(SharedGdiplus, FailedTagStartLeavesZonePicturesLoadingAndOneStartAndShutdown) {
    WritePicture("wide.png", 300, 100);
    WriteTag("a.png");
    WriteTag("b.png");
    LoadWatched();
    ASSERT_EQ(6, sprayInit());
    // The tag's GDI+ start fails: the tag has no picture and GDI+ is let go.
    hostsim::FailNextGdiplusStartups(1);
    const int texturesBefore = hostsim::TexRec().texturesCreated;
    ASSERT_EQ(1, PlaceTag(0, 0));
    EXPECT_EQ(1, hostsim::GdiplusCallCounts().startCalls);
    EXPECT_EQ(texturesBefore, hostsim::TexRec().texturesCreated);
    // The zone HUD still loads its picture, starting GDI+ itself.
    StartMission(0, "HD_IMG=wide.png\nHD_IX=0.5\nHD_IY=0.5\nHD_IW=0.5\nHD_IH=0.25");
    Frame();
    EXPECT_EQ(1, SpritesOfSize(512, 128));
    EXPECT_EQ(1, hostsim::GdiplusCallCounts().started);
    // The next tag loads through that same start.
    const int texturesNow = hostsim::TexRec().texturesCreated;
    ASSERT_EQ(1, PlaceTag(1, 1));
    EXPECT_EQ(texturesNow + 1, hostsim::TexRec().texturesCreated);
    EXPECT_EQ(1, hostsim::GdiplusCallCounts().started);
    EXPECT_EQ(0, hostsim::GdiplusCallCounts().shutdowns);
    Unload();
    EXPECT_EQ(2, hostsim::GdiplusCallCounts().startCalls);
    EXPECT_EQ(1, hostsim::GdiplusCallCounts().shutdowns);
}

TEST_F(SharedGdiplus, NeverStartedMeansNeverShutDown) {
    LoadWatched();
    Unload();
    EXPECT_EQ(0, hostsim::GdiplusCallCounts().startCalls);
    EXPECT_EQ(0, hostsim::GdiplusCallCounts().shutdowns);
}

}  // namespace
}  // namespace zonehud_test
