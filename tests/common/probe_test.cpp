// Pool-slot, pointer, float and memory-region probes.
#include <windows.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "common/host/pools.h"
#include "common/probes.h"
#include "hostsim/fixture.h"
#include "hostsim/hostile_args.h"

namespace {

// Checks the probes that decide whether an address, float, string or pool object can be used
// before anything relies on it. The pool tests build a small pool in ordinary vectors, or spawn
// simulated entities, and spoil one property at a time. The memory and string tests lay out pages
// with different protections side by side, so an offset selects the kind of memory. Limits are
// tested on both sides where they matter, as with model 19999 against 20000.
constexpr std::uint32_t kSlot = 64;
constexpr int kSlots = 8;

// `pool` holds raw pointers into the two vectors, so they must be declared before it and must not
// be resized. A copy of the fixture would still point into the source's vectors.
struct PoolFixture {
    std::vector<std::uint8_t> objects = std::vector<std::uint8_t>(kSlot * kSlots);
    // Each slot starts out free, with the top bit of its flag byte set; `Live` clears the byte.
    std::vector<std::uint8_t> flags = std::vector<std::uint8_t>(kSlots, 0x80);
    host::pools::Pool pool{objects.data(), flags.data(), kSlots};
    // The probes take the address of a pool pointer, so a test can spoil either level of
    // indirection.
    host::pools::Pool* poolPtr = &pool;

    // Makes a slot pass both probes unless the arguments say otherwise: it clears the flag and
    // writes the two fields that the entity probe checks. Slot 3 starts at byte 3 * 64 = 192.
    std::uint8_t* Live(int index, std::uint32_t methodTable = 0x500000, std::int16_t model = 100) {
        flags[index] = 0;
        std::uint8_t* o = objects.data() + index * kSlot;
        std::memcpy(o, &methodTable, 4);
        std::memcpy(o + 0x22, &model, 2);
        return o;
    }
};

// Each failing case starts from a live slot and spoils one thing, so a refusal can be traced to
// that one check.
TEST(PoolProbe, CaseTable) {
    struct Case {
        const char* name;
        // The references let a case change the fixture, the object asked about or the outer pool
        // pointer.
        void (*arrange)(PoolFixture&, const void*& object, host::pools::Pool* const*& poolPtr);
        // The entity probe also checks the method table and model; the slot probe looks only at
        // the pool. A bad method table therefore gives false here and true for `liveSlot`.
        bool liveEntity;
        bool liveSlot;
    };
    // The object stays otherwise valid in the edge cases. Offset 3 * 64 + 4 = 196 is no multiple
    // of 64; slot 7 has a clear flag but lies outside a size of 7; the address 64 bytes before the
    // array is aligned and wrong only by its sign. Size 65537 is refused although slot 1 would be
    // in range.
    const Case cases[] = {
        {"live slot", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(3); }, true, true},
        {"free flag", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(3); f.flags[3] = 0x82; }, false, false},
        {"misaligned offset", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(3) + 4; }, false, false},
        {"index past size", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { f.Live(7); o = f.objects.data() + 7 * kSlot; f.pool.size = 7; }, false, false},
        {"before objects", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { f.Live(0); o = f.objects.data() - kSlot; }, false, false},
        {"bad method table", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(2, 0x3FFFFF); }, false, true},
        {"model above 19999", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(2, 0x500000, 20000); }, false, true},
        {"model 19999", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(2, 0x500000, 19999); }, true, true},
        {"object below 0x10000", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { f.Live(0); o = reinterpret_cast<void*>(0xFFFF); }, false, false},
        {"pool pointer below 0x10000", [](PoolFixture& f, const void*& o, host::pools::Pool* const*& p) { o = f.Live(1); p = reinterpret_cast<host::pools::Pool* const*>(0x8000); }, false, false},
        {"pool below 0x10000", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(1); f.poolPtr = reinterpret_cast<host::pools::Pool*>(0x1000); }, false, false},
        {"objects below 0x10000", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(1); f.pool.objects = reinterpret_cast<std::uint8_t*>(0x100); }, false, false},
        {"flags below 0x10000", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(1); f.pool.flags = reinterpret_cast<std::uint8_t*>(0x100); }, false, false},
        {"size 0", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(1); f.pool.size = 0; }, false, false},
        {"size above limit", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(1); f.pool.size = 65537; }, false, false},
        {"size negative", [](PoolFixture& f, const void*& o, host::pools::Pool* const*&) { o = f.Live(1); f.pool.size = -1; }, false, false},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case keeps a changed size or pointer out of the next one.
        PoolFixture f;
        const void* object = nullptr;
        host::pools::Pool* const* poolPtr = &f.poolPtr;
        c.arrange(f, object, poolPtr);
        EXPECT_EQ(c.liveEntity, host::pools::IsLiveEntity(poolPtr, object, kSlot)) << c.name;
        EXPECT_EQ(c.liveSlot, host::pools::IsLiveSlot(poolPtr, object, kSlot)) << c.name;
    }
}

