// Call-site redirection on real bytes of the simulated host image.
#include <windows.h>

#include <cstring>

#include "common/patch.h"
#include "hostsim/fixture.h"

namespace {

using hostsim::Addr;

constexpr Addr kSite = 0x500000;
constexpr Addr kTarget = 0x500100;

// Each routine appends its name, so the string records both which routines ran and in what order.
std::string g_trace;

void __cdecl Original() { g_trace += "host;"; }
using VoidFn = void(__cdecl*)();
// The two previous-target pointers start null and the hooks call them unchecked, so a test must
// fill them from prevTarget after chaining and before running the site.
VoidFn g_foreignPrev = nullptr;
void __cdecl ForeignHook() { g_trace += "foreign;"; g_foreignPrev(); }
VoidFn g_ourPrev = nullptr;
void __cdecl OurHook() { g_trace += "ours;"; g_ourPrev(); }

class CallSiteTest : public hostsim::HostTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below write into the host image.
        HostTest::SetUp();
        // The trace is a global and would otherwise carry over from the test before.
        g_trace.clear();
        // The host address jumps to Original, so a call through the site ends in test code and
        // returns normally to its caller.
        hostsim::PlaceJump(kTarget, reinterpret_cast<const void*>(&Original));
        hostsim::PlaceCall(kSite, kTarget);
    }
    void RunSite() { hostsim::RunSite<VoidFn>(kSite); }
};

TEST_F(CallSiteTest, RefusesSiteThatIsNotACall) {
    // A near jump has the same five-byte length and displacement as a call, so only the opcode
    // tells them apart.
    const std::uint8_t jmp = 0xE9;
    hostsim::WriteHostBytes(kSite, &jmp, 1);
    const auto before = hostsim::Snapshot(kSite, kSite + 5);
    void* prev = nullptr;
    std::uint8_t saved[5];
    EXPECT_FALSE(fk::ChainCallSite(kSite, reinterpret_cast<void*>(&OurHook), &prev, saved));
    EXPECT_EQ(before, hostsim::Snapshot(kSite, kSite + 5));
    // PatchCall signals refusal with null, where ChainCallSite returns false; both must leave the
    // five bytes alone.
    EXPECT_EQ(nullptr, fk::PatchCall(kSite, reinterpret_cast<void*>(&OurHook)));
    EXPECT_EQ(before, hostsim::Snapshot(kSite, kSite + 5));
}

TEST_F(CallSiteTest, RefusesNullAndUnmappedSites) {
    void* prev = nullptr;
    std::uint8_t saved[5];
    EXPECT_FALSE(fk::ChainCallSite(0, reinterpret_cast<void*>(&OurHook), &prev, saved));
    EXPECT_FALSE(fk::ChainCallSite(0x7FFE0000, reinterpret_cast<void*>(&OurHook), &prev, saved));
}

TEST_F(CallSiteTest, ChainAndUnchainRestoreBytesAndProtection) {
    const auto before = hostsim::Snapshot(kSite, kSite + 5);
    // Taken before chaining, because writing code may lift the page protection and both Chain and
    // Unchain have to put it back.
    const auto protection = hostsim::ProtectionAt(kSite);
    fk::CallSiteHook hook;
    ASSERT_TRUE(hook.Chain(kSite, reinterpret_cast<void*>(&OurHook)));
    g_ourPrev = reinterpret_cast<VoidFn>(hook.prevTarget);
    EXPECT_EQ(kTarget, reinterpret_cast<Addr>(hook.prevTarget));
    EXPECT_EQ(protection, hostsim::ProtectionAt(kSite));
    RunSite();
    EXPECT_EQ("ours;host;", g_trace);
    // Unchain is given our own hook so that it can tell whether the site still leads there before
    // it restores the bytes.
    hook.Unchain(reinterpret_cast<void*>(&OurHook));
    EXPECT_FALSE(hook.installed);
    EXPECT_EQ(before, hostsim::Snapshot(kSite, kSite + 5));
    EXPECT_EQ(protection, hostsim::ProtectionAt(kSite));
}

