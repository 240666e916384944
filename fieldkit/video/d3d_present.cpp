// Presentation on the game's Direct3D 9 device: EndScene and Reset taken over in the device's
// method table, the dynamic video texture, the black cover and the fitted, faded picture.
#include <windows.h>
#include <d3d9.h>

#include <cstring>

#include "common/host/video.h"
#include "common/probes.h"
#include "core/presentation.h"
#include "video_state.h"

namespace mod_kirovideo {

namespace {

// Zero-based positions in the IDirect3DDevice9 method table, counting the three IUnknown methods
// at its start.
constexpr int kResetSlot = 16;
constexpr int kEndSceneSlot = 42;

using ResetFn = HRESULT(WINAPI*)(IDirect3DDevice9*, D3DPRESENT_PARAMETERS*);
using EndSceneFn = HRESULT(WINAPI*)(IDirect3DDevice9*);

std::uint8_t g_hooked = 0;
void** g_hookedVtable = nullptr;
// Removing the hooks leaves both originals set, so a hook still reached through one placed over it
// can go on calling them.
ResetFn g_origReset = nullptr;
EndSceneFn g_origEndScene = nullptr;
IDirect3DTexture9* g_videoTex = nullptr;
std::uint32_t g_texWidth = 0, g_texHeight = 0;
// The g_frameSeq of the picture now in the texture; while the two are equal, nothing is copied.
std::uint64_t g_uploadedSeq = 0;
IDirect3DStateBlock9* g_stateBlock = nullptr;

// Holds the frame mutex to the end, so that size, pixels and sequence number belong to the same
// picture.
void UploadNewFrame(IDirect3DDevice9* device) {
    Guard lock(g_frameMutex);
    if (g_frameWidth <= 0 || g_frameHeight <= 0 || g_framePixels.empty()) return;
    const auto width = static_cast<std::uint32_t>(g_frameWidth);
    const auto height = static_cast<std::uint32_t>(g_frameHeight);
    // A texture cannot change its size, so a clip of other dimensions needs a new one.
    if (g_videoTex && (g_texWidth != width || g_texHeight != height)) {
        g_videoTex->Release();
        g_videoTex = nullptr;
    }
    // After a failed creation the pointer stays null and the next frame tries again.
    if (!g_videoTex &&
        SUCCEEDED(device->CreateTexture(width, height, 1, D3DUSAGE_DYNAMIC, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &g_videoTex,
                                        nullptr))) {
        g_texWidth = width;
        g_texHeight = height;
        g_uploadedSeq = 0;
    }
    if (!g_videoTex || g_frameSeq == g_uploadedSeq) return;
    D3DLOCKED_RECT locked{};
    // Discard hands out memory without the old contents, so the driver need not wait for a draw
    // that still uses them; the loop therefore has to write every row.
    if (FAILED(g_videoTex->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) return;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (std::uint32_t row = 0; row < height; ++row) {
        // The texture's pitch may exceed the picture's row bytes, so rows are copied one by one:
        // width 100 has 400 bytes a row, whatever the pitch.
        std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(row) * locked.Pitch,
                    g_framePixels.data() + row * rowBytes, rowBytes);
    }
    g_videoTex->UnlockRect(0);
    g_uploadedSeq = g_frameSeq;
}

// Four vertices make two triangles. Direct3D has finished with the array when DrawPrimitiveUP
// returns, so a local one is enough.
void DrawStrip(IDirect3DDevice9* device, const core::QuadRect& rect, std::uint32_t color) {
    core::QuadVertex vertices[4];
    core::BuildQuad(rect, color, vertices);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(core::QuadVertex));
}

void Draw(IDirect3DDevice9* device) {
    // Capture records the game's current device state and Apply at the end puts it back. A return
    // between the two would leave the game drawing with the settings below.
    g_stateBlock->Capture();
    D3DVIEWPORT9 viewport{};
    device->GetViewport(&viewport);
    const float vw = static_cast<float>(viewport.Width);
    const float vh = static_cast<float>(viewport.Height);

    // Null shaders select the fixed-function pipeline, which the texture stage settings below rely
    // on.
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
    device->SetRenderState(D3DRS_SRGBWRITEENABLE, FALSE);
    device->SetFVF(core::kQuadVertexFormat);
    // The cover takes its colour from the vertices alone, with no texture bound.
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    DrawStrip(device, core::FullViewport(vw, vh), core::kCoverColor);

    // Until a first picture has a texture, only the cover is drawn.
    if (g_videoTex && g_texWidth && g_texHeight && vw > 0 && vh > 0) {
        device->SetTexture(0, g_videoTex);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        // Multiplies the texture by the vertex colour, which carries the fade: the darker the
        // vertices, the darker the picture.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        DrawStrip(device, core::FitPicture(vw, vh, g_texWidth, g_texHeight), core::FadeColor(g_fadeAlpha.load()));
    }
    g_stateBlock->Apply();
}

HRESULT WINAPI HookedEndScene(IDirect3DDevice9* device) {
    // The exchange reads and clears the request in one step, so a request set meanwhile is kept
    // for the next frame.
    if (g_needD3DRelease.exchange(0)) ReleaseD3DResourcesOnDeviceThread();
    // A lost device fails this test and is left alone until it works again.
    if (g_playing.load() && device && device->TestCooperativeLevel() == D3D_OK) {
        if (!g_stateBlock) device->CreateStateBlock(D3DSBT_ALL, &g_stateBlock);
        UploadNewFrame(device);
        // Without a state block the game's state could not be put back, so nothing is drawn.
        if (g_stateBlock) Draw(device);
    }
    return g_origEndScene(device);
}

HRESULT WINAPI HookedReset(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS* parameters) {
    // Direct3D 9 refuses a Reset while default-pool textures or state blocks exist. HookedEndScene
    // creates both again when it next needs them.
    ReleaseD3DResourcesOnDeviceThread();
    return g_origReset(device, parameters);
}

bool Unprotect(void** slot, DWORD* old) { return VirtualProtect(slot, sizeof(void*), PAGE_EXECUTE_READWRITE, old) != 0; }
// VirtualProtect fails without an address for the previous protection; the by-value parameter
// serves as one.
void Reprotect(void** slot, DWORD old) { VirtualProtect(slot, sizeof(void*), old, &old); }

// Puts `original` back only while the slot still holds `hook`: a hook placed over ours later
// stays in place.
void RestoreSlot(void** slot, void* hook, void* original) {
    DWORD old = 0;
    if (*slot != hook || !Unprotect(slot, &old)) return;
    *slot = original;
    Reprotect(slot, old);
}

}  // namespace

