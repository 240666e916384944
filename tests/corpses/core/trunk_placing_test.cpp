// The trunk pass's decisions against the straightforward computation: over many frames of moving
// and resting vehicles, layout and visibility changes, bodies added, re-pointed and removed (also
// in the middle of a pass), trunks holding bodies of two vehicles and vehicles that do not read,
// every body gets bit for bit the pose, heading, visibility change and re-insert that computing
// everything afresh gives; and resting trunks do repeat their pass.
#include "corpses/core/trunk_placing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace mod_rored::core {
namespace {

constexpr int kTrunks = 6;
constexpr int kVehicles = 4;
constexpr int kFrames = 10000;

int g_bodies[400];

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool SameBits(const BodyFrame& a, const BodyFrame& b) {
    return SameBits(a.pos, b.pos) && SameBits(a.right, b.right) && SameBits(a.fwd, b.fwd) && SameBits(a.up, b.up);
}

// What a body's record remembers between frames, kept apart from the module's tables.
struct Remembered {
    bool shown = false;
    bool hasLastPos = false;
    Vec3 lastPos{};
};

struct Expected {
    BodyFrame pose;
    float heading;
    bool hide, show, relink;
};

// The straightforward trunk pass for one body: everything computed afresh.
Expected Afresh(Remembered& m, const HeldVehicle& held, int slot) {
    Expected e{};
    float relinkDistance = kShowRelinkDistance;
    if (slot == kNoSlot || !held.cargoVisible) {
        e.hide = true;
        m.shown = false;
        e.pose = ParkedPose(held.frame);
        relinkDistance = kParkRelinkDistance;
    } else {
        e.show = !m.shown;
        m.shown = true;
        LoadSpaceInput in = held.layout;
        in.slot = slot;
        e.pose = PoseInVehicle(held.frame, ComputeLoadSpot(in));
    }
    e.heading = std::atan2(-e.pose.fwd.x, e.pose.fwd.y);
    const Vec3 d = e.pose.pos - m.lastPos;
    e.relink = e.show || !m.hasLastPos || !(Dot(d, d) <= relinkDistance * relinkDistance);
    if (e.relink) {
        m.lastPos = e.pose.pos;
        m.hasLastPos = true;
    }
    return e;
}

LoadSpaceInput LayoutOf(int kind) {
    LoadSpaceInput in{};
    in.bounds = {-1.2f, -3.0f - 0.5f * static_cast<float>(kind), -1.0f, 1.2f, 3.0f, 1.6f + 0.2f * static_cast<float>(kind)};
    in.cargoClass = kind % 5;
    in.windowed = kind == 2;
    in.hasRearLight = kind != 3;
    in.rearLight = {0.8f, -2.9f, 0.1f};
    in.hasFrontSeat = kind % 2 == 1;
    in.frontSeatY = 0.5f;
    in.hasBootFrame = kind == 0;
    in.bootFrame = {0, -2.0f, 0.6f};
    return in;
}

BodyFrame FrameAt(float x, float y, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{x, y, 2}, {c, s, 0}, {-s, c, 0}, {0, 0, 1}};
}

