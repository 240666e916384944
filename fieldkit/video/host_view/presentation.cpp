// Presentation on the game's Direct3D 9 device: the dynamic video texture, the black cover and
// the fitted, faded picture.
#include <windows.h>
#include <d3d9.h>

#include <cstring>

#include "video/core/presentation.h"
#include "video/host_view.h"
#include "video/state.h"

namespace mod_kirovideo {

namespace {

// The frame lock is held through the copy, so size, pixels and sequence number belong to the same
// frame.
void UploadNewFrame(IDirect3DDevice9* device) {
    Guard lock(g_frameMutex);
    if (g_frameWidth <= 0 || g_frameHeight <= 0 || g_framePixels.empty()) return;
    const auto width = static_cast<std::uint32_t>(g_frameWidth);
    const auto height = static_cast<std::uint32_t>(g_frameHeight);
    // A texture's size is fixed at creation, so a clip of another size needs a new one.
    if (g_videoTex && (g_texWidth != width || g_texHeight != height)) {
        g_videoTex->Release();
        g_videoTex = nullptr;
    }
    if (!g_videoTex &&
        SUCCEEDED(device->CreateTexture(width, height, 1, D3DUSAGE_DYNAMIC, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &g_videoTex,
                                        nullptr))) {
        g_texWidth = width;
        g_texHeight = height;
        // A new texture holds no picture yet. Resetting the number makes the test below upload the
        // current frame, even if the old texture already had it.
        g_uploadedSeq = 0;
    }
    if (!g_videoTex || g_frameSeq == g_uploadedSeq) return;
    D3DLOCKED_RECT locked{};
    // On failure g_uploadedSeq keeps its old value, so the next call tries the same frame again.
    if (FAILED(g_videoTex->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) return;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (std::uint32_t row = 0; row < height; ++row) {
        // Copied row by row because the driver may pad texture rows. With a width of 1278, a
        // source row is 5112 bytes; if Pitch is 5120, row 2 is read at 10224 but written at 10240.
        std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(row) * locked.Pitch,
                    g_framePixels.data() + row * rowBytes, rowBytes);
    }
    g_videoTex->UnlockRect(0);
    g_uploadedSeq = g_frameSeq;
}

// Four vertices in a strip make the two triangles of the rectangle.
void DrawStrip(IDirect3DDevice9* device, const core::QuadRect& rect, std::uint32_t color) {
    core::QuadVertex vertices[4];
    core::BuildQuad(rect, color, vertices);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(core::QuadVertex));
}

// The game's device state is captured here and put back by Apply at the end, so the settings
// changed between them do not leak into its own drawing.
void Draw(IDirect3DDevice9* device) {
    g_stateBlock->Capture();
    D3DVIEWPORT9 viewport{};
    device->GetViewport(&viewport);
    const float vw = static_cast<float>(viewport.Width);
    const float vh = static_cast<float>(viewport.Height);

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
    // With no texture and only the diffuse colour selected, the cover is drawn in its plain vertex
    // colour.
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    // Drawn before the picture, so whatever the fitted picture leaves free shows the cover instead
    // of the game. Until a texture exists, the cover is all that is drawn.
    DrawStrip(device, core::FullViewport(vw, vh), core::kCoverColor);

    if (g_videoTex && g_texWidth && g_texHeight && vw > 0 && vh > 0) {
        device->SetTexture(0, g_videoTex);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        // Each texel is multiplied by the vertex colour, which is how FadeColor changes the
        // picture's brightness without alpha blending.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        DrawStrip(device, core::FitPicture(vw, vh, g_texWidth, g_texHeight), core::FadeColor(g_fadeAlpha.load()));
    }
    g_stateBlock->Apply();
}

}  // namespace

// The state block is created on first use and again after ReleaseDeviceObjects. Without one
// nothing is drawn, since the game's state could not be restored, but the frame is still uploaded.
void PresentFrame(IDirect3DDevice9* device) {
    if (!g_stateBlock) device->CreateStateBlock(D3DSBT_ALL, &g_stateBlock);
    UploadNewFrame(device);
    if (g_stateBlock) Draw(device);
}

// Direct3D 9 refuses to reset a device while D3DPOOL_DEFAULT textures or state blocks exist. The
// cleared pointers make a second call harmless and let PresentFrame create both again.
void ReleaseDeviceObjects() {
    if (g_videoTex) g_videoTex->Release();
    if (g_stateBlock) g_stateBlock->Release();
    g_videoTex = nullptr;
    g_stateBlock = nullptr;
    g_texWidth = g_texHeight = 0;
    g_uploadedSeq = 0;
}

}  // namespace mod_kirovideo