TEST_F(CallSiteTest, ChainingOverForeignHookKeepsBothInOrder) {
    fk::CallSiteHook foreign, ours;
    ASSERT_TRUE(foreign.Chain(kSite, reinterpret_cast<void*>(&ForeignHook)));
    g_foreignPrev = reinterpret_cast<VoidFn>(foreign.prevTarget);
    ASSERT_TRUE(ours.Chain(kSite, reinterpret_cast<void*>(&OurHook)));
    g_ourPrev = reinterpret_cast<VoidFn>(ours.prevTarget);
    RunSite();
    // The hook chained last runs first, and each one continues to the target it found at the site.
    EXPECT_EQ("ours;foreign;host;", g_trace);
}

TEST_F(CallSiteTest, UnchainLeavesSiteWhenForeignHookSitsOnTop) {
    fk::CallSiteHook ours, foreign;
    ASSERT_TRUE(ours.Chain(kSite, reinterpret_cast<void*>(&OurHook)));
    g_ourPrev = reinterpret_cast<VoidFn>(ours.prevTarget);
    ASSERT_TRUE(foreign.Chain(kSite, reinterpret_cast<void*>(&ForeignHook)));
    g_foreignPrev = reinterpret_cast<VoidFn>(foreign.prevTarget);
    const auto withForeign = hostsim::Snapshot(kSite, kSite + 5);
    // The foreign hook now owns the site and calls ours as its previous target. Restoring our
    // saved bytes here would cut it out of the chain.
    ours.Unchain(reinterpret_cast<void*>(&OurHook));
    EXPECT_EQ(withForeign, hostsim::Snapshot(kSite, kSite + 5));
    EXPECT_EQ(reinterpret_cast<Addr>(&ForeignHook), hostsim::CallTargetAt(kSite));
}

TEST_F(CallSiteTest, PatchCallReturnsPreviousTarget) {
    void* prev = fk::PatchCall(kSite, reinterpret_cast<void*>(&OurHook));
    EXPECT_EQ(kTarget, reinterpret_cast<Addr>(prev));
    EXPECT_EQ(reinterpret_cast<Addr>(&OurHook), hostsim::CallTargetAt(kSite));
    // Passing the earlier result back undoes the patch, and the call returns the hook it replaced.
    EXPECT_EQ(reinterpret_cast<void*>(&OurHook), fk::PatchCall(kSite, prev));
    EXPECT_EQ(kTarget, hostsim::CallTargetAt(kSite));
}

class RangeScanTest : public hostsim::HostTest {};

TEST_F(RangeScanTest, FindsFirstMatchAndSkipsMisses) {
    constexpr Addr start = 0x510000;
    hostsim::PlaceCall(start + 0x10, 0x520000);  // another target: a miss
    hostsim::PlaceCall(start + 0x20, kTarget);
    hostsim::PlaceCall(start + 0x30, kTarget);
    EXPECT_EQ(start + 0x20, fk::FindCallInRange(start, 0x100, kTarget));
    // Starting one byte past the first match's opcode makes the scan move on to the next call.
    EXPECT_EQ(start + 0x30, fk::FindCallInRange(start + 0x21, 0x100, kTarget));
    // The range ends before offset 0x24, but the call occupies offsets 0x20 to 0x24, so its last
    // byte lies outside.
    EXPECT_EQ(0u, fk::FindCallInRange(start, 0x20 + 4, kTarget));  // call does not fit in range
    EXPECT_EQ(0u, fk::FindCallInRange(start + 0x31, 0x100, kTarget));
}

TEST_F(RangeScanTest, HookInRangeRedirectsFirstMatchOnly) {
    constexpr Addr start = 0x510000;
    hostsim::PlaceCall(start + 0x20, kTarget);
    hostsim::PlaceCall(start + 0x30, kTarget);
    fk::CallSiteHook hook;
    ASSERT_TRUE(fk::TryHookCallInRange(start, 0x100, kTarget, reinterpret_cast<void*>(&OurHook), hook));
    EXPECT_EQ(start + 0x20, hook.site);
    EXPECT_EQ(reinterpret_cast<Addr>(&OurHook), hostsim::CallTargetAt(start + 0x20));
    EXPECT_EQ(kTarget, hostsim::CallTargetAt(start + 0x30));
    fk::CallSiteHook none;
    // No call leads to 0x530000, so the search fails and the hook object stays uninstalled.
    EXPECT_FALSE(fk::TryHookCallInRange(start, 0x100, 0x530000, reinterpret_cast<void*>(&OurHook), none));
    EXPECT_FALSE(none.installed);
}

