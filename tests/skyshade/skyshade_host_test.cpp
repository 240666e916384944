// skyshade.asi in the simulated host with a recording device: the patches, the sky polygons and
// their colours, the shader hand-over in the submit routine, the grain rasters and their clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/host/sky.h"
#include "common/host/widescreen.h"
#include "hostsim/fixture.h"
#include "hostsim/rwengine.h"
#include "hostsim/sky.h"

namespace {

namespace s = host::sky;
using hostsim::Sky;

// Builds an opaque 0xAARRGGBB value. The alpha of the input is ignored, so expected vertex colours
// have alpha 255 whatever the host colour holds.
std::uint32_t Pack(host::CRGBA c) { return 0xFF000000u | c.r << 16 | c.g << 8 | c.b; }

// Gives each test a host set up with a known screen, camera and colours, and a loaded plug-in. Var
// and Fn look up its exports by name, so tests can compare the plug-in's own variables and
// functions with what the simulated host recorded.
class SkyShadeTest : public hostsim::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        hostsim::SetScreenSize(1280, 720);
        hostsim::SetViewAngles(70, 16.0f / 9.0f);
        // Height 20 is below the start of the floor blend at 25, so tests that keep this camera
        // get the plain below-horizon colour at the bottom.
        hostsim::SetSkyCamera({0, 0, 20}, 0);
        hostsim::SetSkyColours({30, 60, 150, 255}, {170, 190, 220, 255}, {40, 40, 40, 255});
        plugin_ = std::make_unique<hostsim::Plugin>("skyshade.asi");
    }
    template <class T>
    T& Var(const char* name) {
        // Export gives the variable's address, so the reference shows later changes made by the
        // plug-in. T must match the exported type, and a reference taken before Reload() must not
        // be used after it.
        return *static_cast<T*>(plugin_->Export(name));
    }
    // A fresh host image and a fresh load of the plug-in.
    void Reload() {
        // The old module has to go before the host is reset, and the new one must load after it so
        // that its patches land in the fresh image. Assigning without this reset would construct
        // the new plug-in while the old one was still loaded.
        plugin_.reset();
        hostsim::ResetHost();
        plugin_ = std::make_unique<hostsim::Plugin>("skyshade.asi");
    }
    std::uintptr_t Fn(const char* name) { return reinterpret_cast<std::uintptr_t>(plugin_->Export(name)); }

    std::unique_ptr<hostsim::Plugin> plugin_;
};

TEST_F(SkyShadeTest, PatchesPointTheHostAtThePlugin) {
    EXPECT_EQ(s::CallTargetOf(s::kSkyDrawDisplacement), Fn("CClouds::RenderSkyPolys"));
    EXPECT_EQ(s::CallTargetOf(s::kShaderCreateDisplacement), Fn("CreateShaders"));
    EXPECT_EQ(s::CallTargetOf(s::kShaderDeleteDisplacement), Fn("DeleteShaders"));
    // An E9 jump stores its 32-bit displacement one byte after the opcode, in the same form as a
    // call, so CallTargetOf can decode it from at + 1.
    auto jumpTarget = [](std::uintptr_t at) {
        EXPECT_EQ(host::Read<std::uint8_t>(at), 0xE9) << std::hex << at;
        return s::CallTargetOf(at + 1);
    };
    EXPECT_EQ(jumpTarget(s::kCloseRasterDestroyCall), Fn("HOOK_7010C6_CPostEffects__Close"));
    EXPECT_EQ(host::Read<std::uint8_t>(s::kCloseCleanupImmediate), 8);
    EXPECT_EQ(jumpTarget(s::kCreateGrainRasterEntry), Fn("CPostEffects::CreateGrainRaster"));
    const std::uintptr_t submit = hostsim::SubmitRoutineAddress();
    // EB 0A is a two-byte jump over ten more bytes: from 0x56 it lands on 0x56 + 2 + 0x0A = 0x62.
    // The gradient test checks that the 12 bytes between are not run.
    EXPECT_EQ(host::Read<std::uint8_t>(submit + 0x56), 0xEB);
    EXPECT_EQ(host::Read<std::uint8_t>(submit + 0x57), 0x0A);
    EXPECT_EQ(jumpTarget(submit + 0x12F), Fn("HOOK_RxD3D9SubmitNoLightBody_12F"));
    // Loading alone creates no shader or raster, so these variables must all be null until the
    // host calls the patched creation steps.
    for (const char* v : {"CPostEffects::ms_pVSSkyShade", "CPostEffects::ms_pPSSkyShade",
                          "CPostEffects::ms_pGrainRaster8", "_rwD3D9CustomVertexShader", "_rwD3D9CustomPixelShader",
                          "_rwD3D9VSCustomWorldMatrix", "_rxD3D9PixelShaderConstants"}) {
        EXPECT_EQ(Var<void*>(v), nullptr) << v;
    }
}

