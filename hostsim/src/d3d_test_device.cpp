/*
 * Creates one windowed Direct3D 9 device on a popup window that is never shown, and reads its
 * render target back as pixels. TestDevice does the creation on its first call, and the result
 * query and the read-back both go through it, so either may be called first. The present
 * parameters carry the window handle, which is null until that creation has run.
 */
#include "hostsim/d3d_test_device.h"

#include <windows.h>

#include <cstring>

namespace hostsim {

namespace {

HWND g_window = nullptr;
// Starts as a failure, so a run that never reaches CreateDevice still reports one.
HRESULT g_lastResult = E_FAIL;
constexpr int kDeviceAttempts = 3;

using Direct3DCreate9Fn = IDirect3D9*(WINAPI*)(UINT);

// Looked up at run time, so a machine without the DLL or its entry gives null here instead of
// failing to load the program. The library stays loaded because the returned object's code lives
// in it.
IDirect3D9* CreateDirect3D() {
    HMODULE d3d9 = LoadLibraryA("d3d9.dll");
    FARPROC entry = d3d9 ? GetProcAddress(d3d9, "Direct3DCreate9") : nullptr;
    auto create = reinterpret_cast<Direct3DCreate9Fn>(reinterpret_cast<void*>(entry));
    return create ? create(D3D_SDK_VERSION) : nullptr;
}

IDirect3DDevice9* CreateTestDevice() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "hostsim_d3d_test";
    RegisterClassA(&wc);
    g_window = CreateWindowA("hostsim_d3d_test", "", WS_POPUP, 0, 0, kTestDeviceWidth, kTestDeviceHeight, nullptr,
                             nullptr, wc.hInstance, nullptr);
    IDirect3D9* d3d = g_window ? CreateDirect3D() : nullptr;
    IDirect3DDevice9* created = nullptr;
    // Under an emulated, loaded machine the display's GL context is now and then refused once;
    // a later attempt on the same window succeeds.
    for (int attempt = 0; d3d && !created && attempt < kDeviceAttempts; ++attempt) {
        // No wait before the first attempt; three refusals therefore cost two waits, about four
        // seconds.
        if (attempt > 0) Sleep(2000);
        // Filled anew for each attempt, because CreateDevice may write to the structure it is
        // given.
        D3DPRESENT_PARAMETERS pp = TestDevicePresentParameters();
        g_lastResult = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, g_window,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &created);
        if (FAILED(g_lastResult)) created = nullptr;
    }
    return created;
}

}  // namespace

IDirect3DDevice9* TestDevice() {
    // A failed creation is kept too: later calls return the same null without trying again.
    static IDirect3DDevice9* const device = CreateTestDevice();
    return device;
}

long TestDeviceResult() {
    TestDevice();
    return g_lastResult;
}

D3DPRESENT_PARAMETERS TestDevicePresentParameters() {
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferWidth = kTestDeviceWidth;
    pp.BackBufferHeight = kTestDeviceHeight;
    pp.hDeviceWindow = g_window;
    return pp;
}

std::vector<std::uint32_t> ReadTestBackBuffer() {
    std::vector<std::uint32_t> pixels;
    IDirect3DDevice9* device = TestDevice();
    if (!device) return pixels;
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* copy = nullptr;
    // Each step runs only if the one before succeeded. GetRenderTargetData needs a system-memory
    // surface of the target's size and format, and that copy is what gets locked.
    if (SUCCEEDED(device->GetRenderTarget(0, &target)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(kTestDeviceWidth, kTestDeviceHeight, D3DFMT_X8R8G8B8,
                                                      D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(target, copy))) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            pixels.resize(static_cast<std::size_t>(kTestDeviceWidth) * kTestDeviceHeight);
            for (int y = 0; y < kTestDeviceHeight; ++y) {
                // Copied row by row because the surface's pitch may be larger than width * 4; in
                // the result, pixel (x, y) is at y * width + x.
                std::memcpy(&pixels[static_cast<std::size_t>(y) * kTestDeviceWidth],
                            static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch, kTestDeviceWidth * 4);
            }
            copy->UnlockRect();
        }
    }
    // Reached on partial failure as well; GetRenderTarget added a reference that has to be given
    // back.
    if (copy) copy->Release();
    if (target) target->Release();
    return pixels;
}

}  // namespace hostsim
