// Playing clips to their end with the real Media Foundation, waveOut and Direct3D 9: frames in
// presentation order at about real time, sound buffers queued and returned, the error codes of
// files the real decoders refuse.
#include <windows.h>

#include "video_device.h"

namespace {

using videotest::ClipPath;
using videotest::FrameNumberAt;
using videotest::ImportCounts;
using videotest::PixelAt;
using videotest::VideoHost;

class VideoPlay : public VideoHost {};

TEST_F(VideoPlay, ClipPlaysToItsEndInOrderAtAboutRealTime) {
    Load();
    const ULONGLONG start = GetTickCount64();
    ASSERT_EQ(1, play(ClipPath("colours.avi").c_str(), 0));
    EXPECT_EQ(1, isPlaying());
    // Opening the clip takes seconds where the decoder runs emulated; the upper bound of the
    // timing starts with the first picture on screen.
    struct Seen {
        int frame;
        ULONGLONG at;
    };
    std::vector<Seen> seen;
    ULONGLONG firstPicture = 0;
    while (isPlaying() && GetTickCount64() - start < 120000) {
        videotest::RenderFrame();
        const auto pixels = hostsim::ReadTestBackBuffer();
        const ULONGLONG now = GetTickCount64();
        const int red = static_cast<int>((PixelAt(pixels, 60, 40) >> 16) & 0xFF);
        if (!firstPicture && red > 0) firstPicture = now;
        // Frame numbers are read only at full brightness (the red area at full red), outside
        // the fades.
        const int frame = FrameNumberAt(pixels);
        if (red >= 235 && frame >= 0 && (seen.empty() || seen.back().frame != frame)) seen.push_back({frame, now});
        Sleep(5);
    }
    const ULONGLONG end = GetTickCount64();
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(0, lastError());
    ASSERT_FALSE(seen.empty());
    ASSERT_NE(0u, firstPicture);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(seen[i - 1].frame, seen[i].frame) << "frames out of order at " << i;
        }
        // 10 frames a second from the clock's start, which is after the play call.
        EXPECT_GE(seen[i].at - start, static_cast<ULONGLONG>(seen[i].frame) * 100)
            << "frame " << seen[i].frame << " shown early";
    }
    EXPECT_EQ(19, seen.back().frame) << "the last frame shown is the clip's last";
    EXPECT_GE(seen.size(), 5u) << "frames were published one by one";
    // 2 s of pictures, the queued sound and a 0.22 s fade-out: not faster than the clip, and
    // from the first picture on not much slower.
    EXPECT_GE(end - start, 2100u);
    EXPECT_LE(end - firstPicture, 8000u) << "about real time";
    RecordProperty("playback_ms", static_cast<int>(end - firstPicture));
    RecordProperty("open_ms", static_cast<int>(firstPicture - start));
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
    EXPECT_EQ(3, lastError()) << "a clip without its headers does not open";
    // Paths relative to the game's executable, with forward slashes.
    ASSERT_EQ(1, play("video_clips/colours.avi", 0));
    stop();
    EXPECT_EQ(0, isPlaying());
}

}  // namespace
