// What the EndScene hook draws on the real device: the black cover from the first frame, the
// picture letterboxed at its aspect with its colours, the game's state untouched, a Reset. The
// pictures come from the media double, in both formats the decode thread takes.
#include <windows.h>

#include "media_double.h"

namespace {

using videotest::PixelAt;

// A minute of the test pattern at 128x96 (4:3): it never ends by itself during a test.
constexpr const char* kRgb32Clip = "video=rgb32 frames=600";
constexpr const char* kNv12Clip = "video=nv12 frames=600";

// Compares channel by channel on a 0xRRGGBB value and ignores the top byte. The tolerance is
// inclusive: with 40, an expected 255 accepts 215 and up, and an expected 0 accepts up to 40.
bool Near(std::uint32_t rgb, int r, int g, int b, int tolerance = 40) {
    return std::abs(static_cast<int>((rgb >> 16) & 0xFF) - r) <= tolerance &&
           std::abs(static_cast<int>((rgb >> 8) & 0xFF) - g) <= tolerance &&
           std::abs(static_cast<int>(rgb & 0xFF) - b) <= tolerance;
}

// Renders frames until the picture's red area is at full brightness; the last read-back.
std::vector<std::uint32_t> RenderUntilFullPicture(int timeoutMs) {
    // Running out of time is not reported here: the caller gets the last picture read, whatever it
    // shows, and has to check its pixels itself. The vector stays empty only if no frame was
    // rendered before the deadline.
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    std::vector<std::uint32_t> pixels;
    while (GetTickCount64() < end) {
        videotest::RenderFrame();
        pixels = hostsim::ReadTestBackBuffer();
        // A tolerance of 20 asks for red of at least 235 with green and blue of at most 20. The
        // black cover (red 0) and the darker steps of the fade-in therefore keep the loop going.
        if (Near(PixelAt(pixels, 60, 40), 255, 0, 0, 20)) break;
        Sleep(10);
    }
    return pixels;
}

class VideoPresent : public videotest::DoubleHost {};

TEST_F(VideoPresent, CoverThenLetterboxedPictureWithKnownColours) {
    Load();
    // Both formats must give the same pixels, so one set of checks serves the two clips. Each
    // round ends with the game's colour back on screen, which is what the next round checks first.
    for (const char* description : {kRgb32Clip, kNv12Clip}) {
        videotest::RenderFrame();
        ASSERT_EQ(videotest::kGameColour & 0xFFFFFF, PixelAt(hostsim::ReadTestBackBuffer(), 160, 90)) << description;
        ASSERT_EQ(1, play(Clip("pattern.avi", description).c_str(), 0));
        // Before any picture arrives the game is already hidden.
        videotest::RenderFrame();
        EXPECT_EQ(0u, PixelAt(hostsim::ReadTestBackBuffer(), 160, 90)) << description;

        const auto pixels = RenderUntilFullPicture(20000);
        ASSERT_FALSE(pixels.empty());
        // A 4:3 picture on a 320x180 viewport: 240 wide from x = 40, bars left and right.
        EXPECT_EQ(0u, PixelAt(pixels, 5, 90)) << description << ": left bar";
        // The picture covers x = 40 to 279: 180 rows at 4:3 make 240 columns, and (320 - 240) / 2
        // = 40 are left on each side. The points at 38 and 282 lie just outside these edges, so a
        // picture slightly too wide or off centre fails here.
        EXPECT_EQ(0u, PixelAt(pixels, 38, 10)) << description << ": left bar";
        EXPECT_EQ(0u, PixelAt(pixels, 282, 170)) << description << ": right bar";
        EXPECT_EQ(0u, PixelAt(pixels, 315, 90)) << description << ": right bar";
        // The pattern is red left of the middle and blue right of it. The points at x = 150 and
        // 170 lie 10 pixels either side of the screen's centre at 160, about 5 picture pixels
        // after the scaling by 180 / 96 = 1.875, which keeps them clear of blending at the colour
        // edge.
        EXPECT_TRUE(Near(PixelAt(pixels, 60, 40), 255, 0, 0)) << description << std::hex << PixelAt(pixels, 60, 40);
        EXPECT_TRUE(Near(PixelAt(pixels, 150, 100), 255, 0, 0)) << description << std::hex << PixelAt(pixels, 150, 100);
        EXPECT_TRUE(Near(PixelAt(pixels, 170, 40), 0, 0, 255)) << description << std::hex << PixelAt(pixels, 170, 40);
        EXPECT_TRUE(Near(PixelAt(pixels, 270, 100), 0, 0, 255)) << description << std::hex << PixelAt(pixels, 270, 100);
        // The band's brightness is not fixed, so its own green value serves as the reference: red
        // and blue must lie within 12 of it, which means the band is a neutral grey without a
        // colour cast.
        const std::uint32_t band = PixelAt(pixels, 100, 160);
        EXPECT_TRUE(Near(band, (band >> 8) & 0xFF, (band >> 8) & 0xFF, (band >> 8) & 0xFF, 12))
            << description << std::hex << band;
        stop();
        // After the stop the game shows again.
        videotest::RenderFrame();
        EXPECT_EQ(videotest::kGameColour & 0xFFFFFF, PixelAt(hostsim::ReadTestBackBuffer(), 160, 90)) << description;
    }
}

TEST_F(VideoPresent, GameStateIsUnchangedByTheHook) {
    Load();
    ASSERT_EQ(1, play(Clip("pattern.avi", kRgb32Clip).c_str(), 0));
    // A picture must be on screen first, so that the EndScene below makes the hook draw a textured
    // picture and not just the cover.
    RenderUntilFullPicture(20000);
    IDirect3DTexture9* gameTexture = nullptr;
    ASSERT_TRUE(SUCCEEDED(device->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &gameTexture, nullptr)));
    struct State { D3DRENDERSTATETYPE state; DWORD value; };
    const State states[] = {{D3DRS_ZENABLE, TRUE},          {D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_LIGHTING, TRUE},
                            {D3DRS_CULLMODE, D3DCULL_CW},   {D3DRS_ALPHABLENDENABLE, TRUE},
                            {D3DRS_ALPHATESTENABLE, TRUE},  {D3DRS_FOGENABLE, TRUE},
                            {D3DRS_SCISSORTESTENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}};
    device->BeginScene();
    for (const State& s : states) device->SetRenderState(s.state, s.value);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetTexture(0, gameTexture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    // This call goes through the hooked table entry, so the hook draws here with the states set
    // above in force. Everything read back afterwards is what it left behind.
    device->EndScene();
    for (const State& s : states) {
        DWORD value = 0;
        device->GetRenderState(s.state, &value);
        EXPECT_EQ(s.value, value) << "render state " << s.state;
    }
    DWORD fvf = 0, colorOp = 0, alphaOp = 0, filter = 0, address = 0;
    IDirect3DBaseTexture9* bound = nullptr;
    device->GetFVF(&fvf);
    device->GetTexture(0, &bound);
    device->GetTextureStageState(0, D3DTSS_COLOROP, &colorOp);
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
    device->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
    device->GetSamplerState(0, D3DSAMP_ADDRESSU, &address);
    EXPECT_EQ(static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_DIFFUSE), fvf);
    EXPECT_EQ(gameTexture, bound);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_ADD), colorOp);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_SELECTARG2), alphaOp);
    EXPECT_EQ(static_cast<DWORD>(D3DTEXF_POINT), filter);
    EXPECT_EQ(static_cast<DWORD>(D3DTADDRESS_WRAP), address);
    // GetTexture added a reference of its own, which has to be given back separately from the one
    // CreateTexture returned.
    if (bound) bound->Release();
    // The device holds a reference to a bound texture. Unbinding it first lets the Release below
    // be the last one.
    device->SetTexture(0, nullptr);
    gameTexture->Release();
    // Back to the defaults the other tests expect.
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    for (const State& s : states) {
        // FALSE is 0, which is not a valid cull mode, so culling is left out here, and lighting
        // keeps the TRUE set above.
        if (s.state != D3DRS_LIGHTING && s.state != D3DRS_CULLMODE) device->SetRenderState(s.state, FALSE);
    }
    // The loop has just written 0 to the source blend as well, and 0 is no blend factor
    // (D3DBLEND_ZERO is 1), so this line has to follow it.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    stop();
}

