// Shared pieces of the video host tests: the simulator's real Direct3D 9 test device in the host's
// pointer, a fixture loading fieldkit.asi, and counters on the plug-in's imports and the device's
// texture creation.
#pragma once
#include <windows.h>
#include <d3d9.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/host/video.h"
#include "hostsim/d3d_test_device.h"
#include "hostsim/fixture.h"
#include "hostsim/image.h"

namespace videotest {

void** DeviceTable();

// 0xRRGGBB of a read-back pixel (hostsim::ReadTestBackBuffer), 0xDEADBEEF when the read-back failed.
std::uint32_t PixelAt(const std::vector<std::uint32_t>& pixels, int x, int y);

// Frame number shown in a test clip's bottom band: a white bar (frame + 1) twentieths of the
// picture long, which spans x 40 .. 280 on screen; -1 when no bar is seen.
int FrameNumberAt(const std::vector<std::uint32_t>& pixels);

// One host frame: clear to the game's colour, EndScene through the (possibly hooked) table.
constexpr D3DCOLOR kGameColour = 0xFF00C000;
void RenderFrame();

// Textures made by the device that are still alive (counted through private data the device
// releases with each texture), while the test's CreateTexture wrapper is in place.
void TrackTextures(bool on);
long LiveTextures();
long CreatedTextures();

struct Counts {
    long threadsCreated = 0, threadHandlesClosed = 0;
    long waveOpens = 0, waveCloses = 0, waveWrites = 0, waveUnprepares = 0;
    bool failThreadCreation = false;
};
Counts& ImportCounts();
// Points the plug-in's CreateThread, CloseHandle and waveOut imports at counting wrappers.
void CountImports(HMODULE plugin);

std::string ClipPath(const std::string& name);

using ScanFn = int(__cdecl*)(const char*);
using CountFn = int(__cdecl*)();
using NameFn = int(__cdecl*)(int, char*, int);
using FindFn = int(__cdecl*)(const char*);
using PlayFn = int(__cdecl*)(const char*, int);

class VideoHost : public hostsim::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Load();
    // Waits (rendering frames when asked) until playback ends; false after timeoutMs.
    bool WaitUntilStopped(int timeoutMs, bool render);

    std::unique_ptr<hostsim::Plugin> plugin;
    ScanFn scan = nullptr;
    CountFn count = nullptr, isPlaying = nullptr, stop = nullptr, lastError = nullptr;
    NameFn getName = nullptr;
    FindFn findName = nullptr;
    PlayFn play = nullptr;
    IDirect3DDevice9* device = nullptr;
    void* originalReset = nullptr;
    void* originalEndScene = nullptr;
};

}  // namespace videotest
