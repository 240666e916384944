// Burn slots: the automatic timeline, manual heat, eviction and the char colours.
#include "corpses/core/burn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace mod_rored::core {
namespace {

// Runs the burn tables without a game: the host interface is replaced by a recorder that logs each
// request with a time, and the tests compare that log with the expected timeline. The elements of
// this array serve only as distinct ped addresses, from which the recorder works out an index. A
// simulated step advances the clock, then calls FireBookkeeping, then Pass, and it is Pass that
// produces marks, sinking and hiding. TickHeat adds heat and reports a state but moves no time, so
// tests call it apart from the steps. Progress and the done marks are kept per actor, while slots
// hold the burns now running.
int g_peds[40];

// Records what the burn logic asks of the host, with the slot's time when asked.
class RecordingHost : public BurnHost {
public:
    // Only marks fill in size and intensity; the other events leave both at 0.
    struct Event {
        std::string what;
        float time;
        Vec3 at;
        float size;
        int intensity;
    };
    std::vector<Event> events;
    // A test clears an entry to make that ped vanish in the middle of a burn.
    bool valid[40];
    bool groundFound = true;
    float groundHeight = 9.0f;
    // The first fire gets index 7 and the second 8, so their removals are logged as "unfire7" and
    // "unfire8".
    int nextFire = 7;
    float clock = 0;  // set by the test before each pass

    RecordingHost() {
        for (bool& v : valid) v = true;
    }
    // Null and foreign pointers give -1, which IsPedValid turns into false before it touches the
    // array.
    static int Index(void* ped) {
        const auto p = static_cast<int*>(ped);
        return (p >= g_peds && p < g_peds + 40) ? static_cast<int>(p - g_peds) : -1;
    }
    bool IsPedValid(void* ped) override { return Index(ped) >= 0 && valid[Index(ped)]; }
    // The body's x is its ped index and its height is 10, one above the default ground of 9. It
    // succeeds even for a ped marked invalid, so validity is answered by IsPedValid alone.
    bool ReadFrame(void* ped, BodyFrame& out) override {
        out = {{static_cast<float>(Index(ped)), 20, 10}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        return true;
    }
    // The height is written even when the result is false, so the caller has to go by the result
    // and not by the number.
    bool QueryGround(Vec3 at, float& height) override {
        Add("ground", at);
        height = groundHeight;
        return groundFound;
    }
    void AttachCharHook(BurnSlot& slot) override {
        slot.hookedAtomic = slot.ped;
        Add("attach", {});
    }
    void DetachCharHook(BurnSlot&) override { Add("detach", {}); }
    int StartFire(Vec3 at) override {
        Add("fire", at);
        return nextFire++;
    }
    void RemoveFire(int index) override { Add("unfire" + std::to_string(index), {}); }
    void SmokePuff(Vec3 at) override { Add("smoke", at); }
    void ScorchMark(std::uint32_t, Vec3 at, float size, int intensity) override {
        // Pushed directly, because Add has no room for size and intensity.
        events.push_back({"mark", clock, at, size, intensity});
    }
    void SinkBody(const BurnSlot&, Vec3 at) override { Add("sink", at); }
    void HideBody(const BurnSlot&, Vec3 at) override { Add("hide", at); }

    // Names are compared whole, so counting "fire" does not pick up "unfire7".
    int Count(const std::string& what) const {
        int n = 0;
        for (const Event& e : events) n += e.what == what;
        return n;
    }
    // The pointer leads into the events vector and may dangle once another event is added, so use
    // it before running on.
    const Event* First(const std::string& what) const {
        for (const Event& e : events) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }

private:
    void Add(const std::string& what, Vec3 at) { events.push_back({what, clock, at, 0, 0}); }
};

// A milestone happens on the first frame whose time reaches it.
void ExpectFirstFrameAt(float milestone, float time) {
    EXPECT_GE(time, milestone);
    EXPECT_LT(time, milestone + 0.0625f);
}

class Burn : public ::testing::Test {
protected:
    void SetUp() override {
        t = std::make_unique<BurnTables>();
        t->InitAtLoad();
    }
    // Full steps of 1/16 s (exact in binary) until `seconds`.
    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of steps: 1.375 s gives 22.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            // Advanced before the pass, so events carry the time at the end of their step.
            host.clock += kStep;
            t->FireBookkeeping(kStep);
            t->Pass(kStep, host);
        }
    }
    static constexpr float kStep = 0.0625f;
    std::unique_ptr<BurnTables> t;
    RecordingHost host;
};