TEST(TrunkPlacing, EveryFrameMatchesTheStraightforwardPass) {
    std::mt19937 rng(20261218);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    auto tables = std::make_unique<TrunkTables>();
    tables->Clear();

    HeldVehicle vehicles[kVehicles];
    bool readable[kVehicles];
    for (int v = 0; v < kVehicles; ++v) {
        vehicles[v] = HeldVehicle{&vehicles[v], LayoutOf(v), FrameAt(10.0f * static_cast<float>(v), 0, 0), v % 2 == 0};
    }
    std::map<int, Remembered> remembered;  // by actor id
    int nextActor = 1;
    int nextBody = 0;
    long bodiesChecked = 0, steadyPasses = 0;

    for (int frame = 0; frame < kFrames; ++frame) {
        // The world between frames.
        for (int v = 0; v < kVehicles; ++v) {
            HeldVehicle& h = vehicles[v];
            readable[v] = !chance(3);
            if (chance(12)) h.frame = FrameAt(h.frame.pos.x + 0.3f, h.frame.pos.y, 0.1f * static_cast<float>(rng() % 60));
            if (chance(2)) h.frame.pos.y += 120.0f;  // far: the next write re-inserts
            if (chance(2)) h.frame.fwd.x = -h.frame.fwd.x;  // a zero of the other sign counts too
            if (chance(4)) h.cargoVisible = !h.cargoVisible;
            if (chance(2)) h.layout = LayoutOf(static_cast<int>(rng() % 5));
            if (chance(2)) h.layout.bootFrame.y += 0.05f;  // the boot opens a little
        }
        // Script calls between frames.
        if (chance(15)) {
            const int trunkId = 1 + static_cast<int>(rng() % kTrunks);
            const int v = chance(90) ? trunkId % kVehicles : static_cast<int>(rng() % kVehicles);
            const auto added = tables->Add(trunkId, &vehicles[v], nextActor, &g_bodies[nextBody++ % 400], 1, nullptr,
                                           LayoutOfClass(static_cast<int>(rng() % 5)));
            if (added.appended) remembered[nextActor] = Remembered{};
            ++nextActor;
        }
        if (chance(5) && tables->activeCount > 0) {
            const int trunkId = tables->activeIds[rng() % tables->activeCount];
            Trunk& t = tables->trunks[trunkId];
            TrunkCorpse& r = t.records[rng() % t.count];
            const int v = static_cast<int>(rng() % kVehicles);
            const auto again = tables->Add(trunkId, &vehicles[v], r.actorId, r.corpse, 1, nullptr, {12, 8});
            ASSERT_FALSE(again.appended);
            remembered[t.records[again.recordIndex].actorId].hasLastPos = false;
        }
        if (chance(5) && tables->activeCount > 0) {
            const int trunkId = tables->activeIds[rng() % tables->activeCount];
            const int index = static_cast<int>(rng() % tables->trunks[trunkId].count);
            remembered.erase(tables->trunks[trunkId].records[index].actorId);
            tables->RemoveAt(trunkId, index);
        }

        // The pass, as the module runs it.
        for (int a = tables->activeCount - 1; a >= 0; --a) {
            const int trunkId = tables->activeIds[a];
            Trunk& t = tables->trunks[trunkId];
            if (t.steady.frameStamp != 0) ++steadyPasses;
            TrunkPlacing placing(*tables, t);
            for (int i = 0; i < t.count;) {
                TrunkCorpse& r = t.records[i];
                if (chance(1)) {  // the body left the ped pool
                    remembered.erase(r.actorId);
                    tables->RemoveAt(trunkId, i);
                    continue;
                }
                ++i;
                const int v = static_cast<int>(static_cast<const HeldVehicle*>(r.vehicle) - vehicles);
                if (!readable[v]) {
                    placing.Unsteady();
                    continue;
                }
                const BodyWrite w = placing.Plan(r, vehicles[v]);
                Remembered& m = remembered.at(r.actorId);
                const Expected e = Afresh(m, vehicles[v], r.slot);
                ASSERT_TRUE(SameBits(e.pose, w.at->pose)) << "frame " << frame << " actor " << r.actorId;
                ASSERT_TRUE(SameBits(e.heading, w.at->heading)) << "frame " << frame << " actor " << r.actorId;
                ASSERT_EQ(e.hide, w.hide) << "frame " << frame;
                ASSERT_EQ(e.show, w.show) << "frame " << frame;
                ASSERT_EQ(e.relink, w.relink) << "frame " << frame << " actor " << r.actorId;
                ASSERT_EQ(m.shown, r.shown != 0);
                ASSERT_EQ(m.hasLastPos, r.hasLastPos != 0);
                if (m.hasLastPos) ASSERT_TRUE(SameBits(m.lastPos, r.lastPos));
                ++bodiesChecked;
            }
            placing.Finish();
        }
    }
    std::printf("[placing] %ld bodies checked, %ld passes of trunks at rest\n", bodiesChecked, steadyPasses);
    EXPECT_GT(bodiesChecked, 50000);
    EXPECT_GT(steadyPasses, kFrames / 2);  // resting trunks repeated their pass
}

// A trunk at rest is repeated without a decision per body: a record or placement changed behind
// the module's back is what the next pass hands out, until anything the pass depends on changes.
TEST(TrunkPlacing, ARestingTrunkRepeatsItsPassUntilAnInputChanges) {
    auto tables = std::make_unique<TrunkTables>();
    tables->Clear();
    HeldVehicle van{nullptr, LayoutOf(2), FrameAt(5, 5, 0.3f), true};
    van.vehicle = &van;
    tables->Add(7, &van, 1, &g_bodies[0], 1, nullptr, LayoutOfClass(kCargoVan));
    Trunk& t = tables->trunks[7];
    auto pass = [&](HeldVehicle& held) {
        TrunkPlacing placing(*tables, t);
        const BodyWrite w = placing.Plan(t.records[0], held);
        placing.Finish();
        return w;
    };
    EXPECT_TRUE(pass(van).relink);  // first write re-inserts: not steady yet
    EXPECT_EQ(0u, t.steady.frameStamp);
    EXPECT_FALSE(pass(van).relink);  // nothing changed: steady from here on
    EXPECT_NE(0u, t.steady.frameStamp);
    t.hold.slots[0].placed.heading = 9.0f;
    EXPECT_EQ(9.0f, pass(van).at->heading);  // repeated as it was

    struct Change {
        const char* name;
        void (*apply)(HeldVehicle&, TrunkTables&);
    } changes[] = {
        {"frame", [](HeldVehicle& h, TrunkTables&) { h.frame.pos.x += 0.001f; }},
        {"layout", [](HeldVehicle& h, TrunkTables&) { h.layout.rearLight.z += 0.01f; }},
        {"visibility", [](HeldVehicle& h, TrunkTables&) { h.cargoVisible = !h.cargoVisible; }},
        {"records", [](HeldVehicle&, TrunkTables& tt) { tt.RebuildActive(); }},
    };
    for (const Change& c : changes) {
        while (pass(van).relink || t.steady.frameStamp == 0) {
        }
        t.records[0].lastPos.x += 1000.0f;  // a decision would re-insert the body
        EXPECT_FALSE(pass(van).relink) << c.name;
        c.apply(van, *tables);
        EXPECT_TRUE(pass(van).relink) << c.name;
    }
}

}  // namespace
}  // namespace mod_rored::core
