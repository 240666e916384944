// roadtint.asi in the simulated host with a real Direct3D 9 device: the read-back step's two calls
// go to the plug-in, the first block of level L - 1 is copied for DXT1 and DXT5 textures, and every
// other read reaches the host routine unchanged.
#include <windows.h>

#include <d3d9.h>

#include <cstring>
#include <vector>

#include "common/host/renderware.h"
#include "common/host/texels.h"
#include "hostsim/fixture.h"
#include "hostsim/texels.h"

namespace {

using hostsim::Addr;
namespace t = host::texels;
using Bytes = std::vector<std::uint8_t>;

// The fixture sends the host's raster lock to a recorder, loads the plug-in and then runs the two
// patched call sites directly. Lock gives the plug-in a raster and a level; a following Read
// either gets the block copied from the texture and returns 0, or ends up in the host routine,
// whose calls are recorded in TexelRec. Lock therefore has to come before Read, and each test
// tells the two outcomes apart by the result, the destination bytes and the recorded reads.
struct LockCall {
    void* raster;
    int level, mode;
};
std::vector<LockCall> g_locks;
// Only the address matters: it is a recognizable result that must come back through the plug-in.
std::uint8_t g_lockResult[4];

std::uint8_t* __cdecl RecordingRasterLock(void* raster, int level, int mode) {
    g_locks.push_back({raster, level, mode});
    return g_lockResult;
}

IDirect3DDevice9* Device() {
    // The lambda runs once, so the tests share one device. If any step fails, the pointer stays
    // null and the tests that need a device skip themselves.
    static IDirect3DDevice9* device = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "roadtint_test";
        RegisterClassA(&wc);
        HWND window = CreateWindowA("roadtint_test", "", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
        IDirect3DDevice9* created = nullptr;
        if (window && d3d) {
            D3DPRESENT_PARAMETERS pp{};
            pp.Windowed = TRUE;
            pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
            pp.hDeviceWindow = window;
            d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                              &created);
        }
        return created;
    }();
    return device;
}

// The first 16 bytes of every level hold (level << 4) | index.
IDirect3DTexture9* MakeTexture(D3DFORMAT format, D3DPOOL pool = D3DPOOL_MANAGED) {
    IDirect3DTexture9* texture = nullptr;
    // Three levels of 16, 8 and 4 pixels a side leave a level below for the locks on level 2.
    if (FAILED(Device()->CreateTexture(16, 16, 3, 0, format, pool, &texture, nullptr))) return nullptr;
    // Textures outside the managed pool are returned unfilled; the one test that asks for such a
    // pool relies on their lock failing.
    if (pool != D3DPOOL_MANAGED) return texture;
    for (UINT level = 0; level < 3; ++level) {
        D3DLOCKED_RECT locked{};
        if (FAILED(texture->LockRect(level, &locked, nullptr, 0))) continue;
        auto* bits = static_cast<std::uint8_t*>(locked.pBits);
        for (int i = 0; i < 16; ++i) bits[i] = static_cast<std::uint8_t>((level << 4) | i);
        texture->UnlockRect(level);
    }
    return texture;
}

// This rebuilds the pattern written by MakeTexture: level 1 with 8 bytes gives 0x10 to 0x17.
Bytes LevelStart(UINT level, int n) {
    Bytes b;
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>((level << 4) | i));
    return b;
}

struct alignas(16) FakeRaster {
    std::uint8_t bytes[0x60] = {};

    // The defaults, flags 0x10 and type 4, describe a raster that qualifies for the copy, so a
    // test changes just the one property it is about. The texture is only borrowed, and the test
    // releases it itself.
    FakeRaster(IDirect3DTexture9* texture, D3DFORMAT format, std::uint8_t flags = 0x10, std::uint8_t type = 4) {
        bytes[t::kRasterType] = type;
        bytes[t::kRasterFlagsByte] = flags;
        // The pointer value itself is stored, in four bytes, which fits the 32-bit process this
        // runs in.
        std::memcpy(bytes + t::kRasterD3DTexture, &texture, 4);
        const auto code = static_cast<std::uint32_t>(format);
        std::memcpy(bytes + t::kRasterD3DFormat, &code, 4);
    }
};

