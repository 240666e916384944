// Function-entry detour with a trampoline.
#include <cstring>

#include "common/detour.h"
#include "hostsim/fixture.h"

namespace {

using hostsim::Addr;
// Writes a small fake function at a fixed host address, patches it with `fk::EntryDetour` and
// checks the path of a call. An installed entry leads to `Hook`, which calls on through
// `g_original` to `OriginalBody`. Each test that calls the patched entry must first copy
// `detour.original` into `g_original`, or `Hook` calls through a stale or null pointer. The last
// test feeds byte sequences straight to the instruction length decoder and patches nothing.
constexpr Addr kEntry = 0x560000;

int g_originalRuns = 0;
int g_hookRuns = 0;
using Fn = int(__cdecl*)(int);
Fn g_original = nullptr;

// Doubling here and adding 1 in `Hook` makes the result show the route: 5 gives 11 through the
// hook and 10 without it.
int __cdecl OriginalBody(int x) { ++g_originalRuns; return x * 2; }
int __cdecl Hook(int x) { ++g_hookRuns; return g_original(x) + 1; }

class DetourTest : public hostsim::HostTest {
protected:
    // The prologue must leave the stack and argument as it found them, because the jump enters
    // `OriginalBody` as if the caller had called it directly.
    void PlaceEntry(const std::vector<std::uint8_t>& prologue) {
        hostsim::WriteHostBytes(kEntry, prologue.data(), prologue.size());
        hostsim::PlaceJump(kEntry + prologue.size(), reinterpret_cast<const void*>(&OriginalBody));
        g_originalRuns = g_hookRuns = 0;
    }
};

TEST_F(DetourTest, TrampolineRunsTheOriginalEntry) {
    // push ebp; mov ebp, esp; pop ebp; nop  (whole instructions covering 5 bytes)
    PlaceEntry({0x55, 0x8B, 0xEC, 0x5D, 0x90});
    // Sixteen bytes cover the prologue, the jump behind it and some bytes beyond, so a stray write
    // there shows up too.
    const auto before = hostsim::Snapshot(kEntry, kEntry + 16);
    fk::EntryDetour detour;
    ASSERT_TRUE(detour.Install(kEntry, reinterpret_cast<void*>(&Hook)));
    // Instruction lengths 1 + 2 + 1 + 1 add up to exactly the five bytes a near jump needs.
    EXPECT_EQ(5u, detour.stolenLen);
    g_original = reinterpret_cast<Fn>(detour.original);
    EXPECT_EQ(11, reinterpret_cast<Fn>(kEntry)(5));
    EXPECT_EQ(1, g_hookRuns);
    EXPECT_EQ(1, g_originalRuns);
    detour.Remove();
    EXPECT_EQ(before, hostsim::Snapshot(kEntry, kEntry + 16));
    EXPECT_EQ(10, reinterpret_cast<Fn>(kEntry)(5));
}

TEST_F(DetourTest, MovesWholeInstructionsAndPadsWithNops) {
    // mov eax, [esp+4] (8B 44 24 04, 4 bytes); push esi (56); ... 6 bytes moved
    PlaceEntry({0x8B, 0x44, 0x24, 0x04, 0x56, 0x5E});
    fk::EntryDetour detour;
    ASSERT_TRUE(detour.Install(kEntry, reinterpret_cast<void*>(&Hook)));
    // The 4-byte mov is too short for the jump, so the 1-byte push goes along: 4 + 1 = 5. The pop
    // at offset 5 stays in place.
    EXPECT_EQ(5u, detour.stolenLen);
    // Remove comes before the next `PlaceEntry`, so that the old bytes are not restored over the
    // new prologue.
    detour.Remove();

    PlaceEntry({0x83, 0xEC, 0x10, 0x83, 0xC4, 0x10});  // sub esp,16; add esp,16
    ASSERT_TRUE(detour.Install(kEntry, reinterpret_cast<void*>(&Hook)));
    // Three bytes are too few and an instruction cannot be split, so both go: 3 + 3 = 6.
    EXPECT_EQ(6u, detour.stolenLen);
    // The jump fills offsets 0 to 4; the leftover sixth byte, formerly an immediate, becomes a
    // nop.
    EXPECT_EQ(0x90, *reinterpret_cast<const std::uint8_t*>(kEntry + 5));
    g_original = reinterpret_cast<Fn>(detour.original);
    EXPECT_EQ(7, reinterpret_cast<Fn>(kEntry)(3));
    detour.Remove();
}

// A relative branch counts from its own address, so a plain copy elsewhere would land on another
// target. An unknown opcode has no known length. In both cases Install must fail without touching
// the entry.
TEST_F(DetourTest, RefusesBranchesAndUnknownOpcodes) {
    struct Case { std::vector<std::uint8_t> bytes; };
    const Case cases[] = {
        {{0x55, 0x74, 0x02, 0x90, 0x90}},        // je among moved bytes
        {{0x55, 0xE8, 0, 0, 0, 0}},              // call
        {{0x55, 0xEB, 0x00, 0x90, 0x90}},        // jmp short
        {{0x0F, 0x1F, 0x00, 0x90, 0x90}},        // unsupported opcode
    };
    for (const Case& c : cases) {
        PlaceEntry(c.bytes);
        const auto before = hostsim::Snapshot(kEntry, kEntry + 16);
        fk::EntryDetour detour;
        EXPECT_FALSE(detour.Install(kEntry, reinterpret_cast<void*>(&Hook)));
        EXPECT_EQ(before, hostsim::Snapshot(kEntry, kEntry + 16));
    }
}

TEST_F(DetourTest, ReusesAForeignJumpAsTheOriginalPath) {
    PlaceEntry({});  // the entry is E9 to the body already
    fk::EntryDetour detour;
    ASSERT_TRUE(detour.Install(kEntry, reinterpret_cast<void*>(&Hook)));
    EXPECT_EQ(reinterpret_cast<void*>(&OriginalBody), detour.original);
    // No instructions need moving, since the existing jump's target already serves as the original
    // path.
    EXPECT_EQ(nullptr, detour.trampoline);
    g_original = reinterpret_cast<Fn>(detour.original);
    EXPECT_EQ(9, reinterpret_cast<Fn>(kEntry)(4));
    detour.Remove();
    EXPECT_EQ(reinterpret_cast<Addr>(&OriginalBody), fk::RelativeTarget(kEntry));
}

// Length 0 means the instruction cannot be moved, either because it is a relative branch or
// because the decoder does not know it.
TEST(DetourLength, DecoderTable) {
    struct Case { std::vector<std::uint8_t> bytes; std::size_t length; };
    const Case cases[] = {
        {{0x50}, 1}, {{0xC3}, 1}, {{0x6A, 0x01}, 2}, {{0x68, 1, 2, 3, 4}, 5}, {{0xB8, 1, 2, 3, 4}, 5},
        {{0x8B, 0xC1}, 2},                      // mod 3
        {{0x8B, 0x45, 0x08}, 3},                // mod 1
        {{0x8B, 0x85, 1, 2, 3, 4}, 6},          // mod 2
        {{0x8B, 0x05, 1, 2, 3, 4}, 6},          // mod 0 rm 5: disp32
        {{0x8B, 0x04, 0x24}, 3},                // SIB
        {{0x8B, 0x04, 0x25, 1, 2, 3, 4}, 7},    // SIB base 5 with mod 0
        {{0x83, 0xEC, 0x10}, 3}, {{0x81, 0xEC, 1, 2, 3, 4}, 6},
        {{0x64, 0x8B, 0x00}, 3},                // prefix
        {{0x74, 0x00}, 0}, {{0xE9, 0, 0, 0, 0}, 0}, {{0xEB, 0}, 0}, {{0x0F, 0x1F}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> padded = c.bytes;
        // Padding lets the decoder look past a short sequence without reading outside the vector.
        padded.resize(16, 0x90);
        EXPECT_EQ(c.length, fk::DetourInstructionLength(padded.data())) << "opcode " << int(c.bytes[0]);
    }
}

}  // namespace