TEST_F(SkyShadeTest, ShadersCreatedFromTheExportedBytecodeAndDeletedVertexFirst) {
    hostsim::RunShaderCreation();
    ASSERT_EQ(Sky().vertexShaderBytecode.size(), 1u);
    // Compares addresses, not contents: the device must receive the exported array itself, so a
    // module that looks up this export sees the bytecode in use.
    EXPECT_EQ(Sky().vertexShaderBytecode[0], plugin_->Export("g_aVSSkyShadeAsm"));
    EXPECT_EQ(Sky().pixelShaderBytecode[0], plugin_->Export("g_aPSSkyShadeAsm"));
    EXPECT_EQ(Var<std::uint32_t>("g_aVSSkyShadeAsm"), 0xFFFE0101u);
    EXPECT_EQ(Var<std::uint32_t>("g_aPSSkyShadeAsm"), 0xFFFF0200u);
    // Both handles are saved before deletion, so the records below can be matched with the objects
    // that were created.
    void* vs = Var<void*>("CPostEffects::ms_pVSSkyShade");
    void* ps = Var<void*>("CPostEffects::ms_pPSSkyShade");
    EXPECT_NE(vs, nullptr);
    EXPECT_NE(ps, nullptr);
    hostsim::RunShaderDeletion();
    ASSERT_EQ(Sky().deletedVertexShaders.size(), 1u);
    EXPECT_EQ(Sky().deletedVertexShaders[0], vs);
    EXPECT_EQ(Sky().deletedPixelShaders[0], ps);
    EXPECT_EQ(hostsim::Rec().Calls("HostShaderStep"), 0);
}