class RoadTintTest : public hostsim::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        g_locks.clear();
        // Locks that the plug-in passes on arrive in the recorder, so fake rasters never reach the
        // host's own lock code.
        hostsim::PlaceJump(host::rw::kRasterLock, reinterpret_cast<const void*>(&RecordingRasterLock));
        plugin_ = std::make_unique<hostsim::Plugin>("roadtint.asi");
    }
    void TearDown() override {
        // The plug-in is unloaded while the simulated host is still set up.
        plugin_.reset();
        HostTest::TearDown();
    }
    static std::uint8_t* Lock(void* raster, int level, int mode = 0) {
        return hostsim::RunSite<std::uint8_t*(__cdecl*)(void*, int, int)>(t::kRasterLockCall, raster, level, mode);
    }
    static int Read(void* first, void* destination, int third) {
        return hostsim::RunSite<int(__cdecl*)(void*, void*, int)>(t::kTexelReadCall, first, destination, third);
    }
    bool InPlugin(Addr target) const {
        // For an address inside a loaded module, AllocationBase equals the module handle, so this
        // tells whose code the call reaches.
        MEMORY_BASIC_INFORMATION info{};
        VirtualQuery(reinterpret_cast<void*>(target), &info, sizeof info);
        return info.AllocationBase == plugin_->Module();
    }

    std::unique_ptr<hostsim::Plugin> plugin_;
};

TEST_F(RoadTintTest, BothCallsGoToThePluginAndTheLockIsPassedOn) {
    EXPECT_TRUE(InPlugin(hostsim::CallTargetAt(t::kRasterLockCall)));
    EXPECT_TRUE(InPlugin(hostsim::CallTargetAt(t::kTexelReadCall)));
    int raster = 0;
    // The level and the odd mode 0x11 must arrive unchanged, and the recorder's result must come
    // back to the caller.
    EXPECT_EQ(g_lockResult, Lock(&raster, 2, 0x11));
    ASSERT_EQ(1u, g_locks.size());
    EXPECT_EQ(&raster, g_locks[0].raster);
    EXPECT_EQ(2, g_locks[0].level);
    EXPECT_EQ(0x11, g_locks[0].mode);
}

TEST_F(RoadTintTest, CopiesTheFirstBlockOfTheLevelBelow) {
    if (!Device()) GTEST_SKIP() << "no Direct3D 9 device";
    struct Case {
        D3DFORMAT format;
        int blockBytes;
    } cases[] = {{D3DFMT_DXT1, 8}, {D3DFMT_DXT5, 16}};
    for (const Case& c : cases) {
        IDirect3DTexture9* texture = MakeTexture(c.format);
        ASSERT_NE(nullptr, texture);
        FakeRaster raster(texture, c.format);
        // The buffer is larger than either block, so bytes written past the block would show.
        Bytes destination(32, 0xAB);
        Lock(&raster, 2);
        // The lock was for level 2, so the copy comes from level 1. The first argument may be null
        // here, as the host routine is not called.
        EXPECT_EQ(0, Read(nullptr, destination.data(), 0));
        Bytes expected = LevelStart(1, c.blockBytes);
        // For DXT1 this gives 0x10 to 0x17 followed by 24 bytes of 0xAB; for DXT5 it gives 0x10 to
        // 0x1F followed by 16.
        expected.resize(32, 0xAB);
        EXPECT_EQ(expected, destination) << "format " << c.format;
        // A copied block replaces the host's read, so none may be recorded.
        EXPECT_TRUE(hostsim::TexelRec().reads.empty());
        texture->Release();
    }
}