TEST_F(Burn, AutomaticTimelineMilestones) {
    // The ground is 9.0, so the fire is expected 0.03 and the smoke 0.08 above it. The two
    // repeated starts below also return 1, but add neither a slot nor a fire.
    ASSERT_EQ(1, t->StartAutomatic(&g_peds[3], 12, host));
    EXPECT_EQ(1, t->StartAutomatic(&g_peds[3], 0, host));   // same ped
    EXPECT_EQ(1, t->StartAutomatic(&g_peds[4], 12, host));  // same actor
    EXPECT_EQ(1, host.Count("fire"));
    EXPECT_NEAR(9.03f, host.First("fire")->at.z, 1e-5f);
    EXPECT_NEAR(9.08f, host.First("smoke")->at.z, 1e-5f);
    EXPECT_EQ(0x51A00001u, t->slots[0].shadowId);
    EXPECT_EQ(1, t->activeCount);

    RunFor(6.0f);
    // Marks at 0.5 s (small, 150) and 2.2 s (large, 240), same shadow id.
    std::vector<const RecordingHost::Event*> marks;
    for (const auto& e : host.events) {
        if (e.what == "mark") marks.push_back(&e);
    }
    ASSERT_EQ(2u, marks.size());
    ExpectFirstFrameAt(0.5f, marks[0]->time);
    EXPECT_EQ(0.9f, marks[0]->size);
    EXPECT_EQ(150, marks[0]->intensity);
    ExpectFirstFrameAt(2.2f, marks[1]->time);
    EXPECT_EQ(1.3f, marks[1]->size);
    EXPECT_EQ(240, marks[1]->intensity);
    // Sinking from 3.2 s to 4.8 s by up to 0.58 m, then hidden 25 m below the ground.
    const auto* sink = host.First("sink");
    ASSERT_NE(nullptr, sink);
    ExpectFirstFrameAt(3.2f, sink->time);
    // Starts at the body's own height, so it drops only if a sink event lies below that.
    float deepest = 10;
    for (const auto& e : host.events) {
        if (e.what == "sink") deepest = std::fmin(deepest, e.at.z);
    }
    // The lowest point must lie between 9.42 and 9.5: close to the full depth, but never past it.
    EXPECT_GT(deepest, 10.0f - 0.58f - 1e-4f);
    EXPECT_LT(deepest, 10.0f - 0.5f);
    const auto* hide = host.First("hide");
    ASSERT_NE(nullptr, hide);
    ExpectFirstFrameAt(4.8f, hide->time);
    EXPECT_NEAR(9.0f - 25.0f, hide->at.z, 1e-4f);
    // The burn is remembered under actor 12, not under the slot, which is freed a second later.
    EXPECT_TRUE(t->done[12]);
    // Fire out and slot free at 5.8 s.
    const auto* unfire = host.First("unfire7");
    ASSERT_NE(nullptr, unfire);
    ExpectFirstFrameAt(5.8f, unfire->time);
    EXPECT_FALSE(t->slots[0].active);
    EXPECT_EQ(0, t->activeCount);
    // A char hook left attached after the burn would show up here as a missing detach.
    EXPECT_EQ(host.Count("attach"), host.Count("detach"));
}

TEST_F(Burn, AutomaticBurnPlaysOnWithoutItsPed) {
    ASSERT_EQ(1, t->StartAutomatic(&g_peds[1], 0, host));
    // The slot's own time goes on, so marks and fire removal still come, while sinking and hiding
    // need a body and are left out.
    host.valid[1] = false;
    RunFor(6.0f);
    EXPECT_EQ(2, host.Count("mark"));
    EXPECT_EQ(0, host.Count("sink"));
    EXPECT_EQ(0, host.Count("hide"));
    EXPECT_EQ(1, host.Count("unfire7"));
    EXPECT_FALSE(t->slots[0].active);
}

TEST_F(Burn, GroundFallbacks) {
    // For a body at z = 10 the fallback is 10 - 0.85 = 9.15. It replaces a failed query, NaN, and
    // heights too far away: 8.3 is too low and 10.4 too high, while 9.0 and 10.35 are accepted.
    struct Case {
        bool found;
        float height;
        float ground;
    } cases[] = {{true, 9.0f, 9.0f}, {false, 9.0f, 9.15f}, {true, 8.3f, 9.15f},
                 {true, 10.4f, 9.15f}, {true, NAN, 9.15f}, {true, 10.35f, 10.35f}};
    for (const Case& c : cases) EXPECT_NEAR(c.ground, GroundZFromQuery(c.found, c.height, 10.0f), 1e-5f);
}

