// skyshade.asi on a real Direct3D 9 device under Wine: the device accepts the shader pair, and
// the sky band is drawn through the submit routine with them and read back (a PNG goes to the
// artifact folder).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "hostsim/d3d_test_device.h"
#include "hostsim/fixture.h"
#include "hostsim/raster_png.h"
#include "hostsim/sky.h"

namespace {

using hostsim::Sky;

struct Rgb {
    int r, g, b;
};
Rgb At(const std::vector<std::uint32_t>& pixels, int x, int y) {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * hostsim::kTestDeviceWidth + x];
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}
int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class SkyShadeDeviceTest : public hostsim::HostTest {};

TEST_F(SkyShadeDeviceTest, BandDrawnWithTheShadersAndGrainOnARealDevice) {
    IDirect3DDevice9* device = hostsim::TestDevice();
    ASSERT_NE(device, nullptr) << "no Direct3D 9 device: CreateDevice returned 0x" << std::hex
                               << hostsim::TestDeviceResult();
    hostsim::UseRealDevice(device);
    hostsim::SetScreenSize(hostsim::kTestDeviceWidth, hostsim::kTestDeviceHeight);
    hostsim::SetViewAngles(70, float(hostsim::kTestDeviceWidth) / hostsim::kTestDeviceHeight);
    hostsim::SetSkyCamera({0, 0, 45}, 0);
    const Rgb top{30, 60, 150}, bottom{235, 170, 110};
    const Rgb floor{40 + (235 - 40) / 4, 40 + (170 - 40) / 4, 40 + (110 - 40) / 4};  // height 45: a quarter
    hostsim::SetSkyColours({30, 60, 150, 255}, {235, 170, 110, 255}, {40, 40, 40, 255});

    hostsim::Plugin plugin("skyshade.asi");
    hostsim::RunShaderCreation();
    void* vs = *static_cast<void**>(plugin.Export("CPostEffects::ms_pVSSkyShade"));
    void* ps = *static_cast<void**>(plugin.Export("CPostEffects::ms_pPSSkyShade"));
    ASSERT_NE(vs, nullptr) << "the device refused the vertex shader";
    ASSERT_NE(ps, nullptr) << "the device refused the pixel shader";
    hostsim::RunCreateGrainRaster();

    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(255, 0, 255), 1.0f, 0);
    hostsim::RunSkyDraw();
    ASSERT_EQ(Sky().draws.size(), 2u);
    EXPECT_EQ(Sky().draws[0].boundVertexShader, vs);
    const std::vector<std::uint32_t> pixels = hostsim::ReadTestBackBuffer();
    ASSERT_EQ(pixels.size(), std::size_t(hostsim::kTestDeviceWidth) * hostsim::kTestDeviceHeight);

    hostsim::Canvas canvas;
    canvas.width = hostsim::kTestDeviceWidth;
    canvas.height = hostsim::kTestDeviceHeight;
    for (std::uint32_t p : pixels) {
        canvas.rgba.insert(canvas.rgba.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), 255});
    }
    EXPECT_TRUE(hostsim::WritePng(hostsim::ArtifactPath("skyshade_band.png"), canvas));

    // Rows: horizon at the centre (90), the solid strip's low edge 3/30 below, the band's
    // bottom 9/30 below; under it nothing is drawn by the band.
    const int x = hostsim::kTestDeviceWidth / 2;
    EXPECT_LT(Distance(At(pixels, x, 2), top), Distance(At(pixels, x, 2), bottom)) << "upper sky near the top colour";
    EXPECT_LE(Distance(At(pixels, x, 95), bottom), 6) << "solid strip in the bottom colour";
    EXPECT_LE(Distance(At(pixels, x, 155), floor), 30) << "fading into the floor colour";
    EXPECT_EQ(At(pixels, x, 175).r, 255) << "below the band: the cleared colour";
    EXPECT_EQ(At(pixels, x, 175).g, 0);

    // Grain: along a row the gradient colour is constant, so pixels differ only by the
    // dithering step, never by more than one level; some rows show both levels.
    int rowsWithGrain = 0;
    for (int y = 5; y < 85; y += 4) {
        int lo = 255, hi = 0;
        for (int i = 0; i < hostsim::kTestDeviceWidth; ++i) {
            const int r = At(pixels, i, y).r;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_LE(hi - lo, 1) << "row " << y;
        rowsWithGrain += hi > lo;
    }
    EXPECT_GE(rowsWithGrain, 5);
    hostsim::RunShaderDeletion();
    hostsim::UseRealDevice(nullptr);
}

}  // namespace
