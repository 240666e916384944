// The laser exports on the real DLL with the pointers, codes and ids a broken script hands over:
// hostile emitters are kept but never drawn, hostile peds never touch a beam, nothing faults.
#include <limits>

#include "hostsim/hostile_args.h"
#include "lasers_fixture.h"

namespace {

using lasers_test::LaserTest;

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

TEST_F(LaserTest, HostileArgumentTable) {
    hostsim::HostileArgs hostile;
    void* emitter = hostsim::SpawnObject(1000, {0, 0, 1});
    x.SetLaser(1, emitter, 0, 1001, 0, 0);
    hostsim::SetPosition(hostsim::Player(), {0, 5, 1});
    Render();
    ASSERT_EQ(1, x.CheckHit(1, hostsim::Player()));
    const std::size_t oneBeam = hostsim::Im3DRec().draws.size();
    int id = 100;
    for (const hostsim::HostilePointer& p : hostile.Buffers()) {
        x.SetLaser(id, p.pointer, 0xFFFFFFFFu, kMinInt, kMaxInt, 0xFFFFFFFFu);
        EXPECT_EQ(0, x.CheckHit(1, p.pointer)) << p.name;
        EXPECT_EQ(0, x.CheckHit(id, p.pointer)) << p.name;
        EXPECT_EQ(0, x.CheckHit(id, hostsim::Player())) << p.name;
        ++id;
    }
    // Null is refused; the other hostile emitters are kept, as any emitter that left the pool.
    EXPECT_EQ(static_cast<int>(hostile.Buffers().size()), x.GetCount());
    Render();
    EXPECT_EQ(oneBeam, hostsim::Im3DRec().draws.size());
    EXPECT_EQ(1, x.CheckHit(1, hostsim::Player()));
    // Ids and codes at the ends of their range.
    for (int bad : {kMinInt, -1, kMaxInt}) {
        EXPECT_EQ(0, x.CheckHit(bad, hostsim::Player())) << bad;
        x.RemoveLaser(bad);
    }
    x.SetLaser(kMinInt, emitter, 0x80000000u, kMaxInt, kMinInt, 0x80000000u);
    x.SetLaser(kMaxInt, emitter, 7, 0, -1, 4999);
    Render();
    EXPECT_EQ(static_cast<int>(hostile.Buffers().size()) + 2, x.GetCount());
    x.RemoveLaser(kMinInt);
    x.RemoveLaser(kMaxInt);
    EXPECT_EQ(static_cast<int>(hostile.Buffers().size()), x.GetCount());
}

}  // namespace
