// Starting clips on the real fieldkit.asi with the media double as Media Foundation: every error
// code, paths, the device hooks going in once, both picture formats played to their end in order.
#include <windows.h>

#include "media_double.h"

namespace {

using videotest::ImportCounts;
using videotest::MediaCounter;
using videotest::PixelAt;

class VideoControl : public videotest::DoubleHost {};

TEST_F(VideoControl, ErrorCodesOfTheDecodeThread) {
    Load();
    struct Case {
        const char* what;
        const char* failure;  // of the double's start-up (mfdouble/mfplat_exports.cpp)
        const char* clip;     // description (mfdouble/clip_recipe.h)
        int error;
    };
    const Case cases[] = {
        {"Media Foundation does not start", "startup", "frames=20", 2},
        {"no attribute store", "attributes", "frames=20", 2},
        {"not a clip", "", "mission notes, not a video", 3},
        {"the reader refuses the file", "", "fail=open", 3},
        {"no picture subtype accepted", "", "fail=videotype", 4},
        {"no frame size", "", "fail=framesize", 4},
        {"zero width", "", "size=0x96", 4},
        {"zero height", "", "size=128x0", 4},
        {"a failed read ends the clip", "", "fail=read failat=3", 0},
        {"short buffers are dropped", "", "fail=shortbuffer frames=5", 0},
    };
    for (const Case& c : cases) {
        videotest::SetMediaFailure(c.failure);
        const long readers = MediaCounter("readers");
        EXPECT_EQ(1, play(Clip("clip.avi", c.clip).c_str(), 0)) << c.what;
        EXPECT_TRUE(WaitUntilStopped(20000, true)) << c.what;
        EXPECT_EQ(c.error, lastError()) << c.what;
        EXPECT_EQ(0, isPlaying()) << c.what;
        EXPECT_EQ(c.error == 2 ? readers : readers + (c.error == 3 ? 0 : 1), MediaCounter("readers")) << c.what;
        EXPECT_EQ(0, MediaCounter("live")) << c.what << ": objects left after the clip";
        EXPECT_EQ(MediaCounter("startups"), MediaCounter("shutdowns")) << c.what;
    }
    videotest::SetMediaFailure("");
    EXPECT_EQ(ImportCounts().threadsCreated, static_cast<long>(sizeof cases / sizeof cases[0]));
    EXPECT_EQ(0, ImportCounts().waveOpens) << "none of these clips has sound";
}

TEST_F(VideoControl, ErrorCodesOfThePlayCall) {
    Load();
    const std::string clip = Clip("long.avi", "frames=600");
    // A missing file: nothing starts, and the running clip is stopped.
    ASSERT_EQ(1, play(clip.c_str(), 0));
    EXPECT_EQ(0, play(Scratch().File("missing.avi").c_str(), 0));
    EXPECT_EQ(1, lastError());
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(0, play("", 0));
    EXPECT_EQ(1, lastError());
    EXPECT_EQ(0, play(nullptr, 0));
    EXPECT_EQ(1, lastError());
    // Paths relative to the game's executable, with forward slashes (the clip lies beside the
    // launcher).
    ASSERT_EQ(1, play("clips/rgb32.avi", 0));
    EXPECT_EQ(0, lastError());
    stop();
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(0, lastError());
}

TEST_F(VideoControl, NullDeviceGivesErrorFiveAndHooksNothing) {
    hostsim::WriteHost<void*>(host::video::kDevicePointer, nullptr);
    Load();
    const std::string clip = Clip("long.avi", "frames=600");
    EXPECT_EQ(0, play(clip.c_str(), 0));
    EXPECT_EQ(5, lastError());
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(originalEndScene, videotest::DeviceTable()[42]);
    // The device appears: the hooks go in once, however many clips start.
    hostsim::WriteHost<void*>(host::video::kDevicePointer, device);
    ASSERT_EQ(1, play(clip.c_str(), 0));
    void* hooked = videotest::DeviceTable()[42];
    EXPECT_NE(originalEndScene, hooked);
    ASSERT_EQ(1, play(clip.c_str(), 0));
    EXPECT_EQ(hooked, videotest::DeviceTable()[42]);
    stop();
    // TearDown checks that unloading puts the device's own entries back.
}

TEST_F(VideoControl, ThreadThatCannotStartReportsFailure) {
    Load();
    const std::string clip = Clip("long.avi", "frames=600");
    ImportCounts().failThreadCreation = true;
    EXPECT_EQ(0, play(clip.c_str(), 0));
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(6, lastError());
    ImportCounts().failThreadCreation = false;
    ASSERT_EQ(1, play(clip.c_str(), 0));
    stop();
}

// Both picture formats, with and without sound, played to their end: every picture in order, at
// no faster than its time, the sound buffers all returned. With sound the last picture stays while
// the queued sound plays out; without, the fade-out starts at once, too briefly to be read here.
TEST_F(VideoControl, ClipsPlayToTheirEndInOrder) {
    Load();
    struct Case {
        const char* clip;
        bool sound;
    };
    const Case cases[] = {{"video=rgb32 frames=20 audio=22050", true},
                          {"video=nv12 frames=20 audio=11025 channels=1", true},
                          {"video=rgb32 stride=-512 frames=20 start=700 audio=22050", true},
                          {"video=nv12 stride=160 frames=20", false}};
    const long processing = MediaCounter("processing");
    for (const Case& c : cases) {
        ImportCounts() = videotest::Counts{};
        const ULONGLONG start = GetTickCount64();
        ASSERT_EQ(1, play(Clip("pattern.avi", c.clip).c_str(), 0)) << c.clip;
        struct Seen {
            int frame;
            ULONGLONG at;
        };
        std::vector<Seen> seen;
        while (isPlaying() && GetTickCount64() - start < 60000) {
            videotest::RenderFrame();
            const auto pixels = hostsim::ReadTestBackBuffer();
            const ULONGLONG now = GetTickCount64();
            // Read only at full brightness (the red area at full red), outside the fades; red on
            // top also shows that the rows arrive top row first.
            const int red = static_cast<int>((PixelAt(pixels, 60, 40) >> 16) & 0xFF);
            const int frame = videotest::FrameNumberAt(pixels);
            if (red >= 235 && frame >= 0 && (seen.empty() || seen.back().frame != frame)) seen.push_back({frame, now});
            Sleep(5);
        }
        const ULONGLONG end = GetTickCount64();
        EXPECT_EQ(0, isPlaying()) << c.clip;
        EXPECT_EQ(0, lastError()) << c.clip;
        ASSERT_FALSE(seen.empty()) << c.clip;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            EXPECT_LT(seen[i - 1].frame, seen[i].frame) << c.clip << ": out of order at " << i;
        }
        for (const Seen& s : seen) {
            EXPECT_GE(s.at - start, static_cast<ULONGLONG>(s.frame) * 100) << c.clip << ": frame " << s.frame << " early";
        }
        if (c.sound) {
            EXPECT_EQ(19, seen.back().frame) << c.clip << ": the last frame shown is the clip's last";
        }
        EXPECT_GE(end - start, 2000u) << c.clip << ": 20 frames at 10 a second";
        const videotest::Counts& counts = ImportCounts();
        EXPECT_EQ(c.sound ? 1 : 0, counts.waveOpens) << c.clip;
        EXPECT_EQ(counts.waveOpens, counts.waveCloses) << c.clip;
        if (c.sound) {
            EXPECT_GT(counts.waveWrites, 10) << c.clip;
        }
        EXPECT_EQ(counts.waveWrites, counts.waveUnprepares) << c.clip << ": every queued buffer came back";
    }
    EXPECT_EQ(processing + 4, MediaCounter("processing")) << "video processing asked of every reader";
}

}  // namespace
