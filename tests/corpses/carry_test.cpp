// Carrying: the pose written each frame from the carrier's bones, the arm bend and head collapse
// in the skeleton update, the control lock, the headless bleed and the end of a carry.
#include <cmath>
#include <vector>

#include "common/host/entity.h"
#include "common/host/memory.h"
#include "common/host/pad.h"
#include "corpses_fixture.h"

namespace corpses_test {
namespace {

// Drives the carry calls on `rored` against the simulated host: a test sets the carry, lock or
// flags, steps frames, then reads back entity transforms, bone matrices and pad memory. Each test
// starts from the carrier and corpse that the fixture spawns, and most need at least one frame
// after setCarrySync, because the pose and the bone edits are done per frame and not in the call.
// Flag changes, and the end of a bleed on a stopped carry, are checked without a frame in between.
// The two constants are the cosine and sine of one tilt angle, about 8.5 degrees, that the carried
// corpse's up axis leans towards +x.
constexpr float kTiltCos = 0.9890159f, kTiltSin = 0.14780942f;

class Carry : public CorpseTest {
protected:
    void SetUp() override {
        CorpseTest::SetUp();
        // The bone offsets feed the expected numbers: bone 32 is the shoulder used in Target, and
        // the 0.1 of bone 1 comes back in ExpectRootAt.
        hostsim::SetBoneOffset(5, {0, 0, 0.62f});
        hostsim::SetBoneOffset(32, {-0.18f, 0, 0.42f});
        hostsim::SetBoneOffset(1, {0, 0, 0.1f});
        carrier = hostsim::SpawnPed(7, {0, 0, 0});
        corpse = hostsim::SpawnPed(8, {3, 0, 0}, 0.0f);
    }
    // Where the corpse's bone 1 must land for a carrier at `at` facing +y: shoulder + lateral
    // −0.0782 + vertical 0.11625 + 0.04 forward (default waist 0.18 / 0.125).
    static host::RwV3d Target(host::RwV3d at) { return {at.x - 0.18f - 0.0782f, at.y + 0.04f, at.z + 0.42f + 0.11625f}; }
    // Adds bone 1's 0.1 straight up the world z axis and leaves x alone. Taken along the tilted up
    // axis it would move x by 0.1 × 0.1478 = 0.0148, far beyond the 1e-4 tolerance.
    void ExpectRootAt(host::RwV3d want) {
        const host::RwV3d p = hostsim::PositionOf(corpse);
        EXPECT_NEAR(want.x, p.x, 1e-4f);
        EXPECT_NEAR(want.y, p.y, 1e-4f);
        EXPECT_NEAR(want.z, p.z + 0.1f, 1e-4f);
    }
    void* carrier = nullptr;
    void* corpse = nullptr;
};

TEST_F(Carry, PoseFollowsTheCarrierEveryFrame) {
    rored.setCarrySync(carrier, corpse);
    Frames(2);
    ExpectRootAt(Target({0, 0, 0}));
    // The carrier faces +y, so a forward y of -1 means the corpse lies facing the opposite way.
    EXPECT_NEAR(-1.0f, ForwardOf(corpse).y, 1e-6f);
    EXPECT_NEAR(kTiltCos, UpOf(corpse).z, 1e-6f);
    EXPECT_NEAR(kTiltSin, UpOf(corpse).x, 1e-6f);
    // Two frames must leave at least two writes: the pose is written again each frame, not once at
    // the start.
    EXPECT_GE(hostsim::CorpseRec().settledFirst.size(), 2u);

    // Only the carrier moves. One frame must bring the root to x = 10 - 0.2582, y = 5.04, z = 2 +
    // 0.53625.
    hostsim::SetPosition(carrier, {10, 5, 2});
    Frame();
    ExpectRootAt(Target({10, 5, 2}));
}

TEST_F(Carry, StopWithZerosLeavesTheLastPose) {
    rored.setCarrySync(carrier, corpse);
    Frames(2);
    rored.setCarrySync(nullptr, nullptr);
    // Read after the stop, so the exact comparisons below hold only if later frames write nothing.
    // A carry still running would pull x to about 19.74.
    const host::RwV3d held = hostsim::PositionOf(corpse);
    hostsim::SetPosition(carrier, {20, 0, 0});
    Frames(2);
    const host::RwV3d after = hostsim::PositionOf(corpse);
    EXPECT_EQ(held.x, after.x);
    EXPECT_EQ(held.z, after.z);
}

TEST_F(Carry, ControlsLockedAndReleased) {
    rored.lockCarryControls(1);
    // The flags change inside the call itself, while the button words are only cleared by the next
    // frame.
    for (int i = 0; i < host::pad::kDisableFlagCount; ++i) EXPECT_EQ(1, host::Read<std::uint8_t>(host::pad::kDisableFlags + i));
    host::At<std::int16_t>(host::pad::kButtonWords[7]) = 255;
    Frame();
    EXPECT_EQ(0, host::Read<std::int16_t>(host::pad::kButtonWords[7]));
    rored.lockCarryControls(0);
    for (int i = 0; i < host::pad::kDisableFlagCount; ++i) EXPECT_EQ(0, host::Read<std::uint8_t>(host::pad::kDisableFlags + i));
    // The same value that was wiped under the lock must now survive a frame.
    host::At<std::int16_t>(host::pad::kButtonWords[7]) = 255;
    Frame();
    EXPECT_EQ(255, host::Read<std::int16_t>(host::pad::kButtonWords[7]));
}

TEST_F(Carry, LockRefusedDuringGameLoad) {
    hostsim::SetGameLoading(true);
    rored.lockCarryControls(1);
    EXPECT_EQ(0, host::Read<std::uint8_t>(host::pad::kDisableFlags));
}

TEST_F(Carry, CarrierLeavingItsPoolEndsCarryAndReleasesLock) {
    rored.setCarrySync(carrier, corpse);
    rored.lockCarryControls(1);
    Frames(2);
    hostsim::FreeEntity(carrier);
    // Counted after the carrier is freed but before the frame, so the very frame that notices the
    // loss must not write a pose either.
    const std::size_t writes = hostsim::CorpseRec().settledFirst.size();
    Frame();
    EXPECT_EQ(0, host::Read<std::uint8_t>(host::pad::kDisableFlags));
    // Flags at 0 are not enough: a button word must also outlive a frame, which shows that the
    // per-frame clearing has stopped too.
    host::At<std::int16_t>(host::pad::kButtonWords[0]) = 9;
    Frame();
    EXPECT_EQ(9, host::Read<std::int16_t>(host::pad::kButtonWords[0]));
    EXPECT_EQ(writes, hostsim::CorpseRec().settledFirst.size());
}

TEST_F(Carry, CorpseLeavingItsPoolEndsCarrySilently) {
    rored.setCarrySync(carrier, corpse);
    Frames(2);
    hostsim::FreeEntity(corpse);
    // The count must stay the same over all three frames, since any further pose write would go to
    // an entity that is no longer in its pool.
    const std::size_t writes = hostsim::CorpseRec().settledFirst.size();
    Frames(3);
    EXPECT_EQ(writes, hostsim::CorpseRec().settledFirst.size());
}

TEST_F(Carry, ArmBendsAboutTheCarriersForwardAxis) {
    hostsim::GiveCorpseMesh(carrier, {0xFFFFFFFF},
                            {{32, {0, 0, 0}}, {33, {-0.15f, 0, -0.1f}}, {34, {-0.3f, 0, -0.2f}}, {35, {-0.32f, 0, -0.22f}},
                             {36, {-0.35f, 0, -0.25f}}});
    rored.setCarrySync(carrier, corpse);
    // Exactly one frame, because the expected angle is the first smoothing step from zero.
    Frame();
    // The arm is bent by 0.35 × 0.48 (the clamped step) about +y through bone 32.
    const float theta = 0.35f * 0.48f;
    const float* hand = hostsim::BoneMatrix(carrier, 34);
    const float x = -0.3f, z = -0.2f;
    // With theta = 0.168 the hand goes from (-0.3, -0.2) to about (-0.329, -0.147) in x and z,
    // that is outwards and up. Elements 12 to 14 hold the bone's translation.
    EXPECT_NEAR(x * std::cos(theta) + z * std::sin(theta), hand[12], 1e-4f);
    EXPECT_NEAR(-x * std::sin(theta) + z * std::cos(theta), hand[14], 1e-4f);
    const float* pivot = hostsim::BoneMatrix(carrier, 32);
    EXPECT_EQ(0.0f, pivot[12]);
    // The first axis keeps length 1, so the bend rotates the bone without scaling it.
    EXPECT_NEAR(1.0f, std::sqrt(hand[0] * hand[0] + hand[1] * hand[1] + hand[2] * hand[2]), 1e-5f);
}

TEST_F(Carry, ArmOutOfReachStaysUntouched) {
    // The hand is 0.9 from the shoulder, too far for a bend, so its matrix must stay exactly as it
    // was given.
    hostsim::GiveCorpseMesh(carrier, {0xFFFFFFFF}, {{32, {0, 0, 0}}, {33, {-0.5f, 0, 0}}, {34, {-0.9f, 0, 0}}});
    rored.setCarrySync(carrier, corpse);
    Frame();
    EXPECT_EQ(-0.9f, hostsim::BoneMatrix(carrier, 34)[12]);
}

TEST_F(Carry, HeadlessCorpseHeadCollapsesAndBleedEnds) {
    hostsim::GiveCorpseMesh(corpse, {0xFFFFFFFF}, {{1, {0, 0, 0}}, {5, {0, 0, 0.6f}}, {6, {0, 0, 0.7f}}});
    hostsim::MakeHeadless(corpse);
    rored.setCarrySync(carrier, corpse);
    Frame();
    const float* head = hostsim::BoneMatrix(corpse, 5);
    // The nine axis elements go to zero while the translation stays, which shrinks everything
    // skinned to bone 5 into one point at z = 0.6.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(0.0f, head[i]);
    EXPECT_EQ(0.6f, head[14]);
    EXPECT_FALSE(hostsim::BleedEnded(corpse));
    Frames(60);  // 3 s
    EXPECT_TRUE(hostsim::BleedEnded(corpse));
}

TEST_F(Carry, GoalStateFlags) {
    // Actors 0 and 201 lie just outside the accepted range, so setting their flag returns 0.
    EXPECT_EQ(0, rored.goalState(1, 0));
    EXPECT_EQ(0, rored.goalState(1, 201));
    EXPECT_EQ(0, rored.goalState(0, 5));
    EXPECT_EQ(1, rored.goalState(1, 5));
    EXPECT_EQ(1, rored.goalState(0, 5));
    // Mode 7 changes nothing and answers like a read.
    EXPECT_EQ(1, rored.goalState(7, 5));
    // Mode 2 clears even with an actor out of range: the flag of actor 5, set above, is gone in
    // the next read.
    EXPECT_EQ(0, rored.goalState(2, -40));
    EXPECT_EQ(0, rored.goalState(0, 5));
}

TEST_F(Carry, GameLoadResetsEverything) {
    rored.setCarrySync(carrier, corpse);
    rored.lockCarryControls(1);
    rored.goalState(1, 9);
    Frame();
    hostsim::SetGameLoading(true);
    // This one frame run during loading drops carry, lock and goal flags; the flag checks below
    // follow without another.
    Frame();
    hostsim::SetGameLoading(false);
    EXPECT_EQ(0, host::Read<std::uint8_t>(host::pad::kDisableFlags));
    EXPECT_EQ(0, rored.goalState(0, 9));
    const host::RwV3d held = hostsim::PositionOf(corpse);
    Frame();
    EXPECT_EQ(held.x, hostsim::PositionOf(corpse).x);
}

TEST_F(Carry, SeventeenthHeadlessCorpseReplacesTheLongestTimer) {
    std::vector<void*> bodies;
    for (int i = 0; i < 17; ++i) {
        bodies.push_back(hostsim::SpawnPed(8, {3.0f + static_cast<float>(i), 5, 0}, 0.0f));
        hostsim::MakeHeadless(bodies.back());
    }
    // One a frame: the first has run longest when the seventeenth arrives (0.8 s).
    for (int i = 0; i < 16; ++i) {
        // Passing the next body moves the carry over without ending the previous bleed, whose
        // timer runs on. That differs from a stop, which ends it at once.
        rored.setCarrySync(carrier, bodies[i]);
        Frame();
    }
    rored.setCarrySync(carrier, bodies[16]);
    Frames(62);  // 3.1 s
    // Its timer gave way to the seventeenth, so nothing ends this bleed even after 3.1 s. The
    // others each had time to finish.
    EXPECT_FALSE(hostsim::BleedEnded(bodies[0]));
    for (int i = 1; i < 17; ++i) EXPECT_TRUE(hostsim::BleedEnded(bodies[i])) << i;
}

TEST_F(Carry, BleedOfTheCarriedHeadlessCorpseEndsWhenTheCarryStops) {
    void* const kFreeSlot = reinterpret_cast<void*>(1);  // a ped slot free at the time of the call
    struct Case {
        const char* name;
        void* carrierArg;
        bool corpseArg;  // the carried corpse passed again
        bool headless;
        bool ended;
    } cases[] = {
        {"zeros", nullptr, false, true, true},
        {"carrier only", carrier, false, true, true},
        {"corpse only", nullptr, true, true, true},
        {"freed carrier", kFreeSlot, true, true, true},
        {"small integer carrier", reinterpret_cast<void*>(0x40), true, true, true},
        {"corpse with its head", nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        void* body = hostsim::SpawnPed(8, {3, 0, 0}, 0.0f);
        hostsim::MakeHeadless(body, c.headless);
        rored.setCarrySync(carrier, body);
        Frame();
        // Without this check a bleed that had already ended would make the rows below pass for the
        // wrong reason.
        ASSERT_FALSE(hostsim::BleedEnded(body)) << c.name;
        // The slot is looked up only now, after the body was spawned, so that the spawn cannot
        // have taken it.
        void* carrierArg = c.carrierArg == kFreeSlot ? hostsim::FreePedSlot() : c.carrierArg;
        // If no free slot were found, the argument would be null and the row would silently repeat
        // "corpse only".
        ASSERT_TRUE(carrierArg || c.carrierArg != kFreeSlot) << c.name;
        rored.setCarrySync(carrierArg, c.corpseArg ? body : nullptr);
        EXPECT_EQ(c.ended, hostsim::BleedEnded(body)) << c.name;  // at once, before any frame
        // Clears the carry and timers so that no row inherits state from the one before.
        rored.reset();
    }
}

}  // namespace
}  // namespace corpses_test