// The optional last argument lowers the accepted pool size: 10001 fails with a cap of 10000 but
// passes without one. The vectors still hold 8 slots, so the object must stay within those.
TEST(PoolProbe, CappedPoolSize) {
    PoolFixture f;
    const void* o = f.Live(1);
    f.pool.size = 8;
    EXPECT_TRUE(host::pools::IsLiveEntity(&f.poolPtr, o, kSlot, 10000));
    f.pool.size = 10001;
    EXPECT_FALSE(host::pools::IsLiveEntity(&f.poolPtr, o, kSlot, 10000));
    EXPECT_TRUE(host::pools::IsLiveEntity(&f.poolPtr, o, kSlot));
}

class HostPoolProbe : public hostsim::HostTest {};

TEST_F(HostPoolProbe, SimulatedPedsAndVehicles) {
    void* ped = hostsim::SpawnPed();
    void* car = hostsim::SpawnVehicle();
    EXPECT_TRUE(host::pools::IsLivePed(ped));
    // A live vehicle is no live ped: the answer depends on which pool holds the object.
    EXPECT_FALSE(host::pools::IsLivePed(car));
    EXPECT_TRUE(host::pools::IsLiveVehicle(car));
    hostsim::FreeEntity(ped);
    EXPECT_FALSE(host::pools::IsLivePed(ped));
}

// The accepted range runs from 0x10000 to 0x7FFEFFFF, both included. It leaves out the lowest 64
// KB, where null pointers with small offsets fall.
TEST(PointerProbe, PlausibleRange) {
    EXPECT_FALSE(fk::IsPlausiblePtr(std::uintptr_t{0}));
    EXPECT_FALSE(fk::IsPlausiblePtr(std::uintptr_t{0xFFFF}));
    EXPECT_TRUE(fk::IsPlausiblePtr(std::uintptr_t{0x10000}));
    EXPECT_TRUE(fk::IsPlausiblePtr(std::uintptr_t{0x7FFEFFFF}));
    EXPECT_FALSE(fk::IsPlausiblePtr(std::uintptr_t{0x7FFF0000}));
    EXPECT_FALSE(fk::IsPlausiblePtr(std::uintptr_t{0xFFFFFFFF}));
}

TEST(FloatProbe, FiniteOnly) {
    EXPECT_TRUE(fk::IsFiniteHostFloat(0.0f));
    EXPECT_TRUE(fk::IsFiniteHostFloat(-FLT_MAX));
    EXPECT_TRUE(fk::IsFiniteHostFloat(FLT_MAX));
    EXPECT_FALSE(fk::IsFiniteHostFloat(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(fk::IsFiniteHostFloat(-std::numeric_limits<float>::infinity()));
    // NaN compares false with everything, so a check that only rejects values beyond a limit would
    // let it through.
    EXPECT_FALSE(fk::IsFiniteHostFloat(std::numeric_limits<float>::quiet_NaN()));
}

class MemoryProbe : public ::testing::Test {
protected:
    static constexpr std::uint32_t kPage = 4096;
    void SetUp() override {
        // One reservation keeps the four pages adjacent and lets a single release free them all.
        base_ = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 4 * kPage, MEM_RESERVE, PAGE_NOACCESS));
        ASSERT_NE(nullptr, base_);
        DWORD old;
        VirtualAlloc(base_, kPage, MEM_COMMIT, PAGE_READWRITE);                        // page 0
        VirtualAlloc(base_ + kPage, kPage, MEM_COMMIT, PAGE_READONLY);                 // page 1
        VirtualAlloc(base_ + 2 * kPage, kPage, MEM_COMMIT, PAGE_READWRITE);            // page 2
        // The first access to a guard page raises an exception and clears the guard. The probes
        // must therefore judge by the protection and not by touching the page, which the table
        // asks about three times.
        VirtualProtect(base_ + 2 * kPage, kPage, PAGE_READWRITE | PAGE_GUARD, &old);   // guarded
        // page 3: reserved only
    }
    // MEM_RELEASE requires size 0 and the base address of the reservation.
    void TearDown() override { VirtualFree(base_, 0, MEM_RELEASE); }
    std::uint8_t* base_ = nullptr;
};