// The front band's gradient for a table of time-of-day colours and camera heights: top colour
// above, bottom colour from the horizon down through the solid strip, the floor colour at the
// bottom; then ceiling and floor without shaders.
TEST_F(SkyShadeTest, GradientColoursForTimesOfDay) {
    struct Case {
        const char* time;
        host::CRGBA top, bottom, below;
        float height;
        host::CRGBA floor;
    };
    // Each row reaches a different part of the blend. Height 10 is below its start and keeps the
    // below-horizon colour, while 300 gives 275 / 80, which clamps to 1 and yields the bottom
    // colour.
    const Case cases[] = {
        {"noon", {40, 100, 200, 255}, {170, 200, 235, 255}, {60, 60, 60, 255}, 10, {60, 60, 60, 255}},
        {"dusk", {90, 40, 80, 255}, {250, 120, 40, 255}, {30, 20, 20, 255}, 65, {140, 70, 30, 255}},
        {"night", {2, 4, 12, 255}, {10, 14, 30, 255}, {5, 5, 5, 255}, 300, {10, 14, 30, 255}},
        {"dawn", {120, 90, 140, 255}, {250, 180, 120, 255}, {50, 40, 40, 255}, 45, {100, 75, 60, 255}},
    };
    // The floor-factor bytes here are the buffer draw's entry jump: not a usable weight.
    float floorBytes;
    // The floor factor is read from host code bytes, and a value from 0 to 1 would raise the blend
    // and invalidate the expected floors. The negated range test also accepts NaN, which the
    // plug-in ignores too.
    std::memcpy(&floorBytes, reinterpret_cast<const void*>(s::kFloorFactorBytes), 4);
    ASSERT_FALSE(floorBytes >= 0.0f && floorBytes <= 1.0f);

    hostsim::RunShaderCreation();
    hostsim::RunCreateGrainRaster();
    void* vs = Var<void*>("CPostEffects::ms_pVSSkyShade");
    void* ps = Var<void*>("CPostEffects::ms_pPSSkyShade");
    void* grain8 = Var<void*>("CPostEffects::ms_pGrainRaster8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Removes the previous case's records, so that index 0 is this case's front band and index
        // 1 the ceiling and floor.
        Sky().draws.clear();
        hostsim::SetSkyColours(c.top, c.bottom, c.below);
        // The sideways position and the heading are arbitrary: the checks below read only colours
        // and z, which do not depend on them.
        hostsim::SetSkyCamera({5, -7, c.height}, 0.3f);
        hostsim::RunSkyDraw();
        ASSERT_EQ(Sky().draws.size(), 2u);
        const hostsim::SkyDraw& band = Sky().draws[0];
        ASSERT_EQ(band.vertices.size(), 8u);
        // Four vertex pairs form three joined quads, and 3 * 6 = 18 indices. The second draw has
        // the same number of vertices but only two separate quads, hence 12.
        ASSERT_EQ(band.indices.size(), 18u);
        EXPECT_EQ(band.vertices[0].color, Pack(c.top));
        EXPECT_EQ(band.vertices[1].color, Pack(c.top));
        EXPECT_EQ(band.vertices[2].color, Pack(c.bottom)) << "horizon";
        EXPECT_EQ(band.vertices[3].color, Pack(c.bottom));
        EXPECT_EQ(band.vertices[4].color, Pack(c.bottom)) << "solid strip";
        EXPECT_EQ(band.vertices[6].color, Pack(c.floor)) << "bottom";
        EXPECT_EQ(band.vertices[7].color, Pack(c.floor));
        EXPECT_FLOAT_EQ(band.vertices[0].position.z, c.height + 15);
        EXPECT_FLOAT_EQ(band.vertices[2].position.z, c.height);
        EXPECT_FLOAT_EQ(band.vertices[4].position.z, c.height - 3);
        EXPECT_FLOAT_EQ(band.vertices[6].position.z, c.height - 9);
        EXPECT_EQ(band.boundVertexShader, vs);
        EXPECT_EQ(band.boundPixelShader, ps);
        EXPECT_EQ(band.states.at(s::rs::kTextureRaster), reinterpret_cast<std::uintptr_t>(grain8));
        EXPECT_EQ(band.states.at(s::rs::kTextureFilter), s::rs::kFilterNearest);
        // With a custom vertex shader set, the submit routine uploads the shader's constants once
        // and leaves out its default step. The second draw, without one, must show the default
        // step instead.
        EXPECT_EQ(band.constantUploads, 1);
        EXPECT_EQ(band.defaultSteps, 0);

        const hostsim::SkyDraw& rest = Sky().draws[1];
        ASSERT_EQ(rest.vertices.size(), 8u);
        ASSERT_EQ(rest.indices.size(), 12u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rest.vertices[i].color, Pack(c.top)) << "ceiling";
        for (int i = 4; i < 8; ++i) EXPECT_EQ(rest.vertices[i].color, Pack(c.floor)) << "floor";
        EXPECT_EQ(rest.boundVertexShader, nullptr);
        EXPECT_EQ(rest.boundPixelShader, nullptr);
        EXPECT_EQ(rest.defaultSteps, 1);
        // The grain raster and nearest filtering belong to the band alone, so the second draw must
        // have no raster and linear filtering again.
        EXPECT_EQ(rest.states.at(s::rs::kTextureRaster), 0u);
        EXPECT_EQ(rest.states.at(s::rs::kTextureFilter), s::rs::kFilterLinear);
        for (const hostsim::SkyDraw* d : {&band, &rest}) {
            EXPECT_EQ(d->hostSelections, 0) << "the host's own shader selection is replaced";
            EXPECT_EQ(d->skippedBlockRuns, 0) << "the host's 12 bytes are skipped";
        }
    }
    // The patched call replaces the host's sky drawing, so no draw by the host itself may be
    // recorded.
    EXPECT_EQ(hostsim::HostSkyDraws(), 0);
    // Both selections must be null once the sky is done, because the submit routine also serves
    // other geometry and would draw it with the sky shaders.
    EXPECT_EQ(Var<void*>("_rwD3D9CustomVertexShader"), nullptr);
    EXPECT_EQ(Var<void*>("_rwD3D9CustomPixelShader"), nullptr);
    const auto& states = hostsim::Engine().renderStates;
    // These are the states left after the last draw: no depth test or write, ordinary alpha
    // blending and no culling.
    EXPECT_EQ(states.at(s::rs::kZTest), 0u);
    EXPECT_EQ(states.at(s::rs::kZWrite), 0u);
    EXPECT_EQ(states.at(s::rs::kSrcBlend), s::rs::kBlendSrcAlpha);
    EXPECT_EQ(states.at(s::rs::kDestBlend), s::rs::kBlendInvSrcAlpha);
    EXPECT_EQ(states.at(s::rs::kCull), s::rs::kCullNone);
    // The world-matrix step got the null custom matrix; the constants are the host's buffer.
    ASSERT_FALSE(Sky().constantUploads.empty());
    EXPECT_EQ(Sky().worldMatrixArguments.back(), nullptr);
    EXPECT_EQ(Sky().constantUploads.back().first, 0u);
    EXPECT_EQ(Sky().constantUploads.back().data, reinterpret_cast<const void*>(s::kShaderMatrixBuffer));
    EXPECT_EQ(Sky().constantUploads.back().count, 16u);
}