TEST_F(RangeScanTest, EveryCallUpToCap) {
    constexpr Addr start = 0x540000;
    // Six calls at offsets 0x00 to 0x50, two more than the first array can hold.
    for (int i = 0; i < 6; ++i) hostsim::PlaceCall(start + 0x10 * i, kTarget);
    fk::CallSiteHook sites[4];
    EXPECT_EQ(4, fk::HookEveryCallInRange(start, start + 0x100, kTarget, reinterpret_cast<void*>(&OurHook), sites, 4));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(start + 0x10 * i, sites[i].site);
    EXPECT_EQ(kTarget, hostsim::CallTargetAt(start + 0x40));
    EXPECT_EQ(kTarget, hostsim::CallTargetAt(start + 0x50));

    fk::CallSiteHook rest[8];
    // The first four calls now lead to OurHook and no longer match kTarget, so the same range
    // yields just the two left over, starting at offset 0x40.
    EXPECT_EQ(2, fk::HookEveryCallInRange(start, start + 0x100, kTarget, reinterpret_cast<void*>(&OurHook), rest, 8));
    EXPECT_EQ(start + 0x40, rest[0].site);
}

}  // namespace

namespace {

// Two fresh pages outside the host image with the given protections; freed by the caller.
std::uint8_t* TwoPages(DWORD first, DWORD second) {
    // A single allocation makes the pages adjacent. It starts writable, and each page then gets
    // its own protection, since VirtualAlloc applies one to the whole range.
    auto* base = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, 0x2000, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (base == nullptr) return nullptr;
    // VirtualProtect fails without a valid place for the old protection, even though the value is
    // not used here.
    DWORD old = 0;
    VirtualProtect(base, 0x1000, first, &old);
    VirtualProtect(base + 0x1000, 0x1000, second, &old);
    return base;
}

DWORD ProtectionOf(const void* p) {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(p, &info, sizeof info);
    return info.Protect;
}

}  // namespace

// A write across a page boundary gives each page its own protection back: a read-only page stays
// read-only and the writable page after it stays writable.
TEST(WriteCodeTest, WriteAcrossPagesRestoresEachPagesProtection) {
    const struct { DWORD first, second; } cases[] = {
        {PAGE_READONLY, PAGE_READWRITE},
        {PAGE_READWRITE, PAGE_READONLY},
        {PAGE_EXECUTE_READ, PAGE_READWRITE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.first << " then " << c.second);
        std::uint8_t* base = TwoPages(c.first, c.second);
        ASSERT_NE(nullptr, base);
        const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // Starts four bytes before the boundary, so four bytes land in each page.
        EXPECT_TRUE(fk::WriteCode(reinterpret_cast<fk::HostAddr>(base + 0x1000 - 4), bytes, 8));
        EXPECT_EQ(0, std::memcmp(base + 0x1000 - 4, bytes, 8));
        EXPECT_EQ(c.first, ProtectionOf(base));
        EXPECT_EQ(c.second, ProtectionOf(base + 0x1000));
        // MEM_RELEASE requires a size of 0 and the original base address, and frees both pages
        // together.
        VirtualFree(base, 0, MEM_RELEASE);
    }
}

// When one page of a write cannot be made writable nothing is written and the pages before it
// keep their protection.
TEST(WriteCodeTest, WriteRefusedOnOnePageWritesNothing) {
    auto* base = static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, 0x2000, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_NE(nullptr, base);
    // Only the first page is committed. The protection of a merely reserved page cannot be
    // changed, which is what makes the write fail on the second.
    ASSERT_NE(nullptr, VirtualAlloc(base, 0x1000, MEM_COMMIT, PAGE_READONLY));  // second stays reserved
    const std::uint8_t bytes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(fk::WriteCode(reinterpret_cast<fk::HostAddr>(base + 0x1000 - 4), bytes, 8));
    // Committed memory starts zeroed, so a 0 here shows that not even the first page's part of the
    // 9s was written.
    EXPECT_EQ(0, base[0x1000 - 4]);
    EXPECT_EQ(static_cast<DWORD>(PAGE_READONLY), ProtectionOf(base));
    VirtualFree(base, 0, MEM_RELEASE);
}
