/*
 * Loads the plug-in into a simulated host and observes it from two sides. Entries of the Direct3D
 * device's function table are read, compared or replaced to see hooks and count textures, while
 * the plug-in's thread and wave imports lead to wrappers that call the real function and count
 * successes. The fixture notes the table before loading and compares it after unloading. The
 * counters and the saved texture function are globals shared by all tests in the process, and Load
 * resets the import counters.
 */
#include "video_device.h"

#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "common/host/video.h"
#include "hostsim/image.h"
#include "hostsim/keys.h"
#include "hostsim/plugin.h"
#include "hostsim/realtime.h"

namespace videotest {

namespace {

// Position of CreateTexture in the IDirect3DDevice9 function table, fixed by the interface's
// method order.
constexpr int kCreateTextureSlot = 23;

// Counts the textures alive: the device holds one reference per texture it was attached to.
class Tracker : public IUnknown {
public:
    HRESULT WINAPI QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs)); }
    // Deletes nothing at zero, since the one tracker is a global that outlives its references.
    ULONG WINAPI Release() override { return static_cast<ULONG>(InterlockedDecrement(&refs)); }
    // Starts at 0, not at the usual 1 for a creator, so that the count equals the textures holding
    // it.
    long refs = 0;
};
Tracker g_tracker;
long g_created = 0;
const GUID kTrackerGuid = {0x6b1d3e51, 0x2f0c, 0x4a7e, {0x9d, 0x11, 0x52, 0x0e, 0x4c, 0x77, 0x31, 0xa9}};

using CreateTextureFn = HRESULT(WINAPI*)(IDirect3DDevice9*, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
                                         IDirect3DTexture9**, HANDLE*);
// Null while the wrapper is not installed, so it also serves as the on/off state of TrackTextures.
CreateTextureFn g_realCreateTexture = nullptr;

HRESULT WINAPI TrackedCreateTexture(IDirect3DDevice9* d, UINT w, UINT h, UINT levels, DWORD usage, D3DFORMAT format,
                                    D3DPOOL pool, IDirect3DTexture9** out, HANDLE* shared) {
    const HRESULT hr = g_realCreateTexture(d, w, h, levels, usage, format, pool, out, shared);
    if (SUCCEEDED(hr) && out && *out) {
        ++g_created;
        // With D3DSPD_IUNKNOWN the data is the interface pointer itself.
        (*out)->SetPrivateData(kTrackerGuid, static_cast<IUnknown*>(&g_tracker), sizeof(IUnknown*), D3DSPD_IUNKNOWN);
    }
    return hr;
}

// The protection is lifted for the write because function tables normally lie in read-only memory.
// The closing call passes old again because VirtualProtect fails without a valid place for the
// previous protection.
void WriteSlot(void** slot, void* value) {
    DWORD old = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_EXECUTE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof(void*), old, &old);
}

Counts g_counts;
// Thread handles not yet closed, which let the CloseHandle wrapper tell them from the other
// handles passing through it.
std::set<HANDLE> g_threads;