// Covers both sources of the view direction: the heading while no camera matrix is set, then the
// matrix once there is one. No shaders are created, as the positions do not depend on them.
TEST_F(SkyShadeTest, DirectionFromHeadingOrFromTheCameraMatrix) {
    const float h = 0.5f;
    hostsim::SetSkyCamera({100, 50, 30}, h);
    hostsim::RunSkyDraw();
    ASSERT_EQ(Sky().draws.size(), 2u);
    const auto& v = Sky().draws[0].vertices;
    // The band's centre lies 30 units along (-sin h, cos h).
    EXPECT_NEAR((v[0].position.x + v[1].position.x) / 2, 100 - 30 * std::sin(h), 1e-3);
    EXPECT_NEAR((v[0].position.y + v[1].position.y) / 2, 50 + 30 * std::cos(h), 1e-3);

    Sky().draws.clear();
    float matrix[18] = {};
    // The horizontal part (3, 4) has length 5, giving the direction (0.6, 0.8). If the 9 were
    // counted, the length would be about 10.3 and the band would come much too close.
    matrix[4] = 3;  // forward row (3, 4, 9): only x and y count, normalised
    matrix[5] = 4;
    matrix[6] = 9;
    // Differs from the position given to SetSkyCamera, so the checks below also show that the
    // matrix supplies the position: the centre is expected at x = -20 + 18 = -2 and y = 10 + 24 =
    // 34.
    matrix[12] = -20;  // position
    matrix[13] = 10;
    matrix[14] = 25;
    hostsim::SetSkyCameraMatrix(matrix);
    hostsim::RunSkyDraw();
    const auto& w = Sky().draws[0].vertices;
    EXPECT_NEAR((w[0].position.x + w[1].position.x) / 2, -20 + 30 * 0.6f, 1e-3);
    EXPECT_NEAR((w[0].position.y + w[1].position.y) / 2, 10 + 30 * 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(w[2].position.z, 25);
}

TEST_F(SkyShadeTest, GrainScaleFollowsScreenAndFieldOfView) {
    struct Case {
        int width, height;
        float fov;
    };
    // The aspect ratio stays at 16 / 9 even for 800 by 600, so the vertical scale must come from
    // the aspect ratio the host holds and not from width / height.
    for (const Case& c : {Case{1280, 720, 70}, Case{1920, 1080, 90}, Case{800, 600, 55}}) {
        Sky().draws.clear();
        hostsim::SetScreenSize(c.width, c.height);
        hostsim::SetViewAngles(c.fov, 16.0f / 9.0f);
        hostsim::RunSkyDraw();
        const auto& v = Sky().draws[0].vertices;
        const float u = c.width * 1.25f / 256;
        // The last factor of the tangent's argument turns degrees into radians. For 1920 by 1080
        // at 90 degrees the tangent is 1 and the scale is 16 / 9 * 0.5 * 1080 / 256 = 3.75.
        const float vScale = (16.0f / 9.0f) / std::tan(c.fov * 0.5f * 0.017453292f) * 0.5f * c.height / 256;
        EXPECT_FLOAT_EQ(v[1].u, u);
        EXPECT_FLOAT_EQ(v[0].u, 0);
        // The v coordinate follows the height below the band's top edge, in parts of 30 units: the
        // horizon is 15 down (0.5), the strip's low edge 18 (0.6) and the bottom 24 (0.8).
        EXPECT_NEAR(v[2].v, 0.5f * vScale, 1e-4);
        EXPECT_NEAR(v[5].v, 0.6f * vScale, 1e-4);
        EXPECT_NEAR(v[7].v, 0.8f * vScale, 1e-4);
        EXPECT_FLOAT_EQ(v[7].u, u);
    }
}

TEST_F(SkyShadeTest, OutsideTheSkyTheSubmitRoutineSelectsNoCustomShader) {
    hostsim::RunShaderCreation();
    hostsim::RunSkyDraw();  // leaves the band's shaders bound
    // Empties the device records, so that anything found in them afterwards was caused by the
    // submission outside the sky.
    Sky().deviceVertexShaders.clear();
    Sky().devicePixelShaders.clear();
    hostsim::RunSubmitOutsideSky();
    const hostsim::SkyDraw& d = Sky().draws.back();
    EXPECT_EQ(d.defaultSteps, 1);
    // The default step must receive the pointer stored at offset 4 of the mesh record. Passing
    // another value would give the host's own step the wrong argument, even though the call count
    // was right.
    EXPECT_EQ(Sky().defaultStepArguments.back(), host::Field<void*>(Sky().meshRecord, 4));
    EXPECT_EQ(d.boundVertexShader, nullptr);
    EXPECT_EQ(d.boundPixelShader, nullptr);
    EXPECT_EQ(d.hostSelections, 0);
    EXPECT_EQ(d.skippedBlockRuns, 0);
    // The sky's second draw already unbound them: no further device calls.
    EXPECT_TRUE(Sky().deviceVertexShaders.empty());
    EXPECT_TRUE(Sky().devicePixelShaders.empty());
}

TEST_F(SkyShadeTest, ShaderBindingsReachTheDeviceOnlyOnChange) {
    hostsim::RunShaderCreation();
    hostsim::RunSkyDraw();
    void* vs = Var<void*>("CPostEffects::ms_pVSSkyShade");
    void* ps = Var<void*>("CPostEffects::ms_pPSSkyShade");
    // Two calls are expected for two draws: one binds the band's shader, the other sets null for
    // the ceiling and floor. A third entry would mean a binding was sent again without a change.
    ASSERT_EQ(Sky().deviceVertexShaders.size(), 2u);
    EXPECT_EQ(Sky().deviceVertexShaders[0], vs);
    EXPECT_EQ(Sky().deviceVertexShaders[1], nullptr);
    EXPECT_EQ(Sky().devicePixelShaders[0], ps);
    EXPECT_EQ(Sky().devicePixelShaders[1], nullptr);
}

// The rasters are recorded in creation order: the 32-bit one, which goes into the host's own
// variable, then the 8-bit one, which the plug-in keeps.
TEST_F(SkyShadeTest, GrainRastersFilledFromTheSameNoise) {
    hostsim::RunCreateGrainRaster();
    EXPECT_EQ(hostsim::HostGrainCreations(), 0);
    ASSERT_EQ(Sky().rasters.size(), 2u);
    hostsim::FakeRaster* r32 = Sky().rasters[0].get();
    hostsim::FakeRaster* r8 = Sky().rasters[1].get();
    EXPECT_EQ(host::Read<void*>(s::kGrainRaster), r32);
    EXPECT_EQ(Var<void*>("CPostEffects::ms_pGrainRaster8"), r8);
    EXPECT_EQ(r32->depth, 32);
    EXPECT_EQ(r32->flags, 0x504);
    EXPECT_EQ(r8->depth, 8);
    EXPECT_EQ(r8->flags, 0x404);
    EXPECT_EQ(r8->width, 256);
    EXPECT_EQ(r8->height, 256);
    EXPECT_EQ(r32->unlocks, 1);
    EXPECT_EQ(r8->unlocks, 1);
    double sum = 0, sumSq = 0;
    int low = 0, high = 0;
    for (std::size_t i = 0; i < r8->pixels.size(); ++i) {
        const std::uint8_t g = r8->pixels[i];
        // Each grain byte must appear in all four channels of the matching 32-bit pixel: byte 10
        // of the small raster corresponds to bytes 40 to 43 of the large one.
        for (int c = 0; c < 4; ++c) ASSERT_EQ(r32->pixels[4 * i + c], g) << "pixel " << i << " channel " << c;
        sum += g;
        sumSq += double(g) * g;
        low += g < 64;
        high += g >= 192;
    }
    const double n = double(r8->pixels.size());
    const double mean = sum / n;
    // Evenly spread bytes have a mean of 127.5 and a standard deviation of about 74. The limits
    // leave room for chance, yet still reject a constant fill or a narrow range.
    EXPECT_NEAR(mean, 127.5, 4.0);
    EXPECT_GT(std::sqrt(sumSq / n - mean * mean), 60.0) << "noise, not a constant";
    // A quarter of the 65536 pixels, 16384, is expected below 64 and as many from 192 up, so 12000
    // is a loose lower limit for both ends.
    EXPECT_GT(low, 12000);
    EXPECT_GT(high, 12000);
}

TEST_F(SkyShadeTest, CloseDestroysOnlyTheGrainRasterThatExists) {
    // Never created: the host's own destroy runs (its raster variable is null), ours does not.
    hostsim::RunPostEffectsClose();
    ASSERT_EQ(Sky().destroyedRasters.size(), 1u);
    EXPECT_EQ(Sky().destroyedRasters[0], nullptr);

    Sky().destroyedRasters.clear();
    hostsim::RunCreateGrainRaster();
    void* r32 = Sky().rasters[0].get();
    void* r8 = Sky().rasters[1].get();
    hostsim::RunPostEffectsClose();
    ASSERT_EQ(Sky().destroyedRasters.size(), 2u);
    // The host's raster must be destroyed first and the plug-in's second, each exactly once.
    EXPECT_EQ(Sky().destroyedRasters[0], r32);
    EXPECT_EQ(Sky().destroyedRasters[1], r8);
    // Clearing the variable is what keeps a second close from destroying the same raster twice.
    EXPECT_EQ(Var<void*>("CPostEffects::ms_pGrainRaster8"), nullptr);

    Sky().destroyedRasters.clear();
    hostsim::RunPostEffectsClose();  // a second close does not destroy ours again
    // The host's own destroy may still be recorded here, so the test does not expect an empty
    // list. The old pointer r8 is only compared, never dereferenced.
    for (void* r : Sky().destroyedRasters) EXPECT_NE(r, r8);
}

// A raster whose lock fails is neither filled nor unlocked; the other one still gets the noise.
TEST_F(SkyShadeTest, RasterWhoseLockFailsIsNotFilled) {
    // The index follows creation order: 0 fails the 32-bit raster and 1 the 8-bit one, so neither
    // fill may depend on the other's lock.
    for (int failing : {0, 1}) {
        SCOPED_TRACE(failing);
        // Each round needs fresh rasters and records, and the failure is set only after the reload
        // so that it applies to the new host state.
        Reload();
        Sky().failLockAt = failing;
        hostsim::RunCreateGrainRaster();
        ASSERT_EQ(Sky().rasters.size(), 2u);
        const hostsim::FakeRaster& failed = *Sky().rasters[failing];
        const hostsim::FakeRaster& filled = *Sky().rasters[1 - failing];
        EXPECT_EQ(failed.unlocks, 0);
        for (std::uint8_t p : failed.pixels) ASSERT_EQ(p, 0);
        EXPECT_EQ(filled.unlocks, 1);
        int nonZero = 0;
        for (std::uint8_t p : filled.pixels) nonZero += p != 0;
        // Random bytes are zero only about once in 256, so more than half being non-zero is easily
        // met by noise and cannot be met by an unfilled raster.
        EXPECT_GT(nonZero, int(filled.pixels.size()) / 2);
    }
}

// Unlike a failed lock, a failed creation stops the filling altogether: the raster that was
// created must not even be locked, whichever of the two failed.
TEST_F(SkyShadeTest, FailedRasterCreationFillsNothing) {
    for (int failing : {0, 1}) {
        SCOPED_TRACE(failing);
        Reload();
        Sky().failRasterCreateAt = failing;
        hostsim::RunCreateGrainRaster();
        // Only the successful creation is recorded, so the surviving raster is at index 0 in both
        // rounds.
        ASSERT_EQ(Sky().rasters.size(), 1u);
        EXPECT_EQ(Sky().rasters[0]->locks, 0);
        for (std::uint8_t p : Sky().rasters[0]->pixels) ASSERT_EQ(p, 0);
    }
}

}  // namespace

