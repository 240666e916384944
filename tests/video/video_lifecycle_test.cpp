// Stopping, restarting and skipping clips, repeated; unloading during playback; a hook placed
// over ours by someone else. On the media double, whose objects must all come back (checked after
// every test).
#include <windows.h>

#include "hostsim/keys.h"
#include "media_double.h"

namespace {

using videotest::ImportCounts;
using videotest::MediaCounter;

// A minute of pictures with sound: it never ends by itself during a test.
constexpr const char* kLongClip = "frames=600 audio=22050";

class VideoLifecycle : public videotest::DoubleHost {};

TEST_F(VideoLifecycle, SkipKeysCountOnlyWhenAllowedAndAfterHalfASecond) {
    Load();
    const std::string clip = Clip("long.avi", kLongClip);
    hostsim::SetKeyDown(VK_SPACE, true);
    ASSERT_EQ(1, play(clip.c_str(), 0));
    Sleep(900);
    EXPECT_EQ(1, isPlaying()) << "skipping not allowed";
    hostsim::SetKeyDown(VK_SPACE, false);

    ASSERT_EQ(1, play(clip.c_str(), 1));
    const ULONGLONG start = GetTickCount64();
    hostsim::SetKeyDown(VK_ESCAPE, true);
    Sleep(200);
    EXPECT_EQ(1, isPlaying()) << "inside the first 500 ms";
    EXPECT_TRUE(WaitUntilStopped(10000, true));
    EXPECT_GE(GetTickCount64() - start, 500u);
    EXPECT_LT(GetTickCount64() - start, 5000u) << "stopped by the key, long before the clip's end";
    hostsim::SetKeyDown(VK_ESCAPE, false);

    // Another window in front of the game's: the key does nothing.
    hostsim::WriteHost<std::uintptr_t>(host::video::kMainWindow, 0x1234);
    ASSERT_EQ(1, play(clip.c_str(), 1));
    hostsim::SetKeyDown(VK_RETURN, true);
    Sleep(900);
    EXPECT_EQ(1, isPlaying());
    stop();
    EXPECT_EQ(ImportCounts().threadsCreated, ImportCounts().threadHandlesClosed);
}

TEST_F(VideoLifecycle, HundredCyclesLeakNothing) {
    Load();
    const std::string clip = Clip("long.avi", kLongClip);
    const long readers = MediaCounter("readers");
    videotest::TrackTextures(true);
    const int cycles = 100;
    const ULONGLONG start = GetTickCount64();
    for (int i = 0; i < cycles; ++i) {
        ASSERT_EQ(1, play(clip.c_str(), 1)) << i;
        // Every few cycles the clip runs until a picture is on screen, so a texture exists.
        if (i % 10 == 0) {
            const ULONGLONG until = GetTickCount64() + 10000;
            while (videotest::LiveTextures() == 0 && GetTickCount64() < until) {
                videotest::RenderFrame();
                Sleep(5);
            }
            EXPECT_EQ(1, videotest::LiveTextures()) << i;
        }
        switch (i % 3) {
            case 0: stop(); break;                                          // stop mid-clip
            case 1: break;                                                  // the next play stops it
            case 2:                                                         // skip key
                hostsim::SetKeyDown(VK_SPACE, true);
                WaitUntilStopped(600 + 10000, true);
                hostsim::SetKeyDown(VK_SPACE, false);
                break;
        }
        videotest::RenderFrame();
    }
    stop();
    videotest::RenderFrame();
    const videotest::Counts& c = ImportCounts();
    RecordProperty("cycle_ms", static_cast<int>((GetTickCount64() - start) / cycles));
    EXPECT_EQ(cycles, c.threadsCreated);
    EXPECT_EQ(cycles, c.threadHandlesClosed) << "thread handles leaked";
    EXPECT_EQ(c.waveOpens, c.waveCloses) << "sound devices left open";
    EXPECT_EQ(c.waveWrites, c.waveUnprepares) << "sound buffers not returned";
    EXPECT_GE(videotest::CreatedTextures(), cycles / 10);
    EXPECT_EQ(0, videotest::LiveTextures()) << "textures leaked";
    EXPECT_EQ(0, isPlaying());
    EXPECT_EQ(readers + cycles, MediaCounter("readers"));
    EXPECT_EQ(0, MediaCounter("live")) << "media objects leaked";
    EXPECT_EQ(MediaCounter("startups"), MediaCounter("shutdowns"));
    videotest::TrackTextures(false);
}

TEST_F(VideoLifecycle, UnloadDuringPlaybackReturnsAndPutsTheTableBack) {
    Load();
    const std::string clip = Clip("long.avi", kLongClip);
    ASSERT_EQ(1, play(clip.c_str(), 0));
    for (int i = 0; i < 30; ++i) {
        videotest::RenderFrame();
        Sleep(10);
    }
    ASSERT_EQ(1, isPlaying());
    const ULONGLONG start = GetTickCount64();
    plugin->Unload();
    EXPECT_LT(GetTickCount64() - start, 3500u) << "the unload waits at most its bound";
    EXPECT_EQ(0, MediaCounter("live")) << "the stopped thread released its media objects";
    EXPECT_EQ(ImportCounts().waveWrites, ImportCounts().waveUnprepares) << "every sound buffer came back";
    // Closing the sound device ends the driver's own thread, which can happen only once the
    // unload has let go of the loader lock: the close follows the unload.
    const ULONGLONG closeBy = GetTickCount64() + 20000;
    while (ImportCounts().waveCloses != ImportCounts().waveOpens && GetTickCount64() < closeBy) Sleep(20);
    EXPECT_EQ(ImportCounts().waveOpens, ImportCounts().waveCloses) << "the sound device was closed";
    EXPECT_EQ(originalEndScene, videotest::DeviceTable()[42]);
    EXPECT_EQ(originalReset, videotest::DeviceTable()[16]);
    // The game goes on rendering with its own entries.
    videotest::RenderFrame();
    EXPECT_EQ(videotest::kGameColour & 0xFFFFFF, videotest::PixelAt(hostsim::ReadTestBackBuffer(), 160, 90));
}

HRESULT(WINAPI* g_chainedNext)(IDirect3DDevice9*) = nullptr;
int g_chainedCalls = 0;
HRESULT WINAPI ChainedEndScene(IDirect3DDevice9* d) {
    ++g_chainedCalls;
    return g_chainedNext(d);
}

TEST_F(VideoLifecycle, EntryHookedOverOursStaysOnUnload) {
    Load();
    const std::string clip = Clip("long.avi", kLongClip);
    ASSERT_EQ(1, play(clip.c_str(), 0));
    stop();
    void** table = videotest::DeviceTable();
    DWORD old = 0;
    VirtualProtect(&table[42], sizeof(void*), PAGE_EXECUTE_READWRITE, &old);
    g_chainedNext = reinterpret_cast<HRESULT(WINAPI*)(IDirect3DDevice9*)>(table[42]);
    table[42] = reinterpret_cast<void*>(&ChainedEndScene);
    plugin->Unload();
    EXPECT_EQ(reinterpret_cast<void*>(&ChainedEndScene), table[42]) << "the later hook was cut out";
    EXPECT_EQ(originalReset, table[16]);
    // The later hook's owner unhooks in turn, restoring the entry it saw.
    table[42] = originalEndScene;
    VirtualProtect(&table[42], sizeof(void*), old, &old);
}

}  // namespace