TEST_F(Burn, FullTableRefusesAutomaticBurns) {
    // All burns here use actor 0, yet each gets its own slot: 0 stands for no actor and is not
    // matched as a duplicate.
    for (int i = 0; i < kBurnSlotCount; ++i) ASSERT_EQ(1, t->StartAutomatic(&g_peds[i], 0, host));
    EXPECT_EQ(0, t->StartAutomatic(&g_peds[33], 0, host));
    EXPECT_EQ(0, t->StartAutomatic(nullptr, 0, host));
    // A manual burn finds no manual slot to evict.
    EXPECT_EQ(0, t->TickHeat(&g_peds[34], 5, 1, 0.06f, host));
    EXPECT_EQ(32, t->activeCount);
    for (const BurnSlot& s : t->slots) EXPECT_NE(&g_peds[34], s.ped);
}

TEST_F(Burn, SteadyHeatBecomesFullOnceThenCollapsesThenBurnedAway) {
    std::vector<int> results;
    // No pass runs during these calls, so slot time stands still and only the heat counts. Each
    // call adds 0.015, and 1 / 0.015 = 66.7 makes call 67, index 66, the full one.
    for (int i = 0; i < 100; ++i) results.push_back(t->TickHeat(&g_peds[2], 9, 1, 0.06f, host));
    // 0.25 × 0.06 per call: full on call 67.
    EXPECT_EQ(1, std::count(results.begin(), results.end(), 1));
    EXPECT_EQ(1, results[66]);
    EXPECT_EQ(0, results[65]);
    EXPECT_EQ(2, results[67]);
    EXPECT_EQ(1, t->activeCount);
    EXPECT_TRUE(t->slots[0].manual);
    EXPECT_EQ(0, host.Count("fire"));  // manual burns light no host fire
    // Marks followed the progress: small then large.
    EXPECT_EQ(0, host.Count("mark"));  // only the pass stamps marks
    RunFor(0.0625f);
    ASSERT_EQ(3, host.Count("mark"));  // small, large, and the large again at the collapse start
    // Together with the step above this is 1.5625 s, past the end of the collapse, which hides the
    // body and frees the slot.
    RunFor(1.5f);
    EXPECT_EQ(1, host.Count("hide"));
    EXPECT_FALSE(t->slots[0].active);
    EXPECT_EQ(3, t->TickHeat(&g_peds[2], 9, 1, 0.06f, host));
    // Mode 0 adds no heat, yet it reports the finished state as well.
    EXPECT_EQ(3, t->TickHeat(&g_peds[2], 9, 0, 0.06f, host));
}

TEST_F(Burn, ManualCollapseTimeline) {
    // Full progress is set by hand, so the new slot starts at the collapse with its char level
    // already at 0.88.
    t->progress[4] = 1.0f;
    t->EnsureManualSlot(&g_peds[4], 4, host);
    ASSERT_TRUE(t->slots[0].active);
    EXPECT_NEAR(0.88f, t->slots[0].charLevel, 1e-6f);
    RunFor(1.375f);
    EXPECT_TRUE(t->slots[0].active);
    // One sink per step, 22 in all, so sinking begins with the first step. Step 23, at 1.4375 s,
    // ends the collapse.
    EXPECT_EQ(22, host.Count("sink"));
    EXPECT_EQ(2, t->TickHeat(&g_peds[4], 4, 0, 0.06f, host));
    RunFor(0.0625f);
    EXPECT_FALSE(t->slots[0].active);
    EXPECT_TRUE(t->done[4]);
    EXPECT_EQ(3, t->TickHeat(&g_peds[4], 4, 0, 0.06f, host));
}

TEST_F(Burn, FireWavesCapAtHalfUntilAPause) {
    for (int i = 0; i < 200; ++i) {
        // Mode 2 adds 0.06 / 3.2 = 0.01875 a call, so the cap of 0.5 is reached on call 27 and the
        // remaining calls change nothing.
        t->TickHeat(&g_peds[6], 6, 2, 0.06f, host);
        t->FireBookkeeping(0.05f);
    }
    EXPECT_NEAR(0.5f, t->progress[6], 1e-6f);
    // A pause of 0.4 s is not enough.
    for (int i = 0; i < 8; ++i) t->FireBookkeeping(0.05f);
    t->TickHeat(&g_peds[6], 6, 2, 0.06f, host);
    EXPECT_NEAR(0.5f, t->progress[6], 1e-6f);
    // Half a second without heat lifts the cap, and the next call adds its 0.01875 again.
    for (int i = 0; i < 10; ++i) t->FireBookkeeping(0.05f);
    t->TickHeat(&g_peds[6], 6, 2, 0.06f, host);
    EXPECT_NEAR(0.5f + 0.06f / 3.2f, t->progress[6], 1e-5f);
    int full = 0;
    // The new wave may pass 0.5 and fill up: the missing 0.48125 takes 26 calls, and just one of
    // the 100 returns 1.
    for (int i = 0; i < 100; ++i) full += t->TickHeat(&g_peds[6], 6, 2, 0.06f, host) == 1;
    EXPECT_EQ(1, full);
    EXPECT_EQ(1.0f, t->progress[6]);
}