// A module built with MSVC imports the members under that compiler's decorated names: each one
// (both class-key spellings where the declaration leaves it open) is the symbol today's name is.
TEST_F(SkyShadeTest, DecoratedNamesResolveToTheSameMembers) {
    // In these names U stands for a struct and V for a class. A type declared with either keyword
    // therefore needs both spellings exported, or a module compiled with the other one would not
    // link.
    const struct {
        const char* plain;
        const char* decorated;
    } names[] = {
        {"CPostEffects::ms_pVSSkyShade", "?ms_pVSSkyShade@CPostEffects@@2PAXA"},
        {"CPostEffects::ms_pPSSkyShade", "?ms_pPSSkyShade@CPostEffects@@2PAXA"},
        {"CPostEffects::ms_pGrainRaster8", "?ms_pGrainRaster8@CPostEffects@@2PAURwRaster@@A"},
        {"CPostEffects::ms_pGrainRaster8", "?ms_pGrainRaster8@CPostEffects@@2PAVRwRaster@@A"},
        {"CClouds::SetUpNthSkyPoly", "?SetUpNthSkyPoly@CClouds@@SAXUCVector@@0EEE@Z"},
        {"CClouds::SetUpNthSkyPoly", "?SetUpNthSkyPoly@CClouds@@SAXVCVector@@0EEE@Z"},
        {"CClouds::FixUpOneSkyPoly", "?FixUpOneSkyPoly@CClouds@@SAXMMMMMMMM@Z"},
        {"CClouds::FixUpNthSkyPoly", "?FixUpNthSkyPoly@CClouds@@SAXMMMM@Z"},
        {"CClouds::RenderSkyPolys", "?RenderSkyPolys@CClouds@@SAXXZ"},
        {"CPostEffects::CreateGrainRaster", "?CreateGrainRaster@CPostEffects@@SAXXZ"},
        {"operator-", "??G@YA?AUCVector@@ABU0@@Z"},
        {"operator-", "??G@YA?AVCVector@@ABV0@@Z"},
    };
    for (const auto& n : names) {
        // Checked before the comparison, because two names that both failed to resolve would
        // compare equal as zero.
        EXPECT_NE(Fn(n.decorated), 0u) << n.decorated;
        EXPECT_EQ(Fn(n.decorated), Fn(n.plain)) << n.decorated;
    }
    using Negate = host::CVector(__cdecl*)(const host::CVector&);
    // Calling through the decorated name also checks the calling convention and the return of a
    // structure by value, which matching addresses alone cannot show.
    const auto negate = plugin_->Get<Negate>("??G@YA?AUCVector@@ABU0@@Z");
    ASSERT_NE(negate, nullptr);
    const host::CVector v = negate(host::CVector{1.5f, -2.0f, 0.25f});
    // The inputs and their negatives are exact in binary floating point, so plain equality is
    // enough here.
    EXPECT_EQ(v.x, -1.5f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, -0.25f);
}