TEST_F(MemoryProbe, CaseTable) {
    struct Case { const char* name; std::size_t offset; std::uint32_t size; bool read; bool write; };
    // The crossing case takes 8 bytes from page 0 and 8 from page 1. Both pages are readable, yet
    // the probe refuses a range that spans two regions. Size 0 counts as readable but not as
    // writable.
    const Case cases[] = {
        {"committed read-write", 0, 16, true, true},
        {"whole committed page", 0, kPage, true, true},
        {"crosses region end", kPage - 8, 16, false, false},
        {"read-only", kPage + 4, 16, true, false},
        {"guard page", 2 * kPage, 4, false, false},
        {"reserved only", 3 * kPage, 4, false, false},
        {"write size 0", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read, fk::IsValidReadPtr(base_ + c.offset, c.size)) << c.name;
        EXPECT_EQ(!c.read, fk::IsUnreadable(base_ + c.offset, c.size)) << c.name;
        EXPECT_EQ(c.write, fk::IsValidWritePtr(base_ + c.offset, c.size)) << c.name;
    }
}

TEST_F(MemoryProbe, NoAccessAndLowPointers) {
    DWORD old;
    // The page stays committed, so here the protection alone must cause the refusal, unlike the
    // page that is only reserved.
    VirtualProtect(base_, kPage, PAGE_NOACCESS, &old);
    EXPECT_FALSE(fk::IsValidReadPtr(base_, 4));
    EXPECT_FALSE(fk::IsValidWritePtr(base_, 4));
    EXPECT_FALSE(fk::IsValidReadPtr(reinterpret_cast<void*>(0x1000), 4));
    EXPECT_TRUE(fk::IsUnreadable(reinterpret_cast<void*>(0xFFFF), 1));
    EXPECT_FALSE(fk::IsValidWritePtr(reinterpret_cast<void*>(0x100), 4));
}

}  // namespace

namespace {

TEST(StringProbe, HostilePointersAreNotStrings) {
    hostsim::HostileArgs hostile;
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        // The limit of 1 MB is generous, so that a short limit is not what makes the probe refuse.
        EXPECT_FALSE(fk::IsReadableString(static_cast<const char*>(p.pointer), 1u << 20)) << p.name;
    }
}

TEST(StringProbe, TerminatorWithinLimit) {
    // Page 0 read-write, page 1 read-only, page 2 no access: two regions, then nothing.
    auto* base = static_cast<char*>(VirtualAlloc(nullptr, 3 * 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(nullptr, base);
    // x and y are the last two bytes of page 0; z and the terminator open page 1.
    char* crossing = base + 4096 - 2;
    std::memcpy(crossing, "xyz", 4);        // terminator on page 1
    char* last = base + 2 * 4096 - 4;
    std::memcpy(last, "abc", 4);            // terminator is page 1's last byte
    DWORD old;
    // The strings must be written before this point, because page 1 can no longer be written
    // afterwards.
    VirtualProtect(base + 4096, 4096, PAGE_READONLY, &old);
    VirtualProtect(base + 2 * 4096, 4096, PAGE_NOACCESS, &old);
    struct Case { const char* name; const char* s; std::uint32_t limit; bool readable; };
    // The limit counts the terminator, so "abc" needs 4 and an empty string needs 1. Unlike
    // `IsValidReadPtr`, the string probe may continue from one readable region into the next. It
    // must stop at the terminator, since the byte after `last` has no access.
    const Case cases[] = {
        {"ends on the last readable byte", last, 4, true},
        {"limit one short of the terminator", last, 3, false},
        {"empty string", last + 3, 1, true},
        {"limit 0", last, 0, false},
        {"crosses into a read-only region", crossing, 4, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.readable, fk::IsReadableString(c.s, c.limit)) << c.name;
    VirtualFree(base, 0, MEM_RELEASE);
}

}  // namespace
