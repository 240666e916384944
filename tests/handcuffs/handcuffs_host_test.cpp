// Handcuffs on the real fieldkit.asi in the host simulator: the skeleton-update entry detour,
// the pose in the arm bones, the cuff placement and the table behind the exports.
#include <cmath>
#include <cstring>
#include <vector>

#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/pedlink.h"
#include "common/host/pools.h"
#include "common/host/sites.h"
#include "common/patch.h"
#include "hostsim/fixture.h"
#include "hostsim/skeleton.h"

namespace {

using hostsim::Addr;
using SetCuffedFn = void(__cdecl*)(void*, int);
using GetPoseFn = void(__cdecl*)(void*, float*);
using ClearFn = void(__cdecl*)();
using CountFn = int(__cdecl*)();

constexpr Addr kEntry = host::sites::kSkeletonUpdate;
// The seven floats GetAutoCuffPose hands out when it has no placement for a ped: null, not cuffed,
// released, or cuffed but not yet through an update that posed it. The tests compare against it to
// tell that no placement was stored.
constexpr float kDefaultPose[7] = {-0.264f, -0.178f, -0.012f, -90.0f, 10.0f, 2.0f, 1.31f};

// The pose rotations as stored (normalised by the module).
struct Bone { int id; float q[4]; };
// Bones 21 and 31 are left out on purpose: their rotation depends on bone 4, so no fixed value
// fits them. The entries are only nearly unit length. Bone 24, for example, has a squared length
// of 0.9999 and so a length of 0.99995, which is why the checks divide by the length first.
const Bone kArmPose[] = {
    {22, {0.629558f, 0.56077f, 0.258397f, -0.471619f}}, {23, {0, 0, -0.34202f, 0.939693f}},
    {24, {-0.25f, 0.08f, -0.04f, -0.964054f}},          {25, {-0.034184f, -0.013674f, -0.291295f, -0.955925f}},
    {26, {0, 0, -0.432406f, -0.901679f}},               {32, {-0.669734f, -0.508176f, 0.298469f, -0.451808f}},
    {33, {0, 0, -0.325568f, 0.945519f}},                {34, {0.25f, -0.08f, -0.04f, -0.964054f}},
    {35, {-0.031252f, -0.020021f, 0.155529f, 0.987134f}}, {36, {0, 0, 0.319814f, 0.94748f}},
};

// A ped skeleton whose wrists, elbows and chest sit where the placement is known:
// right wrist (-0.06, 0.25, 0.02), elbow (-0.16, 0.05, 0.05); left wrist (0.05, 0.25, -0.01),
// elbow (0.15, 0.05, 0.03); chest (0, 0, 0.3) unrotated. Worked out by hand from the placement
// rules: forearms 0.2264 (f = 0.8878), gap 0.1409, tilt clamped to 25 degrees.
std::vector<hostsim::SkeletonNode> KnownSkeleton() {
    // Bone 4 has the rotation (0, 0, 0.5, 0.5), whose length is 0.7071 and not 1. It means 90
    // degrees about z only once normalised, so the shoulder checks also cover that step.
    return {
        {1, {0, 0, 0}},          {2, {0, 0, 0.1f}},       {3, {0, 0, 0.3f}},
        {4, {0, 0, 0.4f}, {0, 0, 0.5f, 0.5f}},           {5, {0, 0, 0.5f}},
        {21, {-0.1f, 0, 0.4f}},  {22, {-0.15f, 0, 0.2f}}, {23, {-0.16f, 0.05f, 0.05f}},
        {24, {-0.06f, 0.25f, 0.02f}}, {25, {-0.05f, 0.3f, 0.0f}}, {26, {-0.05f, 0.32f, 0.0f}},
        {31, {0.1f, 0, 0.4f}},   {32, {0.15f, 0, 0.2f}},  {33, {0.15f, 0.05f, 0.03f}},
        {34, {0.05f, 0.25f, -0.01f}}, {35, {0.05f, 0.3f, 0.0f}}, {36, {0.05f, 0.32f, 0.0f}},
    };
}
// The fifth value is 35 where the default has 10: the tilt, clamped to 25 degrees, comes on top.
constexpr float kKnownPose[7] = {0.012756f, 0.202469f, -0.2901f, -90.0f, 35.0f, 2.0f, 1.516149f};

// The same skeleton with shorter arms level with the chest: span across, default angles.
std::vector<hostsim::SkeletonNode> LevelSkeleton() {
    // Starting from the known skeleton keeps node order, bone ids and the rotation of bone 4, so
    // only the wrists and elbows can account for a different placement.
    std::vector<hostsim::SkeletonNode> nodes = KnownSkeleton();
    for (auto& n : nodes) {
        if (n.boneId == 23) n.translation = {-0.12f, 0.02f, 0.02f};
        if (n.boneId == 24) n.translation = {-0.05f, 0.22f, 0.0f};
        if (n.boneId == 33) n.translation = {0.1f, 0.02f, 0.02f};
        if (n.boneId == 34) n.translation = {0.03f, 0.22f, 0.0f};
    }
    return nodes;
}
// The three angles equal the default ones, so only the position and the last value tell this pose
// from kDefaultPose.
constexpr float kLevelPose[7] = {0.006693f, 0.173638f, -0.2972f, -90.0f, 10.0f, 2.0f, 1.247966f};

// Holds one loaded plugin and its four exports. A test calls Load, marks peds with setCuffed, lets
// RunSkeletonUpdates drive the detour, then reads back the key frames, the call counts of the host
// functions and the stored pose. The recorded counts add up over a test, so later expectations
// include the earlier updates.
class HandcuffsTest : public hostsim::HostTest {
protected:
    // Kept out of SetUp so that a test can change the host first: snapshot the entry, place a
    // foreign jump, swap the ped pool or set other version words. It returns void because the
    // ASSERT macros need that.
    void Load() {
        plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
        ASSERT_TRUE(plugin->Loaded());
        setCuffed = plugin->Get<SetCuffedFn>("SetPedHandcuffed");
        getPose = plugin->Get<GetPoseFn>("GetAutoCuffPose");
        clearAll = plugin->Get<ClearFn>("ClearAllHandcuffs");
        count = plugin->Get<CountFn>("GetHandcuffCount");
        ASSERT_TRUE(setCuffed && getPose && clearAll && count);
    }
    void TearDown() override {
        // Unloading writes the entry bytes back into host memory, so it has to come before the
        // base fixture winds down.
        plugin.reset();
        HostTest::TearDown();
    }
    void* SkinnedPed(const std::vector<hostsim::SkeletonNode>& nodes, int model = 50) {
        void* ped = hostsim::SpawnPed(model, {10, 10, 0});
        hostsim::GiveSkeleton(ped, nodes);
        return ped;
    }
    void ExpectPose(const float* want, void* ped) {
        float got[7];
        getPose(ped, got);
        // The expected values are rounded to about six decimals, hence a tolerance and not an
        // exact comparison.
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(want[i], got[i], 1e-4f) << "value " << i;
    }
    std::unique_ptr<hostsim::Plugin> plugin;
    SetCuffedFn setCuffed = nullptr;
    GetPoseFn getPose = nullptr;
    ClearFn clearAll = nullptr;
    CountFn count = nullptr;
};

TEST_F(HandcuffsTest, DetourAtTheEntryIsRemovedWithTheBytesRestored) {
    const auto before = hostsim::Snapshot(kEntry, kEntry + 16);
    Load();
    // 0xE9 is the x86 near jump with a 32-bit relative target.
    EXPECT_EQ(0xE9, *reinterpret_cast<const std::uint8_t*>(kEntry));
    // The jump must land within 16 MiB (0x1000000) above the module's base, which shows that it
    // leads into the plugin and not to some other code.
    const Addr hook = fk::RelativeTarget(kEntry);
    const auto base = reinterpret_cast<Addr>(plugin->Module());
    EXPECT_GT(hook, base);
    EXPECT_LT(hook, base + 0x1000000);
    plugin->Unload();
    EXPECT_EQ(before, hostsim::Snapshot(kEntry, kEntry + 16)) << hostsim::DescribeDifferences(before, kEntry);
}

TEST_F(HandcuffsTest, UncuffedPedsRunTheHostUpdateThroughTheTrampoline) {
    Load();
    SkinnedPed(KnownSkeleton());
    const int peds = 2;  // the player and this ped
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(peds, hostsim::Rec().Calls("SkeletonUpdate"));
    // The plugin has this function called for a ped whose matrices it rebuilds itself, so a zero
    // shows that neither ped took the cuffed path.
    EXPECT_EQ(0, hostsim::Rec().Calls("UpdateHierarchyMatrices"));
}

TEST_F(HandcuffsTest, CuffedPedHoldsTheArmPoseAndGetsTheKnownPlacement) {
    Load();
    void* ped = SkinnedPed(KnownSkeleton());
    setCuffed(ped, 1);
    ASSERT_EQ(1, count());
    // Marking alone computes nothing: the default stays until an update has seen the skeleton.
    ExpectPose(kDefaultPose, ped);
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(1, hostsim::Rec().Calls("SkeletonUpdate"));  // only the player's
    EXPECT_EQ(1, hostsim::Rec().Calls("UpdateHierarchyMatrices"));
    for (const Bone& b : kArmPose) {
        // A key frame is seven floats: the rotation x, y, z, w at 0 to 3 and the translation at 4
        // to 6.
        const float* frame = hostsim::KeyFrameOf(ped, b.id);
        ASSERT_NE(nullptr, frame);
        const float n = std::sqrt(b.q[0] * b.q[0] + b.q[1] * b.q[1] + b.q[2] * b.q[2] + b.q[3] * b.q[3]);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(b.q[k] / n, frame[k], 1e-5f) << "bone " << b.id;
    }
    // Shoulders are set relative to bone 4 (turned 90 degrees about z): not the raw table.
    EXPECT_GT(std::fabs(hostsim::KeyFrameOf(ped, 21)[3] - (-0.095281f)), 0.05f);
    // Translations stay; the rebuilt wrist matrix sits at its key frame.
    EXPECT_FLOAT_EQ(-0.06f, hostsim::KeyFrameOf(ped, 24)[4]);
    // Element 13 is the y of the matrix translation, here the wrist's 0.25 from KnownSkeleton.
    EXPECT_FLOAT_EQ(0.25f, hostsim::NodeMatrixOf(ped, 24)[13]);
    ExpectPose(kKnownPose, ped);
    // Every update writes the pose again over whatever the animation left.
    hostsim::KeyFrameOf(ped, 24)[0] = 0.5f;
    hostsim::RunSkeletonUpdates();
    // The stored value is the normalised one, -0.2500125. A raw -0.25 would be off by 1.25e-5 and
    // fail the 1e-5 tolerance.
    EXPECT_NEAR(-0.25f / 0.99995f, hostsim::KeyFrameOf(ped, 24)[0], 1e-5f);
}

TEST_F(HandcuffsTest, EveryUpdateFollowsWhatTheAnimationChanged) {
    Load();
    void* ped = SkinnedPed(KnownSkeleton());
    setCuffed(ped, 1);
    hostsim::RunSkeletonUpdates();
    ExpectPose(kKnownPose, ped);
    // Taken while bone 4 is turned by 90 degrees, to be compared again once it has been
    // straightened and turned back.
    const float turnedShoulder = hostsim::KeyFrameOf(ped, 21)[3];

    // The wrists and elbows move to the level skeleton's places: the placement follows.
    for (const auto& n : LevelSkeleton()) {
        // Only translations are written, and bone 4 keeps its rotation, so the placement must
        // change on its own, without a new skeleton or a new setCuffed call.
        float* frame = hostsim::KeyFrameOf(ped, n.boneId);
        frame[4] = n.translation.x;
        frame[5] = n.translation.y;
        frame[6] = n.translation.z;
    }
    hostsim::RunSkeletonUpdates();
    ExpectPose(kLevelPose, ped);

    // Bone 4 straightens: the shoulders take their own rotation; turned back, the turned one.
    float* spine = hostsim::KeyFrameOf(ped, 4);
    // With x and y already 0, this makes bone 4 the identity, and the shoulder then gets its table
    // rotation, only normalised.
    spine[2] = 0.0f;
    spine[3] = 1.0f;
    hostsim::RunSkeletonUpdates();
    const float n = std::sqrt(0.62364f * 0.62364f + 0.022214f * 0.022214f + 0.775565f * 0.775565f +
                              0.095281f * 0.095281f);
    EXPECT_NEAR(-0.095281f / n, hostsim::KeyFrameOf(ped, 21)[3], 1e-5f);
    spine[2] = 0.5f;
    spine[3] = 0.5f;
    hostsim::RunSkeletonUpdates();
    // An exact comparison: the same rotation of bone 4 must give the very same float as before,
    // whether it is computed again or remembered.
    EXPECT_EQ(turnedShoulder, hostsim::KeyFrameOf(ped, 21)[3]);
    ExpectPose(kLevelPose, ped);
}

TEST_F(HandcuffsTest, PosesAreKeptPerPedAndSurviveRemovalOfOthers) {
    Load();
    void* first = SkinnedPed(KnownSkeleton());
    // The ped between the other two gets the different skeleton, so a pose that ends up with the
    // wrong ped shows at once.
    void* second = SkinnedPed(LevelSkeleton());
    void* third = SkinnedPed(KnownSkeleton());
    for (void* p : {first, second, third}) setCuffed(p, 1);
    hostsim::RunSkeletonUpdates();
    ExpectPose(kLevelPose, second);
    // No update runs after this, so the poses read below are the stored ones. If the remaining
    // records move when the first goes, each pose has to move with its ped.
    setCuffed(first, 0);
    EXPECT_EQ(2, count());
    ExpectPose(kDefaultPose, first);
    ExpectPose(kKnownPose, third);
    ExpectPose(kLevelPose, second);
    setCuffed(second, 1);  // again: one record, pose kept
    EXPECT_EQ(2, count());
    ExpectPose(kLevelPose, second);
    clearAll();
    EXPECT_EQ(0, count());
    ExpectPose(kDefaultPose, third);
}

TEST_F(HandcuffsTest, The257thPedIsNotStored) {
    // A ped pool of 300 slots in use, as the host may have with a raised limit.
    constexpr int kSlots = 300;
    // The zeroed slots stand in for peds; zero flags mark them as in use. The pool pointer is
    // replaced before Load, so the plugin works with these 300 slots from the start.
    std::vector<std::uint8_t> objects(static_cast<std::size_t>(kSlots) * host::pools::kPedSlot, 0);
    std::vector<std::uint8_t> flags(kSlots, 0);
    host::pools::Pool pool{objects.data(), flags.data(), kSlots};
    hostsim::WriteHost<host::pools::Pool*>(host::pools::kPedPool, &pool);
    Load();
    // Slots 0 to 256 are marked, one more than the table holds. The last is turned away: the count
    // stays at 256 and its pose reads as the default.
    for (int i = 0; i < 257; ++i) setCuffed(objects.data() + i * host::pools::kPedSlot, 1);
    EXPECT_EQ(256, count());
    float out[7];
    getPose(objects.data() + 256 * host::pools::kPedSlot, out);
    EXPECT_EQ(kDefaultPose[6], out[6]);
    // Releasing slot 3 makes room for the ped that was refused: 256 - 1 + 1 = 256.
    setCuffed(objects.data() + 3 * host::pools::kPedSlot, 0);
    setCuffed(objects.data() + 256 * host::pools::kPedSlot, 1);
    EXPECT_EQ(256, count());
    // The vectors are destroyed when the test body ends, which is before TearDown. Waiting for
    // TearDown would unload the plugin while the host's pool pointer leads to freed memory.
    plugin.reset();  // unload before the pool goes away
}

TEST_F(HandcuffsTest, ReusedSlotOrGameLoadEndsTheMark) {
    Load();
    void* ped = SkinnedPed(KnownSkeleton(), 50);
    setCuffed(ped, 1);
    hostsim::FreeEntity(ped);
    void* reborn = SkinnedPed(KnownSkeleton(), 51);
    // The address is the same as before, so the pointer can't tell the two peds apart; the changed
    // model, 51 instead of 50, has to.
    ASSERT_EQ(ped, reborn);  // same slot, other model
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(0, count());
    // The player and the new ped both ran the host update: the mark is dropped before it can pose
    // the newcomer.
    EXPECT_EQ(2, hostsim::Rec().Calls("SkeletonUpdate"));

    setCuffed(ped, 1);
    host::ped::Health(ped) = 0.0f;  // death keeps the mark
    // This update is needed for the plugin to see the ped dead. Without it, the health of 100 set
    // below would look like no change.
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(1, count());
    host::ped::Health(ped) = 100.0f;  // dead then alive: someone else in the slot
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(0, count());

    setCuffed(ped, 1);
    // While the host reports a starting game, an update drops the mark although ped, model and
    // health are unchanged.
    hostsim::WriteHost<std::uint8_t>(host::clock::kStartingGame, 1);
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(0, count());
}

TEST_F(HandcuffsTest, AttachedOrUnposablePedsKeepTheHostUpdate) {
    Load();
    void* attached = SkinnedPed(KnownSkeleton());
    setCuffed(attached, 1);
    // Attaching suspends the pose but keeps the mark: once the field is cleared below, the same
    // ped takes the cuffed path again without a new setCuffed call.
    host::Field<void*>(attached, host::pedlink::kAttachedTo) = hostsim::SpawnVehicle();
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(2, hostsim::Rec().Calls("SkeletonUpdate"));
    ExpectPose(kDefaultPose, attached);

    host::Field<void*>(attached, host::pedlink::kAttachedTo) = nullptr;
    // The usual size is 28 bytes, seven floats. With 36 the frames can't be read as rotation and
    // translation, so nothing may be written into them.
    hostsim::SetKeyFrameSize(attached, 36);  // out of shape: matrices rebuilt, no pose
    hostsim::RunSkeletonUpdates();
    // Two from the first round plus the player's: the cuffed ped didn't add one.
    EXPECT_EQ(3, hostsim::Rec().Calls("SkeletonUpdate"));
    EXPECT_EQ(1, hostsim::Rec().Calls("UpdateHierarchyMatrices"));
    // Rounded to two decimals, a posed wrist would read exactly -0.25, so any other value shows
    // that the frame was left alone.
    EXPECT_NE(-0.25f, std::round(hostsim::KeyFrameOf(attached, 24)[0] * 100) / 100);
    ExpectPose(kDefaultPose, attached);

    hostsim::SetKeyFrameSize(attached, 28);
    hostsim::SetSkinned(attached, false);  // not skinned: nothing at all this frame
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(4, hostsim::Rec().Calls("SkeletonUpdate"));
    // Still 1 from the round before, while the count above grew only by the player: the ped got
    // neither the host update nor a rebuild.
    EXPECT_EQ(1, hostsim::Rec().Calls("UpdateHierarchyMatrices"));
}

TEST_F(HandcuffsTest, ForeignJumpAtTheEntryIsChainedAndPutBack) {
    // Static because a member function of a local class can't use automatic variables. It is set
    // to 0 below since it keeps its value when the test is repeated in one process.
    static int foreignRuns = 0;
    struct Foreign {
        // Uses thiscall, as the host function at the entry does, so the chained call passes the
        // ped the same way.
        static void __attribute__((thiscall)) Update(void*) { ++foreignRuns; }
    };
    foreignRuns = 0;
    hostsim::PlaceJump(kEntry, reinterpret_cast<const void*>(&Foreign::Update));
    // Taken after the foreign jump is placed: unloading must bring back that jump and not the
    // host's original bytes.
    const auto before = hostsim::Snapshot(kEntry, kEntry + 16);
    Load();
    EXPECT_NE(reinterpret_cast<Addr>(&Foreign::Update), fk::RelativeTarget(kEntry));
    hostsim::RunSkeletonUpdates();
    EXPECT_EQ(1, foreignRuns);  // the player, through the chained jump
    plugin->Unload();
    EXPECT_EQ(before, hostsim::Snapshot(kEntry, kEntry + 16));
}

TEST_F(HandcuffsTest, HostileArgumentsChangeNothing) {
    Load();
    void* ped = SkinnedPed(KnownSkeleton());
    setCuffed(ped, 1);
    auto* base = static_cast<std::uint8_t*>(ped);
    // Small integers, an address that is no ped, a pointer four bytes into a real ped, a free slot
    // and an entity of another kind. Each must be refused both for marking and for releasing, and
    // the one real mark must survive.
    void* const hostile[] = {reinterpret_cast<void*>(1), reinterpret_cast<void*>(0xFFFF),
                             reinterpret_cast<void*>(0x7FFE0000), base + 4, hostsim::FreePedSlot(),
                             hostsim::SpawnVehicle()};
    for (void* p : hostile) setCuffed(p, 1);
    EXPECT_EQ(1, count());
    for (void* p : hostile) setCuffed(p, 0);
    setCuffed(nullptr, 1);
    EXPECT_EQ(1, count());
    float out[7];
    for (void* p : hostile) {
        getPose(p, out);
        EXPECT_EQ(kDefaultPose[0], out[0]);
    }
    // A null or unwritable buffer must leave the call without a write, even though the ped itself
    // is valid.
    getPose(ped, nullptr);
    getPose(ped, reinterpret_cast<float*>(16));
    getPose(nullptr, out);
    EXPECT_EQ(kDefaultPose[6], out[6]);
    EXPECT_EQ(1, count());
}

TEST_F(HandcuffsTest, WithoutTheVersionGateTheExportsKeepNothing) {
    // Set before Load, because the plugin decides at load time whether to hook. The exports still
    // resolve, but the entry keeps its bytes and no ped is recorded.
    hostsim::SetVersionWords(1, 2);
    const auto before = hostsim::Snapshot(kEntry, kEntry + 16);
    Load();
    EXPECT_EQ(before, hostsim::Snapshot(kEntry, kEntry + 16));
    void* ped = SkinnedPed(KnownSkeleton());
    setCuffed(ped, 1);
    EXPECT_EQ(0, count());
    float out[7];
    getPose(ped, out);
    EXPECT_EQ(kDefaultPose[3], out[3]);
    clearAll();
}

}  // namespace
