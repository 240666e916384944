// Spray decals on the real DLL: the recorded 3D primitives at 0, 50 and 100 % reveal, render
// states set and restored, preview brackets, distance and night, and a picture of a sprayed wall.
#include <algorithm>
#include <cstring>

#include "common/host/renderstate.h"
#include "common/host/worldclock.h"
#include "hostsim/image.h"
#include "hostsim/plugin.h"
#include "hostsim/world.h"
#include "spray_fixture.h"
#include "wall_picture.h"

namespace spray_test {
namespace {

namespace rs = host::renderstate;

class SprayDecals : public SprayTest {
protected:
    void SetUp() override {
        SprayTest::SetUp();
        AddWallAt(5);
        hit_ = Hit({0, 5, 2});
        ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 1, 0, hit_.data()));  // Grove St over the rival tag
    }
    std::vector<float> hit_;
};

int MinAlpha(const hostsim::Im3DDraw& d) {
    int a = 255;
    for (const auto& v : d.vertices) a = std::min(a, AlphaOf(v.color));
    return a;
}
int MaxAlpha(const hostsim::Im3DDraw& d) {
    int a = 0;
    for (const auto& v : d.vertices) a = std::max(a, AlphaOf(v.color));
    return a;
}

TEST_F(SprayDecals, NothingSprayedShowsOnlyTheUnderlay) {
    Render();
    const auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    const hostsim::Im3DDraw& d = *draws[0].first;
    EXPECT_EQ(35u, d.vertices.size());
    EXPECT_EQ(144u, d.indices.size());
    EXPECT_EQ(3, d.primitive);
    EXPECT_EQ(229, MinAlpha(d));  // 0.9 of full
    EXPECT_EQ(0xEAEAEAu, d.vertices[0].color & 0xFFFFFF);  // 234 grey
    // 1.05 m wide rival tag on the wall plane (y = 5), lifted 9 mm towards the camera.
    EXPECT_NEAR(-0.525f, d.vertices[0].position.x, 1e-4f);
    EXPECT_NEAR(2.525f, d.vertices[0].position.z, 1e-4f);
    EXPECT_NEAR(5.0f - 0.009f, d.vertices[0].position.y, 1e-5f);
}

TEST_F(SprayDecals, HalfSprayedTagShowsFromTheBottomLeftOverAFadingUnderlay) {
    x.SetProgress(0, 0.5f);
    Render();
    const auto draws = TexturedDraws();
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(123, MinAlpha(*draws[0].first));  // 0.486 of full
    const hostsim::Im3DDraw& tag = *draws[1].first;
    EXPECT_EQ(247, AlphaOf(tag.vertices[28].color));  // bottom left
    EXPECT_EQ(0, AlphaOf(tag.vertices[6].color));     // top right
    EXPECT_NEAR(5.0f - 0.015f, tag.vertices[0].position.y, 1e-5f);
    EXPECT_EQ(128, hostsim::PixelsOf(draws[1].second).width);
    EXPECT_NE(draws[0].second, draws[1].second);
}

TEST_F(SprayDecals, FinishedTagIsWholeAndTheUnderlayGone) {
    x.SetProgress(0, 1.0f);
    Render(1000);
    const auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(247, MinAlpha(*draws[0].first));
    EXPECT_EQ(247, MaxAlpha(*draws[0].first));
}