TEST_F(VideoPresent, ResetDuringPlaybackReleasesAndRecreates) {
    Load();
    // Switched on before the clip starts, so that its first texture is already counted.
    videotest::TrackTextures(true);
    ASSERT_EQ(1, play(Clip("pattern.avi", kRgb32Clip).c_str(), 0));
    RenderUntilFullPicture(20000);
    EXPECT_EQ(1, videotest::LiveTextures());
    D3DPRESENT_PARAMETERS pp = hostsim::TestDevicePresentParameters();
    // A default-pool texture still alive would make the reset fail.
    EXPECT_EQ(D3D_OK, device->Reset(&pp));
    // Nothing has been rendered since the Reset, so no new texture can exist yet; the next one
    // comes with the frames rendered below.
    EXPECT_EQ(0, videotest::LiveTextures());
    const auto pixels = RenderUntilFullPicture(20000);
    EXPECT_TRUE(Near(PixelAt(pixels, 60, 40), 255, 0, 0)) << std::hex << PixelAt(pixels, 60, 40);
    EXPECT_EQ(1, videotest::LiveTextures());
    // One creation before the Reset and one after it, however many frames were shown in between.
    EXPECT_EQ(2, videotest::CreatedTextures()) << "same size: one texture, re-uploaded, until the reset";
    stop();
    // The stop alone leaves the texture alive. It goes in the next EndScene, so a frame has to be
    // rendered before the count is read.
    videotest::RenderFrame();
    EXPECT_EQ(0, videotest::LiveTextures()) << "released on the device thread after the stop";
    videotest::TrackTextures(false);
}

}  // namespace
