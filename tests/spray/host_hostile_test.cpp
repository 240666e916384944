// The spray exports on the real DLL with the pointers, sizes, floats and numbers a broken script
// hands over: each gives its "nothing" result and nothing is read or written through them.
#include <cstring>
#include <limits>
#include <string>

#include "hostsim/hostile_args.h"
#include "hostsim/world.h"
#include "spray_fixture.h"

namespace spray_test {
namespace {

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST_F(SprayTest, HostileArgumentTable) {
    hostsim::HostileArgs hostile;
    // A picture whose name starts like the unterminated string: comparing reads on into it.
    WritePicture(kSprayFolder, std::string(40, 'A') + ".png", 16, 16);
    ASSERT_EQ(5, x.Init());
    AddWallAt(5);
    const std::vector<float> good = Hit({0, 5, 1});
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        const auto* hit = static_cast<const float*>(p.pointer);
        const auto* name = static_cast<const char*>(p.pointer);
        EXPECT_EQ(0, x.AddSpot(1, 0, 1, 0, 0, hit)) << p.name;
        EXPECT_EQ(0, x.AddSpotEx(1, 0, 1, 0, 1, 0, hit)) << p.name;
        x.SetPreview(1, 0, 1, 0, hit);
        x.SetPreviewEx(1, 0, 1, 0, 1, hit);
        EXPECT_EQ(0, x.FindImageByName(name)) << p.name;
        EXPECT_EQ(0, x.CheckPlayerSpraying(p.pointer, 1, 2)) << p.name;
    }
    EXPECT_EQ(0, x.GetSpotCount());
    Render();
    EXPECT_TRUE(hostsim::Im3DRec().draws.empty());  // no spot, no preview
    for (const hostsim::HostilePointer& p : hostile.Buffers()) {
        auto* out = static_cast<float*>(p.pointer);
        EXPECT_EQ(0, x.RaycastWall(hostsim::Player(), 30, out)) << p.name;
        for (int size : {2, 64, kMaxInt}) EXPECT_EQ(0, x.GetImageName(0, static_cast<char*>(p.pointer), size)) << p.name;
    }
    // Zero-length and negative buffers; a buffer whose size runs past its page.
    char* page = hostile.WritablePage();
    for (int size : {0, 1, -1, kMinInt}) EXPECT_EQ(0, x.GetImageName(0, page, size)) << size;
    EXPECT_EQ(0x5A, page[0]);
    char* nearEnd = page + hostsim::HostileArgs::kPage - 4;
    std::memset(nearEnd, 'x', 4);
    EXPECT_EQ(0, x.GetImageName(0, nearEnd, 64));
    EXPECT_EQ('x', nearEnd[0]);
    EXPECT_EQ(1, x.GetImageName(0, nearEnd, 4));
    EXPECT_STREQ("AAA", nearEnd);
    // Non-finite floats and numbers at the ends of their range. The wall is 15 m ahead of the
    // camera and the player: a non-finite distance casts the shortest ray, which misses it.
    PlacePed(hostsim::Player(), {0, -10, 0}, {0, 1, 0});
    float hitOut[6] = {};
    ASSERT_EQ(1, x.RaycastWall(hostsim::Player(), 30, hitOut));
    for (float f : {kNan, kInf, -kInf}) {
        float out[6] = {};
        EXPECT_EQ(0, x.RaycastWall(hostsim::Player(), f, out)) << f;
        EXPECT_EQ(0, x.RaycastWall(reinterpret_cast<void*>(0x1234), f, out)) << f;
        EXPECT_EQ(0, x.CheckPlayerSpraying(hostsim::Player(), 1, f)) << f;
    }
    for (int image : {kMinInt, -1, kMaxInt}) {
        EXPECT_EQ(0, x.GetImageName(image, page, 64)) << image;
        EXPECT_EQ(1, x.AddSpotEx(1, image, kNan, kMinInt, kInf, kMaxInt, good.data())) << image;
        x.SetPreviewEx(1, image, -kInf, kMaxInt, kNan, good.data());
    }
    for (float progress : {kNan, -kInf, kInf}) {
        x.SetProgress(1, 0.5f);
        x.SetProgress(1, progress);
        EXPECT_EQ(0, x.GetProgress(1)) << progress;
    }
    for (int spot : {kMinInt, -1, 15, kMaxInt}) {
        EXPECT_EQ(0, x.AddSpot(spot, 0, 1, 0, 0, good.data())) << spot;
        x.SetProgress(spot, 1);
        EXPECT_EQ(0, x.GetProgress(spot)) << spot;
        x.RemoveSpot(spot);
        EXPECT_EQ(0, x.CheckPlayerSpraying(hostsim::Player(), spot, 2)) << spot;
    }
    EXPECT_EQ(1, x.GetSpotCount());
    Render();
    EXPECT_FALSE(hostsim::Im3DRec().draws.empty());
}

}  // namespace
}  // namespace spray_test
