// The handcuff exports on the real fieldkit.asi with the pointers a broken script hands over:
// nothing is stored, read or written through them.
#include <cstring>
#include <memory>

#include "hostsim/fixture.h"
#include "hostsim/hostile_args.h"

namespace {

constexpr float kDefaultPose[7] = {-0.264f, -0.178f, -0.012f, -90.0f, 10.0f, 2.0f, 1.31f};

class HandcuffsHostileTest : public hostsim::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
        ASSERT_TRUE(plugin->Loaded());
        setCuffed = plugin->Get<void(__cdecl*)(void*, int)>("SetPedHandcuffed");
        getPose = plugin->Get<void(__cdecl*)(void*, float*)>("GetAutoCuffPose");
        count = plugin->Get<int(__cdecl*)()>("GetHandcuffCount");
        ASSERT_TRUE(setCuffed && getPose && count);
    }
    void TearDown() override {
        plugin.reset();
        HostTest::TearDown();
    }
    std::unique_ptr<hostsim::Plugin> plugin;
    void(__cdecl* setCuffed)(void*, int) = nullptr;
    void(__cdecl* getPose)(void*, float*) = nullptr;
    int(__cdecl* count)() = nullptr;
};

TEST_F(HandcuffsHostileTest, HostilePedsAndPoseBuffers) {
    hostsim::HostileArgs hostile;
    void* ped = hostsim::SpawnPed(50, {10, 10, 0});
    setCuffed(ped, 1);
    ASSERT_EQ(1, count());
    for (const hostsim::HostilePointer& p : hostile.Buffers()) {
        for (int cuffed : {1, 0, -1, 0x7FFFFFFF}) setCuffed(p.pointer, cuffed);
        EXPECT_EQ(1, count()) << p.name;
        float pose[7] = {};
        getPose(p.pointer, pose);
        EXPECT_EQ(0, std::memcmp(kDefaultPose, pose, sizeof pose)) << p.name;
        // Not writable for the seven floats: nothing is written (a write would fault).
        getPose(ped, static_cast<float*>(p.pointer));
        getPose(nullptr, static_cast<float*>(p.pointer));
    }
    // Seven floats that end exactly at the writable page's end still get the pose.
    char* page = hostile.WritablePage();
    auto* last = reinterpret_cast<float*>(page + hostsim::HostileArgs::kPage - sizeof kDefaultPose);
    getPose(ped, last);
    EXPECT_EQ(0, std::memcmp(kDefaultPose, last, sizeof kDefaultPose));
    // Six floats before the read-only page: one short, so nothing is written.
    auto* straddling = reinterpret_cast<float*>(page + hostsim::HostileArgs::kPage - 6 * sizeof(float));
    getPose(ped, straddling);
    EXPECT_EQ(0, std::memcmp(kDefaultPose + 1, straddling, 5 * sizeof(float)));
    EXPECT_EQ(1, count());
}

}  // namespace