bool InstallD3D9Hooks() {
    if (g_hooked) return true;
    void* device = host::video::Device();
    if (!fk::IsPlausiblePtr(device) || !fk::IsValidReadPtr(device, sizeof(void*))) return false;
    // A COM object begins with the pointer to its method table. The probe below covers 43 entries,
    // up to and including slot 42.
    void** table = *static_cast<void***>(device);
    if (!fk::IsPlausiblePtr(table) || !fk::IsValidReadPtr(table, (kEndSceneSlot + 1) * sizeof(void*))) return false;
    void** resetSlot = &table[kResetSlot];
    void** endSceneSlot = &table[kEndSceneSlot];
    DWORD oldReset = 0, oldEndScene = 0;
    if (!Unprotect(resetSlot, &oldReset)) return false;
    // Both slots are made writable before either is changed, so a failure here leaves the table as
    // it was.
    if (!Unprotect(endSceneSlot, &oldEndScene)) {
        Reprotect(resetSlot, oldReset);
        return false;
    }
    // The original is saved before the slot changes, because another thread may enter the hook at
    // once.
    g_origReset = reinterpret_cast<ResetFn>(*resetSlot);
    *resetSlot = reinterpret_cast<void*>(&HookedReset);
    g_origEndScene = reinterpret_cast<EndSceneFn>(*endSceneSlot);
    *endSceneSlot = reinterpret_cast<void*>(&HookedEndScene);
    // Undone in reverse order: if both slots lie on one page, oldEndScene holds the writable
    // protection set for the first slot, and only oldReset holds the page's real one.
    Reprotect(endSceneSlot, oldEndScene);
    Reprotect(resetSlot, oldReset);
    g_hookedVtable = table;
    g_hooked = 1;
    return true;
}

// The pointers are nulled, so a repeated call does nothing; clearing the size and sequence makes
// the next picture upload afresh.
void ReleaseD3DResourcesOnDeviceThread() {
    if (g_videoTex) g_videoTex->Release();
    if (g_stateBlock) g_stateBlock->Release();
    g_videoTex = nullptr;
    g_stateBlock = nullptr;
    g_texWidth = g_texHeight = 0;
    g_uploadedSeq = 0;
}

void UnhookD3D9() {
    if (!g_hooked || !g_hookedVtable) return;
    RestoreSlot(&g_hookedVtable[kResetSlot], reinterpret_cast<void*>(&HookedReset), reinterpret_cast<void*>(g_origReset));
    RestoreSlot(&g_hookedVtable[kEndSceneSlot], reinterpret_cast<void*>(&HookedEndScene),
                reinterpret_cast<void*>(g_origEndScene));
    g_hooked = 0;
    g_hookedVtable = nullptr;
}

}  // namespace mod_kirovideo