TEST_F(SprayDecals, RenderStatesAreSetForTheDecalsAndRestoredAfter) {
    x.SetProgress(0, 0.5f);
    hostsim::Im3DRec().renderStates[rs::kDepthBias] = 0xFFFFFFFFu;  // read back as -1
    auto before = hostsim::Im3DRec().renderStates;
    before[rs::kDepthBias] = 0;
    const auto stagesBefore = hostsim::StageRec().states;
    Render();
    ASSERT_FALSE(hostsim::Im3DRec().draws.empty());
    const auto& states = hostsim::Im3DRec().draws[0].states;
    const std::pair<std::uint32_t, std::uint32_t> expected[] = {
        {rs::kZEnable, 1},   {rs::kZWriteEnable, 0}, {rs::kAlphaBlendEnable, 1},
        {rs::kSrcBlend, 5},  {rs::kDestBlend, 6},    {rs::kCullMode, 1},
        {rs::kLighting, 0},  {rs::kFogEnable, 0},    {rs::kAlphaTestEnable, 1},
        {rs::kAlphaRef, 6},  {rs::kAlphaFunc, 7},    {rs::kSlopeScaleDepthBias, 0xC0000000u},
        {rs::kDepthBias, 0xB91D4952u}};
    for (const auto& [state, value] : expected) EXPECT_EQ(value, states.at(state)) << state;
    EXPECT_EQ(before, hostsim::Im3DRec().renderStates);
    EXPECT_EQ(stagesBefore, hostsim::StageRec().states);
    EXPECT_FALSE(hostsim::StageRec().vertexAlpha);
    EXPECT_FALSE(hostsim::Im3DRec().textureBound);
}

TEST_F(SprayDecals, NothingToDrawLeavesTheRenderStatesAlone) {
    x.ClearAll();
    Render();
    EXPECT_TRUE(hostsim::Im3DRec().stateSets.empty());
    EXPECT_TRUE(hostsim::StageRec().sets.empty());
    EXPECT_EQ(1, hostsim::Rec().Calls("SprayRender"));
}

TEST_F(SprayDecals, PreviewPulsesWithGreenCornerBrackets) {
    x.ClearAll();
    x.SetPreview(1, 0, 1.0f, 0, hit_.data());
    Render();
    ASSERT_EQ(2u, hostsim::Im3DRec().draws.size());
    const hostsim::Im3DDraw& brackets = hostsim::Im3DRec().draws[1];
    EXPECT_FALSE(brackets.textureBound);
    EXPECT_EQ(32u, brackets.vertices.size());
    EXPECT_EQ(48u, brackets.indices.size());
    EXPECT_EQ(0x3CEBA0u, brackets.vertices[0].color & 0xFFFFFF);
    // Colour and alpha select the vertex colour for the brackets, then modulate again.
    const auto& sets = hostsim::StageRec().sets;
    EXPECT_NE(sets.end(), std::find(sets.begin(), sets.end(), std::make_tuple(0u, rs::kColorOp, 3u)));
    // The preview probes the wall once per placement: 9 line tests.
    EXPECT_EQ(9u, hostsim::Rec().lineTests.size());
    Render();
    EXPECT_TRUE(hostsim::Rec().lineTests.empty());
    const std::vector<float> moved = Hit({0.01f, 5, 2});
    x.SetPreview(1, 0, 1.0f, 0, moved.data());
    Render();
    EXPECT_TRUE(hostsim::Rec().lineTests.empty());  // 1 cm: the fit stays
    const std::vector<float> further = Hit({0.04f, 5, 2});
    x.SetPreview(1, 0, 1.0f, 0, further.data());
    Render();
    EXPECT_EQ(9u, hostsim::Rec().lineTests.size());
}

TEST_F(SprayDecals, FadesWithDistanceAndStopsBeyond140Metres) {
    x.SetProgress(0, 1.0f);
    hostsim::SetCamera({0, 5 - 130.0f, 2}, {0, 1, 0});
    Render(1000);
    auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(123, MaxAlpha(*draws[0].first));  // 0.97 x 0.5
    hostsim::SetCamera({0, 5 - 140.5f, 2}, {0, 1, 0});
    Render();
    EXPECT_TRUE(TexturedDraws().empty());
    hostsim::SetCamera({0, 5.1f, 2}, {0, -1, 0});  // behind the wall
    Render();
    EXPECT_TRUE(TexturedDraws().empty());
}

TEST_F(SprayDecals, DarkerAtNight) {
    x.SetProgress(0, 1.0f);
    hostsim::WriteHost<std::uint8_t>(host::worldclock::kHours, 23);
    Render(1000);
    auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(0xB8B8B8u, draws[0].first->vertices[0].color & 0xFFFFFF);  // 0.72 x 255
}