TEST_F(Burn, KeepAliveAndOutOfRangeActors) {
    // Mode 0 only keeps an existing burn going; without one it returns 0 and takes no slot.
    EXPECT_EQ(0, t->TickHeat(&g_peds[1], 3, 0, 0.06f, host));
    EXPECT_EQ(0, t->activeCount);
    // Ids 0, 201 and -1 are refused in every mode tried, before a slot is taken.
    for (int id : {0, 201, -1}) {
        for (int mode : {0, 1, 2, 7}) EXPECT_EQ(0, t->TickHeat(&g_peds[1], id, mode, 0.06f, host));
    }
    EXPECT_EQ(0, t->activeCount);
    EXPECT_EQ(0, t->TickHeat(nullptr, 3, 1, 0.06f, host));
    EXPECT_EQ(0, t->TickHeat(&g_peds[1], 3, 7, 0.06f, host));
    EXPECT_EQ(0, t->activeCount);
}

TEST_F(Burn, ThirtyThirdManualBurnEvictsTheLeastHeated) {
    for (int i = 0; i < kBurnSlotCount; ++i) {
        // Progress is indexed by actor and slot i holds actor i + 1, so values rise from 0.30 in
        // slot 0 to 0.61 in slot 31.
        t->progress[i + 1] = 0.3f + 0.01f * static_cast<float>(i);
        t->EnsureManualSlot(&g_peds[i], i + 1, host);
    }
    t->progress[8] = 0.1f;  // slot 7
    t->progress[9] = 1.0f;  // full progress never evicted
    // The newcomer takes slot 7, whose actor 8 has the lowest progress at 0.1. The active count
    // stays at 32, since one burn replaces another.
    EXPECT_EQ(0, t->TickHeat(&g_peds[35], 40, 1, 0.06f, host));
    EXPECT_EQ(&g_peds[35], t->slots[7].ped);
    EXPECT_EQ(40, t->slots[7].actorId);
    EXPECT_EQ(32, t->activeCount);
}

TEST_F(Burn, ResetRemovesFiresAndHooksButKeepsShadowSequence) {
    t->StartAutomatic(&g_peds[1], 1, host);
    t->StartAutomatic(&g_peds[2], 2, host);
    // Actor 3 has progress but no slot, so this shows that clearing covers the actor table too.
    t->progress[3] = 0.5f;
    t->ClearAll(host);
    EXPECT_EQ(1, host.Count("unfire7"));
    EXPECT_EQ(1, host.Count("unfire8"));
    EXPECT_EQ(2, host.Count("detach"));
    EXPECT_EQ(0, t->activeCount);
    EXPECT_EQ(0.0f, t->progress[3]);
    EXPECT_EQ(-1, t->slots[31].fireId);
    t->StartAutomatic(&g_peds[1], 1, host);
    // The two burns before the reset used numbers 1 and 2. The third gets 3 although it sits in
    // slot 0 again, so no earlier id is handed out twice.
    EXPECT_EQ(0x51A00003u, t->slots[0].shadowId);
}

TEST_F(Burn, HeatStepAndCharColour) {
    // The step is 0.02 × host step, capped at 0.06: 4 gives 0.08 and is cut. At 5 the host step
    // itself is refused and 0.016 is used, as it is for 0.01, negative and non-finite values.
    struct Case {
        float hostStep, h;
    } cases[] = {{1.0f, 0.02f}, {2.0f, 0.04f}, {4.0f, 0.06f}, {0.01f, 0.016f}, {5.0f, 0.016f},
                 {-1.0f, 0.016f}, {NAN, 0.016f}, {INFINITY, 0.016f}};
    for (const Case& c : cases) EXPECT_NEAR(c.h, HeatStepFromHostStep(c.hostStep), 1e-6f) << c.hostStep;

    std::uint8_t rgba[4] = {200, 100, 50, 77};
    // Half char halves red to 100, but green and blue fall a little further (46 instead of 50, 22
    // instead of 25). Alpha is left alone.
    CharMaterialColor(rgba, 0.5f);
    EXPECT_EQ(100, rgba[0]);
    EXPECT_EQ(46, rgba[1]);
    EXPECT_EQ(22, rgba[2]);
    EXPECT_EQ(77, rgba[3]);
    std::uint8_t dark[4] = {255, 255, 255, 255};
    CharMaterialColor(dark, 0.88f);
    // 255 × 0.12 = 30.6 is cut to 30, not rounded to 31.
    EXPECT_EQ(30, dark[0]);  // k = 0.12
}

}  // namespace
}  // namespace mod_rored::core