HANDLE WINAPI CountingCreateThread(LPSECURITY_ATTRIBUTES sa, SIZE_T stack, LPTHREAD_START_ROUTINE start, LPVOID arg,
                                   DWORD flags, LPDWORD id) {
    if (g_counts.failThreadCreation) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HANDLE h = CreateThread(sa, stack, start, arg, flags, id);
    if (h) {
        ++g_counts.threadsCreated;
        g_threads.insert(h);
    }
    return h;
}
BOOL WINAPI CountingCloseHandle(HANDLE h) {
    // Erased before the handle is closed: afterwards Windows may give the same value to a new
    // thread, whose entry would then be lost.
    if (g_threads.erase(h)) ++g_counts.threadHandlesClosed;
    return CloseHandle(h);
}
MMRESULT WINAPI CountingWaveOutOpen(LPHWAVEOUT out, UINT id, LPCWAVEFORMATEX format, DWORD_PTR cb, DWORD_PTR inst,
                                    DWORD flags) {
    const MMRESULT r = waveOutOpen(out, id, format, cb, inst, flags);
    if (r == MMSYSERR_NOERROR) ++g_counts.waveOpens;
    return r;
}
MMRESULT WINAPI CountingWaveOutClose(HWAVEOUT h) {
    const MMRESULT r = waveOutClose(h);
    if (r == MMSYSERR_NOERROR) InterlockedIncrement(&g_counts.waveCloses);
    return r;
}
MMRESULT WINAPI CountingWaveOutWrite(HWAVEOUT h, LPWAVEHDR header, UINT size) {
    const MMRESULT r = waveOutWrite(h, header, size);
    if (r == MMSYSERR_NOERROR) InterlockedIncrement(&g_counts.waveWrites);
    return r;
}
MMRESULT WINAPI CountingWaveOutUnprepare(HWAVEOUT h, LPWAVEHDR header, UINT size) {
    const MMRESULT r = waveOutUnprepareHeader(h, header, size);
    // waveOutUnprepareHeader refuses a buffer still in the queue, so only returned buffers count
    // and the total can be compared with waveWrites.
    if (r == MMSYSERR_NOERROR) InterlockedIncrement(&g_counts.waveUnprepares);
    return r;
}

}  // namespace

void** DeviceTable() {
    // A COM object begins with the pointer to its function table, hence the double indirection.
    IDirect3DDevice9* device = hostsim::TestDevice();
    return device ? *reinterpret_cast<void***>(device) : nullptr;
}

std::uint32_t PixelAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
    // Masking off the alpha byte keeps real pixels at or below 0xFFFFFF, so none can equal the
    // failure value. The coordinates are not checked.
    return pixels.empty() ? 0xDEADBEEF : pixels[static_cast<std::size_t>(y) * hostsim::kTestDeviceWidth + x] & 0xFFFFFF;
}

// Read as the median over several rows of the bar's last bright pixel, so that a few pixels
// blended from elsewhere (a software rasterizer under CPU emulation was seen to do that) do not
// move it.
int FrameNumberAt(const std::vector<std::uint32_t>& pixels) {
    std::vector<int> ends;
    for (int y = 140; y <= 176; y += 4) {
        int end = -1;
        for (int x = 40; x < 280; ++x) {
            const std::uint32_t p = PixelAt(pixels, x, y);
            const int luma = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
            if (luma >= 128) end = x;
        }
        ends.push_back(end);
    }
    // Of the ten rows the sixth smallest end is taken, so up to four rows reaching too far right,
    // or five falling short, do not change the result.
    std::nth_element(ends.begin(), ends.begin() + ends.size() / 2, ends.end());
    const int end = ends[ends.size() / 2];
    // Each frame adds 240 / 20 = 12 pixels. A bar ending at x 99 is 60 pixels long, 60 * 20 / 240
    // = 5 twentieths, so frame 4. Rounding absorbs an end that is off by less than half a step.
    return end < 0 ? -1 : static_cast<int>(std::lround((end - 40 + 1) * 20 / 240.0)) - 1;
}

void RenderFrame() {
    IDirect3DDevice9* device = hostsim::TestDevice();
    device->BeginScene();
    // Cleared before EndScene, so whatever a hook draws there lands on top of the game's colour.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kGameColour, 1.0f, 0);
    device->EndScene();
}

void TrackTextures(bool on) {
    void** table = DeviceTable();
    // Switching on twice must do nothing: the second time the slot holds the wrapper, which would
    // be saved as the real function and call itself without end.
    if (on && !g_realCreateTexture) {
        g_realCreateTexture = reinterpret_cast<CreateTextureFn>(table[kCreateTextureSlot]);
        WriteSlot(&table[kCreateTextureSlot], reinterpret_cast<void*>(&TrackedCreateTexture));
        // Only the created count restarts. The live count is kept by the references that textures
        // hold, so it still falls when older ones are released after tracking is off.
        g_created = 0;
    } else if (!on && g_realCreateTexture) {
        WriteSlot(&table[kCreateTextureSlot], reinterpret_cast<void*>(g_realCreateTexture));
        g_realCreateTexture = nullptr;
    }
}
long LiveTextures() { return g_tracker.refs; }
long CreatedTextures() { return g_created; }

