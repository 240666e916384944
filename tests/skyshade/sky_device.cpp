/*
 * Makes a windowed Direct3D 9 device on first use and copies its render target into a plain pixel
 * vector. Device() keeps its result in a local static, null included, so a failed attempt is not
 * repeated and the window and device last as long as the process.
 */
#include "sky_device.h"

#include <windows.h>

#include <cstring>

namespace skytest {

IDirect3DDevice9* Device() {
    static IDirect3DDevice9* device = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "skyshade_test";
        RegisterClassA(&wc);
        HWND window = CreateWindowA("skyshade_test", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                    wc.hInstance, nullptr);
        IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
        IDirect3DDevice9* created = nullptr;
        if (window && d3d) {
            D3DPRESENT_PARAMETERS pp{};
            pp.Windowed = TRUE;
            pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
            pp.BackBufferFormat = D3DFMT_X8R8G8B8;
            pp.BackBufferWidth = kWidth;
            pp.BackBufferHeight = kHeight;
            pp.hDeviceWindow = window;
            d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                              &created);
        }
        return created;
    }();
    return device;
}

std::vector<std::uint32_t> ReadBackBuffer(IDirect3DDevice9* device) {
    std::vector<std::uint32_t> pixels;
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* copy = nullptr;
    // GetRenderTargetData needs a system-memory surface of the same size and format as the target.
    // The chain stops at the first failure, so a surface not yet obtained stays null for the
    // releases below.
    if (SUCCEEDED(device->GetRenderTarget(0, &target)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(kWidth, kHeight, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy,
                                                      nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(target, copy))) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
            for (int y = 0; y < kHeight; ++y) {
                // Rows are copied singly because Pitch may exceed the 320 * 4 = 1280 bytes of
                // visible pixels.
                std::memcpy(&pixels[static_cast<std::size_t>(y) * kWidth],
                            static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch, kWidth * 4);
            }
            copy->UnlockRect();
        }
    }
    // GetRenderTarget adds a reference, so target is released as well as copy.
    if (copy) copy->Release();
    if (target) target->Release();
    return pixels;
}

}  // namespace skytest
