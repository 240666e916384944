// Playing clips to their end with the real Media Foundation, waveOut and Direct3D 9: frames in
// presentation order at about real time, sound buffers queued and returned, the error codes.
#include <windows.h>

#include <cmath>

#include "video_device.h"

namespace {

using videotest::ClipPath;
using videotest::ImportCounts;
using videotest::PixelAt;
using videotest::VideoHost;

// Frame number shown in the clip's grey band (12 per frame), -1 when the band is not visible.
int FrameNumberAt(const std::vector<std::uint32_t>& pixels) {
    const std::uint32_t p = PixelAt(pixels, 160, 165);
    const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
    if (std::abs(r - g) > 12 || std::abs(g - b) > 12) return -1;
    return static_cast<int>(std::lround(g / 12.0));
}

class VideoPlay : public VideoHost {};

TEST_F(VideoPlay, ClipPlaysToItsEndInOrderAtAboutRealTime) {
    Load();
    const ULONGLONG start = GetTickCount64();
    ASSERT_EQ(1, play(ClipPath("colours.avi").c_str(), 0));
    EXPECT_EQ(1, isPlaying());
    std::vector<int> seen;
    while (isPlaying() && GetTickCount64() - start < 30000) {
        videotest::RenderFrame();
        const auto pixels = videotest::ReadBackBuffer();
        // Frame numbers are read only at full brightness (the red area at full red), outside
        // the fades.
        const int frame = FrameNumberAt(pixels);
        const bool full = ((PixelAt(pixels, 60, 40) >> 16) & 0xFF) >= 235;
        if (full && frame >= 0 && (seen.empty() || seen.back() != frame)) seen.push_back(frame);
        Sleep(5);
    }
    const ULONGLONG took = GetTickCount64() - start;
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(0, lastError());
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i - 1], seen[i]) << "frames out of order at " << i;
    EXPECT_EQ(19, seen.back()) << "the last frame shown is the clip's last";
    EXPECT_GE(seen.size(), 5u) << "frames were published one by one";
    // 2 s of pictures, the queued sound and a 0.22 s fade-out; not faster than the clip.
    EXPECT_GE(took, 1900u);
    EXPECT_LE(took, 8000u) << "about real time";
    RecordProperty("playback_ms", static_cast<int>(took));
    const videotest::Counts& c = ImportCounts();
    EXPECT_EQ(1, c.waveOpens);
    EXPECT_EQ(1, c.waveCloses);
    EXPECT_GT(c.waveWrites, 3);
    EXPECT_EQ(c.waveWrites, c.waveUnprepares) << "every queued buffer came back";
    EXPECT_EQ(1, c.threadsCreated);
    EXPECT_EQ(0, c.threadHandlesClosed);  // closed by the next stop or play
    stop();
    EXPECT_EQ(1, ImportCounts().threadHandlesClosed) << "an ended thread's handle is closed by the stop";
}

TEST_F(VideoPlay, ClipWithoutSoundPlaysSilently) {
    Load();
    ASSERT_EQ(1, play(ClipPath("silent.avi").c_str(), 0));
    EXPECT_TRUE(WaitUntilStopped(30000, true));
    EXPECT_EQ(0, lastError());
    EXPECT_EQ(0, ImportCounts().waveOpens);
    EXPECT_EQ(0, ImportCounts().waveWrites);
}

TEST_F(VideoPlay, ErrorCodes) {
    Load();
    // Missing file: nothing starts, and a running clip is stopped.
    ASSERT_EQ(1, play(ClipPath("colours.avi").c_str(), 0));
    EXPECT_EQ(0, play(ClipPath("missing.avi").c_str(), 0));
    EXPECT_EQ(1, lastError());
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(0, play("", 0));
    EXPECT_EQ(1, lastError());
    EXPECT_EQ(0, play(nullptr, 0));
    EXPECT_EQ(1, lastError());
    // A file that is not a video, and a damaged clip: the thread reports and ends.
    ASSERT_EQ(1, play(ClipPath("notes.mp4").c_str(), 0));
    EXPECT_TRUE(WaitUntilStopped(30000, true));
    EXPECT_EQ(3, lastError());
    ASSERT_EQ(1, play(ClipPath("corrupt.avi").c_str(), 0));
    EXPECT_TRUE(WaitUntilStopped(30000, true));
    const int corrupt = lastError();
    EXPECT_TRUE(corrupt == 0 || corrupt == 3 || corrupt == 4) << corrupt;
    RecordProperty("corrupt_clip_error", corrupt);
    // Paths relative to the game's executable, with forward slashes.
    ASSERT_EQ(1, play("video_clips/colours.avi", 0));
    stop();
    EXPECT_EQ(0, isPlaying());
}

TEST_F(VideoPlay, NullDeviceGivesErrorFiveAndHooksNothing) {
    hostsim::WriteHost<void*>(host::video::kDevicePointer, nullptr);
    Load();
    EXPECT_EQ(0, play(ClipPath("colours.avi").c_str(), 0));
    EXPECT_EQ(5, lastError());
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(originalEndScene, videotest::DeviceTable()[42]);
    // The device appears: the hooks go in once, however many clips start.
    hostsim::WriteHost<void*>(host::video::kDevicePointer, device);
    ASSERT_EQ(1, play(ClipPath("colours.avi").c_str(), 0));
    void* hooked = videotest::DeviceTable()[42];
    EXPECT_NE(originalEndScene, hooked);
    ASSERT_EQ(1, play(ClipPath("colours.avi").c_str(), 0));
    EXPECT_EQ(hooked, videotest::DeviceTable()[42]);
    stop();
    // TearDown checks that unloading puts the device's own entries back.
}

TEST_F(VideoPlay, ThreadThatCannotStartReportsFailure) {
    Load();
    ImportCounts().failThreadCreation = true;
    EXPECT_EQ(0, play(ClipPath("colours.avi").c_str(), 0));
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(6, lastError());
    ImportCounts().failThreadCreation = false;
    ASSERT_EQ(1, play(ClipPath("colours.avi").c_str(), 0));
    stop();
}

}  // namespace