TEST_F(RoadTintTest, OtherReadsReachTheHostRoutineUnchanged) {
    if (!Device()) GTEST_SKIP() << "no Direct3D 9 device";
    IDirect3DTexture9* texture = MakeTexture(D3DFMT_DXT1);
    ASSERT_NE(nullptr, texture);
    // This raster qualifies, so the steps that use it can fail only through the third argument or
    // the level.
    FakeRaster good(texture, D3DFMT_DXT1);
    FakeRaster lowFlags(texture, D3DFMT_DXT1, 0x0F);
    FakeRaster otherType(texture, D3DFMT_DXT1, 0x10, 3);
    FakeRaster noTexture(nullptr, D3DFMT_DXT1);
    int first = 0;
    Bytes destination(16, 0xAB);
    const Bytes untouched = destination;

    struct Step {
        const char* what;
        void* lockRaster;  // null: no lock before the read
        int level, third;
    } steps[] = {
        {"third argument other than 0", &good, 2, 1},
        {"remembered level 0", &good, 0, 0},
        {"flags byte without its upper bits", &lowFlags, 2, 0},
        {"raster type other than 4", &otherType, 2, 0},
        {"raster without a texture", &noTexture, 2, 0},
    };
    for (const Step& s : steps) {
        // Clearing the record lets each step expect exactly one read of its own.
        hostsim::TexelRec().reads.clear();
        // The new lock also replaces the one left over from the first step, whose read with third
        // argument 1 did not use it up.
        Lock(s.lockRaster, s.level);
        EXPECT_EQ(hostsim::TexelRec().result, Read(&first, destination.data(), s.third)) << s.what;
        ASSERT_EQ(1u, hostsim::TexelRec().reads.size()) << s.what;
        const hostsim::TexelReadCall& call = hostsim::TexelRec().reads[0];
        EXPECT_EQ(&first, call.first) << s.what;
        EXPECT_EQ(destination.data(), call.destination) << s.what;
        EXPECT_EQ(s.third, call.third) << s.what;
        // The simulated routine leaves the destination alone, so a changed byte would mean that
        // the plug-in had copied after all.
        EXPECT_EQ(untouched, destination) << s.what;
    }
    texture->Release();
}

TEST_F(RoadTintTest, ALockServesOneReadOnly) {
    if (!Device()) GTEST_SKIP() << "no Direct3D 9 device";
    IDirect3DTexture9* texture = MakeTexture(D3DFMT_DXT1);
    ASSERT_NE(nullptr, texture);
    FakeRaster raster(texture, D3DFMT_DXT1);
    Bytes destination(16, 0xAB);
    Lock(&raster, 2);
    EXPECT_EQ(0, Read(nullptr, destination.data(), 0));
    // The arguments are the same as before, but the first read used up the lock, so this one goes
    // to the host routine.
    EXPECT_EQ(hostsim::TexelRec().result, Read(nullptr, destination.data(), 0));
    EXPECT_EQ(1u, hostsim::TexelRec().reads.size());
    texture->Release();
}

TEST_F(RoadTintTest, FailedTextureLockNeverCopies) {
    if (!Device()) GTEST_SKIP() << "no Direct3D 9 device";
    IDirect3DTexture9* texture = MakeTexture(D3DFMT_DXT1, D3DPOOL_DEFAULT);
    if (!texture) GTEST_SKIP() << "no default-pool DXT1 texture";
    D3DLOCKED_RECT probe{};
    // Whether a default-pool texture can be locked depends on the device, so this is tried first
    // on level 1, the level a lock on level 2 leads to.
    if (SUCCEEDED(texture->LockRect(1, &probe, nullptr, D3DLOCK_READONLY))) {
        texture->UnlockRect(1);
        texture->Release();
        GTEST_SKIP() << "this device locks default-pool textures";
    }
    // Type, flags and format all qualify, so the refused texture lock is the only reason left not
    // to copy.
    FakeRaster raster(texture, D3DFMT_DXT1);
    Bytes destination(16, 0xAB);
    const Bytes untouched = destination;
    Lock(&raster, 2);
    // The failure is not reported to the caller; the read falls back to the host routine and
    // returns its result.
    EXPECT_EQ(hostsim::TexelRec().result, Read(nullptr, destination.data(), 0));
    EXPECT_EQ(untouched, destination);
    EXPECT_EQ(1u, hostsim::TexelRec().reads.size());
    texture->Release();
}

}  // namespace
