// fieldkit.asi on a Windows without Media Foundation (run with the override mfplat,mfreadwrite=d):
// the plug-in loads, video reports error 2 at play, the clip list and the other modules work.
#include <windows.h>

#include "video_device.h"

namespace {

using FileFn = void(__cdecl*)(const char*);
using IntFn = int(__cdecl*)();

class VideoWithoutMediaFoundation : public videotest::VideoHost {};

TEST_F(VideoWithoutMediaFoundation, PlayReportsErrorTwoAndTheRestWorks) {
    ASSERT_EQ(nullptr, LoadLibraryA("mfplat.dll")) << "Media Foundation is available to this test program";
    ASSERT_EQ(nullptr, LoadLibraryA("mfreadwrite.dll")) << "Media Foundation is available to this test program";
    Load();
    ASSERT_TRUE(Scratch().Write("intro.avi", "not decoded here"));
    EXPECT_EQ(1, scan(Scratch().Path().c_str()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(0, play(Scratch().File("intro.avi").c_str(), 0)) << attempt;
        EXPECT_EQ(2, lastError()) << attempt;
        EXPECT_EQ(0, isPlaying()) << attempt;
    }
    EXPECT_EQ(0, videotest::ImportCounts().threadsCreated) << "no decode thread without Media Foundation";
    // A path error is still found first.
    EXPECT_EQ(0, play(Scratch().File("missing.avi").c_str(), 0));
    EXPECT_EQ(1, lastError());
    stop();
    // Another module of the plug-in: the zone table loads from a mission INI.
    ASSERT_TRUE(Scratch().Write("mission.ini", "[ZONES]\nCOUNT=2\nZ0=0,0,-100,-100,100,100\nZ1=1,0,200,200,300,300\n"));
    auto loadZones = plugin->Get<FileFn>("Zones_LoadFromIni");
    auto zoneCount = plugin->Get<IntFn>("Zones_GetCount");
    ASSERT_TRUE(loadZones && zoneCount);
    loadZones(Scratch().File("mission.ini").c_str());
    EXPECT_EQ(2, zoneCount());
}

}  // namespace