TEST_F(SprayDecals, TagFollowsAWallStep) {
    // A second slab 0.2 m nearer the camera covers the wall's right half.
    hostsim::AddWall({0.25f, 4.8f, 0}, {5, 5, 5});
    x.SetProgress(0, 1.0f);
    Render(1000);
    const auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    const auto& v = draws[0].first->vertices;
    EXPECT_NEAR(5.0f - 0.015f, v[0].position.y, 1e-4f);         // left column on the wall
    EXPECT_NEAR(4.8f - 0.015f, v[6].position.y, 1e-4f);         // right column on the step
}

TEST_F(SprayDecals, PictureOfASprayedWall) {
    WritePicture(kSprayFolder, "star.png", 128, 64, 0xF0C020FF);
    x.RescanFolder();
    const std::vector<float> a = Hit({-1.6f, 5, 2}), b = Hit({0, 5, 2}), c = Hit({1.6f, 5, 2}),
                             p = Hit({0, 5, 3.4f});
    ASSERT_EQ(1, x.AddSpot(0, 1, 1.2f, 0, 0, a.data()));  // Grove St, finished
    ASSERT_EQ(1, x.AddSpot(1, 2, 1.2f, 1, 0, b.data()));  // Ballas half sprayed over the rival tag
    ASSERT_EQ(1, x.AddSpot(2, 0, 1.2f, 0, 0, c.data()));  // the picture, finished
    x.SetProgress(0, 1);
    x.SetProgress(1, 0.5f);
    x.SetProgress(2, 1);
    x.SetPreview(1, 4, 0.8f, 0, p.data());
    hostsim::SetCamera({0, 1, 2.4f}, {0, 1, 0});
    Render(1000);
    const hostsim::Canvas canvas = PaintRecordedDecals(640, 360, 0x8A8478FF);
    const std::string file = hostsim::ArtifactPath("spray_wall.png");
    EXPECT_TRUE(hostsim::WritePng(file, canvas)) << file;
    // The finished picture's centre shows its colour over the wall.
    int coloured = 0;
    for (std::size_t i = 0; i < canvas.rgba.size(); i += 4) coloured += canvas.rgba[i] > 200 && canvas.rgba[i + 2] < 80;
    EXPECT_GT(coloured, 500);
}

bool SameVertices(const hostsim::Im3DDraw& a, const hostsim::Im3DDraw& b) {
    return a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof a.vertices[0]) == 0;
}

// Archived tags move down the archive when an older one is removed; each still draws exactly the
// mesh it drew before, whatever was drawn from its new place in the archive, and a tag whose
// place stays draws the same mesh frame after frame.
TEST_F(SprayDecals, TagsMovingInTheArchiveDrawTheSameMeshes) {
    x.SetProgress(0, 1.0f);
    const float xs[] = {-3.0f, -1.0f, 1.0f};
    for (const float at : xs) {  // three finished tags as spot 1: the first two end up archived
        const std::vector<float> hit = Hit({at, 5, 2});
        ASSERT_EQ(1, x.AddSpot(1, static_cast<int>(at + 3), 1.0f, 0, 0, hit.data()));
        x.SetProgress(1, 1.0f);
    }
    Render(1000);
    Render(0);
    const auto before = TexturedDraws();
    ASSERT_EQ(4u, before.size());  // the two archived tags, then spots 0 and 1
    std::vector<hostsim::Im3DDraw> kept;
    for (const auto& d : before) kept.push_back(*d.first);
    Render(0);
    const auto again = TexturedDraws();
    ASSERT_EQ(4u, again.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(SameVertices(kept[i], *again[i].first)) << i;
    // A new spot where the first archived tag is: that one goes, the others move down one place.
    const std::vector<float> onFirst = Hit({xs[0], 5, 2});
    ASSERT_EQ(1, x.AddSpot(2, 0, 1.0f, 0, 0, onFirst.data()));
    Render(0);
    const auto after = TexturedDraws();
    ASSERT_EQ(3u, after.size());  // the new spot is not sprayed yet
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(SameVertices(kept[i + 1], *after[i].first)) << i;
}

}  // namespace
}  // namespace spray_test
