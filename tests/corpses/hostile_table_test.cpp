// One table over every Rored export: each pointer a broken script may pass (null, small integers,
// released, no-access, read-only and unterminated memory, the top of user space, the kernel half)
// in every pointer position, and huge or negative numbers in every index and id position. Each
// call answers its "nothing" and leaves the stored body, its trunk and the hostile memory alone.
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "corpses_fixture.h"
#include "hostsim/hostile_args.h"

namespace corpses_test {
namespace {

// As trunk ids, 0 and 201 sit just outside the accepted 1 to 200. The two extremes catch index
// arithmetic or negation that overflows.
constexpr int kHostileNumbers[] = {INT_MIN, -1, 0, 201, 1000000, INT_MAX};
// The closing tilde pins the length: a label that kept a 32nd character would have an A in its
// place and not match.
constexpr char kThirtyOneAs[] = "1. AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA~";

class HostileTable : public CorpseTest {};

TEST_F(HostileTable, EveryExportWithHostileArguments) {
    const hostsim::HostileArgs args;
    void* car = hostsim::SpawnVehicle(410, {0, 0, 0});
    void* body = hostsim::SpawnPed(8, {3, 0, 0}, 0.0f);
    void* ped = hostsim::SpawnPed(7, {1, 1, 0});
    // This record is the witness: trunk 7, actor 3, slot 0. Its count, owner and name are checked
    // again after each row, so rows that add bodies use other trunks.
    ASSERT_EQ(0, rored.addTrunkCorpse(7, car, 3, body, 12, "Kept"));
    char text[128];

    // p: a hostile pointer; n: a hostile number. Each row returns what the export answered.
    struct Row {
        // A row gets both a pointer and a number and may ignore one of them. Exports without a
        // result use the comma operator to answer 0, so such a row passes once the call returns.
        const char* name;
        std::function<int(void* p, int n)> call;
        int nothing;
    };
    auto& r = rored;
    // The lambdas capture by reference, so the rows must not outlive the entities and the text
    // buffer above. In the AddTrunkCorpse rows that expect -1, the other arguments are usable,
    // which leaves the hostile one as the reason for the refusal.
    const Row rows[] = {
        {"SetCarrySync carrier", [&](void* p, int) { return r.setCarrySync(p, body), 0; }, 0},
        {"SetCarrySync corpse", [&](void* p, int) { return r.setCarrySync(ped, p), 0; }, 0},
        {"LockCarryControls", [&](void*, int n) { return r.lockCarryControls(n), r.lockCarryControls(0), 0; }, 0},
        {"GoalState op", [&](void*, int n) { return n == 1 ? 0 : r.goalState(n, 0); }, 0},
        {"GoalState actor", [&](void*, int n) { return r.goalState(1, n) + r.goalState(0, n); }, 0},
        {"TickPhysics", [&](void*, int n) { return r.tickPhysics(n), 0; }, 0},
        {"IsOpenBed", [&](void* p, int) { return r.isOpenBed(p); }, 0},
        {"GetCarCapacity", [&](void* p, int) { return r.getCarCapacity(p); }, 0},
        {"GetRearPoint vehicle", [&](void* p, int) {
             // The sevens show whether the export wrote to the output. A changed x adds 100, so
             // the row fails even when the export itself returned 0.
             host::RwV3d out{7, 7, 7};
             return r.getRearPoint(p, &out) + (out.x == 7.0f ? 0 : 100);
         }, 0},
        {"GetRearPoint out", [&](void* p, int) { return r.getRearPoint(car, static_cast<host::RwV3d*>(p)); }, 0},
        {"GetTrunkCount", [&](void*, int n) { return r.getTrunkCount(n); }, 0},
        {"AddTrunkCorpse trunk", [&](void*, int n) { return r.addTrunkCorpse(n, car, 5, ped, 1, nullptr); }, -1},
        {"AddTrunkCorpse actor", [&](void*, int n) { return n > 0 ? -1 : r.addTrunkCorpse(8, car, n, ped, 1, nullptr); },
         -1},
        {"AddTrunkCorpse vehicle", [&](void* p, int) { return r.addTrunkCorpse(8, p, 5, ped, 1, nullptr); }, -1},
        {"AddTrunkCorpse corpse", [&](void* p, int) { return r.addTrunkCorpse(8, car, 5, p, 1, nullptr); }, -1},
        {"AddTrunkCorpse name", [&](void* p, int) {
             // A bad name must not cost the body its place. Each call stores a new ped as actor 6
             // in trunk 9 and expects slot 0 and a usable label, either the skin and actor number
             // or the first 31 characters.
             void* stored = hostsim::SpawnPed(8, {4, 0, 0}, 0.0f);
             const int slot = r.addTrunkCorpse(9, car, 6, stored, 44, static_cast<const char*>(p));
             char label[128];
             r.formatTrunkInventory(9, car, label, sizeof label);
             // The record goes before its ped is freed, so the table does not keep a pointer to a
             // released entity. It also empties trunk 9, so the next hostile pointer can expect
             // slot 0 again.
             r.removeTrunkCorpse(9, 6);
             hostsim::FreeEntity(stored);
             // Readable memory without a terminator gives its first 31 characters (the read-only page).
             const bool named = std::strstr(label, "1. Skin 44 (#6)~") || std::strstr(label, kThirtyOneAs);
             return slot == 0 && named ? 0 : 1;
         }, 0},
        {"RemoveTrunkCorpse trunk", [&](void*, int n) { return r.removeTrunkCorpse(n, 3), 0; }, 0},
        {"RemoveTrunkCorpse actor", [&](void*, int n) { return r.removeTrunkCorpse(7, n), 0; }, 0},
        {"GetActorTrunkVeh", [&](void*, int n) { return r.getActorTrunkVeh(n); }, 0},
        {"GetTrunkLastActor", [&](void*, int n) { return r.getTrunkLastActor(n); }, 0},
        {"GetTrunkActorAt trunk", [&](void*, int n) { return r.getTrunkActorAt(n, 0); }, 0},
        {"GetTrunkActorAt index", [&](void*, int n) { return r.getTrunkActorAt(7, n) == 3 ? 0 : 1; }, 0},
        {"RenameTrunkCorpse", [&](void*, int n) { return r.renameTrunkCorpse(7, n), r.renameTrunkCorpse(n, 0), 0; }, 0},
        {"FormatTrunkInventory buffer", [&](void* p, int) { return r.formatTrunkInventory(7, car, static_cast<char*>(p), 64); },
         0},
        {"FormatTrunkInventoryEx buffer",
         [&](void* p, int) { return r.formatTrunkInventoryEx(7, car, 0, static_cast<char*>(p), 128); }, 0},
        {"FormatTrunkInventoryEx trunk", [&](void*, int n) { return r.formatTrunkInventoryEx(n, car, 0, text, sizeof text); },
         0},
        {"FormatTrunkInventoryEx size", [&](void*, int n) {
             // Only sizes below 32 are passed on, here INT_MIN, -1 and 0. The larger numbers would
             // claim more room than the 128 bytes of text really have.
             return n < 32 ? r.formatTrunkInventoryEx(7, car, 0, text, n) : 0;
         }, 0},
        {"FormatTrunkInventoryEx vehicle", [&](void* p, int) {
             // The inventory is found by trunk id, so a hostile vehicle does not hide the stored
             // body. Only the capacity is lost: the heading reads one body out of 0. The 14
             // compared characters are exactly that heading.
             const int count = r.formatTrunkInventoryEx(7, p, 0, text, sizeof text);
             return count == 1 && std::strncmp(text, "~y~TRUNK (1/0)", 14) == 0 ? 0 : 1;
         }, 0},
        {"FormatTrunkInventoryEx selection", [&](void*, int n) {
             // The selection does not change the result: for each hostile number the call still
             // reports the one stored body.
             return r.formatTrunkInventoryEx(7, car, n, text, sizeof text) == 1 ? 0 : 1;
         }, 0},
        {"LaunchThrow corpse", [&](void* p, int) { return r.launchThrow(1, p, ped), 0; }, 0},
        {"LaunchThrow thrower", [&](void* p, int) { return r.launchThrow(1, ped, p), 0; }, 0},
        {"LaunchThrow id", [&](void*, int n) { return n > 0 ? 0 : (r.launchThrow(n, ped, ped), 0); }, 0},
        {"PollThrowLanded", [&](void* p, int) { return r.pollThrowLanded(static_cast<int*>(p)); }, 0},
        {"IsEntityInWater", [&](void* p, int) { return r.isEntityInWater(p); }, 0},
        {"CanPlayerReach player", [&](void* p, int n) { return r.canPlayerReach(p, ped, n); }, 0},
        {"CanPlayerReach target", [&](void* p, int n) { return r.canPlayerReach(ped, p, n); }, 0},
        {"CanGuardSeeCorpse guard", [&](void* p, int n) { return r.canGuardSeeCorpse(p, body, n); }, 0},
        {"CanGuardSeeCorpse corpse", [&](void* p, int n) { return r.canGuardSeeCorpse(ped, p, n); }, 0},
        {"UpdateSuspicion", [&](void*, int n) { return r.updateSuspicion(0, n, n); }, 0},
        {"StartBurn", [&](void* p, int n) { return r.startBurn(p, n); }, 0},
        {"TickBurnHeat ped", [&](void* p, int n) { return r.tickBurnHeat(p, 5, n) + r.tickBurnHeat(p, n, 1); }, 0},
        {"TickBurnHeat actor", [&](void*, int n) { return r.tickBurnHeat(ped, n, 1); }, 0},
    };
    // Each row meets each pointer with each number, so a row that ignores the number repeats its
    // call six times per pointer. Calls must therefore leave nothing behind that changes the
    // answer of the next one.
    for (const Row& row : rows) {
        for (const hostsim::HostilePointer& p : args.Buffers()) {
            for (int n : kHostileNumbers) {
                EXPECT_EQ(row.nothing, row.call(p.pointer, n)) << row.name << " with " << p.name << ", " << n;
            }
        }
        // The stored body, its trunk and its name are what they were.
        ASSERT_EQ(1, rored.getTrunkCount(7)) << row.name;
        ASSERT_EQ(7, rored.getActorTrunkVeh(3)) << row.name;
        ASSERT_EQ(1, rored.formatTrunkInventory(7, car, text, sizeof text)) << row.name;
        ASSERT_NE(nullptr, std::strstr(text, "1. Kept")) << row.name;
    }
    // Some exports only record work for a later frame. Two frames give the module the chance to
    // act on whatever the calls left behind before the last checks.
    Frames(2);
    EXPECT_EQ(1, rored.getTrunkCount(7));
    // Read after the frames, so that a late write to the start of the page shows as well as one
    // made during a call.
    EXPECT_EQ(0x5A, static_cast<unsigned char>(args.WritablePage()[0]));
}

}  // namespace
}  // namespace corpses_test