Counts& ImportCounts() { return g_counts; }

void CountImports(HMODULE plugin) {
    // Reset before patching, so that counts start with this plug-in. Only its own import table
    // changes; calls made by the test itself are not counted.
    g_counts = Counts{};
    g_threads.clear();
    hostsim::PatchImport(plugin, "kernel32.dll", "CreateThread", reinterpret_cast<void*>(&CountingCreateThread));
    hostsim::PatchImport(plugin, "kernel32.dll", "CloseHandle", reinterpret_cast<void*>(&CountingCloseHandle));
    hostsim::PatchImport(plugin, "winmm.dll", "waveOutOpen", reinterpret_cast<void*>(&CountingWaveOutOpen));
    hostsim::PatchImport(plugin, "winmm.dll", "waveOutClose", reinterpret_cast<void*>(&CountingWaveOutClose));
    hostsim::PatchImport(plugin, "winmm.dll", "waveOutWrite", reinterpret_cast<void*>(&CountingWaveOutWrite));
    hostsim::PatchImport(plugin, "winmm.dll", "waveOutUnprepareHeader",
                         reinterpret_cast<void*>(&CountingWaveOutUnprepare));
}

std::string ClipPath(const std::string& name) { return hostsim::BinDir() + "\\video_clips\\" + name; }

void VideoHost::SetUp() {
    HostTest::SetUp();
    device = hostsim::TestDevice();
    if (!device) GTEST_SKIP() << "no Direct3D 9 device on this display";
    hostsim::WriteHost<void*>(host::video::kDevicePointer, device);
    hostsim::WriteHost<std::uintptr_t>(host::video::kMainWindow, 0);
    // Reset (16) and EndScene (42) are noted before Load gives the plug-in a chance to hook them.
    // A skipped test leaves device null, which TearDown checks.
    originalReset = DeviceTable()[16];
    originalEndScene = DeviceTable()[42];
}

void VideoHost::TearDown() {
    // Must come first: the comparisons below are about the table after unloading.
    plugin.reset();
    if (device) {
        // The table must be as the device made it once the plug-in is gone.
        EXPECT_EQ(originalReset, DeviceTable()[16]);
        EXPECT_EQ(originalEndScene, DeviceTable()[42]);
    }
    hostsim::ReleaseAllKeys();
    HostTest::TearDown();
}

void VideoHost::Load() {
    plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
    // A failed ASSERT leaves only Load, not the test that called it.
    ASSERT_TRUE(plugin->Loaded());
    CountImports(plugin->Module());
    hostsim::ControlKeys(plugin->Module());
    scan = plugin->Get<ScanFn>("KIROVideo_ScanFolder");
    count = plugin->Get<CountFn>("KIROVideo_GetCount");
    getName = plugin->Get<NameFn>("KIROVideo_GetName");
    findName = plugin->Get<FindFn>("KIROVideo_FindNameIndex");
    play = plugin->Get<PlayFn>("KIROVideo_Play");
    isPlaying = plugin->Get<CountFn>("KIROVideo_IsPlaying");
    stop = plugin->Get<CountFn>("KIROVideo_Stop");
    lastError = plugin->Get<CountFn>("KIROVideo_GetLastError");
    ASSERT_TRUE(scan && count && getName && findName && play && isPlaying && stop && lastError);
}

bool VideoHost::WaitUntilStopped(int timeoutMs, bool render) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    while (isPlaying()) {
        // Looked at only while the clip still plays, so one that ended late still counts as
        // stopped. On a timeout the clip is left running.
        if (GetTickCount64() > end) return false;
        if (render) RenderFrame();
        Sleep(10);
    }
    return true;
}

}  // namespace videotest
