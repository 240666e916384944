// One host frame of fieldkit with its tables full, and with them a quarter full: no heap
// allocation, no texture upload while nothing visible changes, and no more VirtualQuery calls
// than a small constant that does not grow with the tables.
#include <cstdio>

#include "full_tables.h"
#include "hostsim/call_counts.h"
#include "hostsim/fixture.h"

namespace frame_test {
namespace {

// Pointer checks per frame are decided by pool arithmetic; the few VirtualQuery calls left are
// per frame, not per record (the camera check's two result cells among them).
constexpr long kMaxVirtualQueriesPerFrame = 4;
constexpr int kFrames = 20;

struct FrameCounts {
    long allocations = 0;
    long mostQueries = 0;
    int uploads = 0;
};

FrameCounts Measure(FullTablesScene& scene) {
    FrameCounts counts;
    const int uploadsBefore = TextureUploads();
    const long allocationsBefore = hostsim::CallCounts().allocations;
    for (int f = 0; f < kFrames; ++f) {
        const long queriesBefore = hostsim::CallCounts().virtualQueries;
        scene.Frame();
        const long queries = hostsim::CallCounts().virtualQueries - queriesBefore;
        if (queries > counts.mostQueries) counts.mostQueries = queries;
    }
    counts.allocations = hostsim::CallCounts().allocations - allocationsBefore;
    counts.uploads = TextureUploads() - uploadsBefore;
    return counts;
}

class FrameCountsTest : public hostsim::HostTest, public ::testing::WithParamInterface<bool> {};

// Corpse handling's stored bodies are left out of this scene: the trunk pass's probes of a step
// come to a few regions of their own (tests/corpses counts them against the number of bodies).
SceneSize WithoutCorpseBodies(SceneSize size) {
    size.trunkBodies = 0;
    return size;
}

TEST_P(FrameCountsTest, NoAllocationNoUploadAndAFewQueriesPerFrame) {
    FullTablesScene scene(WithoutCorpseBodies(GetParam() ? SceneSize{} : SceneSize::Quarter()));
    ASSERT_TRUE(scene.Ready());
    const FrameCounts counts = Measure(scene);
    std::printf("%s tables, %d frames: %ld allocations, %d texture uploads, at most %ld VirtualQuery calls a frame\n",
                GetParam() ? "full" : "quarter", kFrames, counts.allocations, counts.uploads, counts.mostQueries);
    EXPECT_EQ(0, counts.allocations);
    EXPECT_EQ(0, counts.uploads);
    EXPECT_LE(counts.mostQueries, kMaxVirtualQueriesPerFrame);
}

INSTANTIATE_TEST_SUITE_P(Tables, FrameCountsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Full" : "Quarter"; });

// The counts see what they count: filling the tables allocated (the spawner's growable list), and
// a change that is seen (the tag catalog built again, its textures with it) uploads in the next
// frame only.
class CountersTest : public hostsim::HostTest {};

TEST_F(CountersTest, SeeAllocationsAndAVisibleChange) {
    FullTablesScene scene(SceneSize::Quarter());
    ASSERT_TRUE(scene.Ready());
    EXPECT_GT(hostsim::CallCounts().allocations, 0);
    auto rescan = scene.Dll().Get<int(__cdecl*)()>("SprayRescanFolder");
    ASSERT_NE(nullptr, rescan);
    rescan();
    const int before = TextureUploads();
    scene.Frame();
    EXPECT_GT(TextureUploads(), before);
    EXPECT_EQ(0, Measure(scene).uploads);
}

}  // namespace
}  // namespace frame_test
