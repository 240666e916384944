// staleward.asi in the simulated host: the two task entries become exact jumps to the exported
// guards, the guards behave as the host routines for good pointers and stop at bad ones, and an
// entry with different bytes is left alone.
#include <windows.h>

#include <cstring>

#include "common/host/tasks.h"
#include "hostsim/fixture.h"

namespace {

using hostsim::Addr;
namespace t = host::tasks;

// Loads staleward.asi into the simulated host and calls the two patched routines at their host
// addresses, so control passes through the written jump into the plugin's guard. Fake tasks in
// ordinary test memory carry a method table whose third entry is a real getter, which lets the
// walk follow them. The finish callback is called through inline assembly that also captures the
// registers and the stack balance. Whatever a test wants to compare against must be read, and any
// entry byte changed, before the plugin is constructed, because loading is what rewrites the
// entries.
struct FakeTask;
void* HOST_THISCALL GetSubTask(FakeTask* self);

struct FakeTask {
    const void* const* table;
    FakeTask* sub;
    std::uint8_t rest[0x40];
};

// The getter must sit at index 2, byte offset 8 with 32-bit pointers, which is where the walk
// looks it up.
const void* const kTaskTable[3] = {nullptr, nullptr, reinterpret_cast<const void*>(&GetSubTask)};
// Below 0x10000, so a task with this table counts as stale and the table itself must not be read.
const void* const* const kLowTable = reinterpret_cast<const void* const*>(0x1234);

void* HOST_THISCALL GetSubTask(FakeTask* self) { return self->sub; }

struct Registers {
    std::uint32_t eax, edx, stackDrift;
};

// Calls a thiscall routine with two stack words as the host does and reports what it leaves.
Registers CallWithTwoWords(Addr routine, void* self, std::uint32_t first, std::uint32_t second) {
    std::uint32_t eax, edx, drift;
    void* ecx = self;
    // ESI keeps the stack pointer from before the pushes. The second word is pushed first so that
    // the first lies on top, as for a normal call. The routine must pop both words itself: if it
    // left them, the final subtraction would give 8 instead of 0. ECX is an in-out operand because
    // the call may change it.
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "pushl %[second]\n\t"
        "pushl %[first]\n\t"
        "call *%[fn]\n\t"
        "subl %%esp, %%esi"
        : "=a"(eax), "=d"(edx), "+c"(ecx), "=&S"(drift)
        : [fn] "r"(routine), [first] "r"(first), [second] "r"(second)
        : "memory", "cc");
    return {eax, edx, drift};
}

void* Walk(void* primaryTasks) {
    return host::Routine<void*(HOST_THISCALL*)(void*)>(t::kGetSimplestActiveTask)(primaryTasks);
}

class StalewardTest : public hostsim::HostTest {};

void ExpectJumpTo(Addr entry, const void* target, const std::uint8_t* original, std::size_t size) {
    ASSERT_EQ(0xE9, *reinterpret_cast<const std::uint8_t*>(entry));
    std::int32_t rel;
    std::memcpy(&rel, reinterpret_cast<const void*>(entry + 1), 4);
    // The displacement counts from the end of the five-byte jump: an entry at 0x1000 with a target
    // at 0x3000 holds 0x1FFB. Unsigned addition wraps, so backward jumps work out too.
    EXPECT_EQ(reinterpret_cast<Addr>(target), entry + 5 + static_cast<Addr>(rel));
    // Bytes behind the jump must still be the original ones, so the patch wrote five bytes and no
    // more.
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<const void*>(entry + 5), original + 5, size - 5));
}

TEST_F(StalewardTest, EntriesBecomeExactJumpsToTheExports) {
    // Read before the load and compared with both entries afterwards, so the patch has to restore
    // the protection it found.
    const auto protection = hostsim::ProtectionAt(t::kSetFinishCallback);
    hostsim::Plugin plugin("staleward.asi");
    ExpectJumpTo(t::kSetFinishCallback, plugin.Export("SetFinishCallbackGuarded"), t::kSetFinishCallbackCode,
                 sizeof t::kSetFinishCallbackCode);
    ExpectJumpTo(t::kGetSimplestActiveTask, plugin.Export("GetSimplestActiveTaskGuarded"),
                 t::kGetSimplestActiveTaskCode, sizeof t::kGetSimplestActiveTaskCode);
    EXPECT_EQ(protection, hostsim::ProtectionAt(t::kSetFinishCallback));
    EXPECT_EQ(protection, hostsim::ProtectionAt(t::kGetSimplestActiveTask));
}

TEST_F(StalewardTest, WalkThroughTheHostEntry) {
    hostsim::Plugin plugin("staleward.asi");
    alignas(4) FakeTask inner{kTaskTable, nullptr, {}};
    alignas(4) FakeTask outer{kTaskTable, &inner, {}};
    alignas(4) FakeTask stale{kLowTable, nullptr, {}};
    alignas(4) FakeTask* primary[5] = {nullptr, nullptr, nullptr, &inner, nullptr};

    EXPECT_EQ(&inner, Walk(primary));
    // The outer task now comes first, and the result is still the inner one, this time reached
    // through the getter.
    primary[0] = &outer;
    EXPECT_EQ(&inner, Walk(primary));
    // Two bytes past an aligned task is misaligned, so the walk ends at the last good task, the
    // outer one.
    outer.sub = reinterpret_cast<FakeTask*>(reinterpret_cast<Addr>(&inner) + 2);
    EXPECT_EQ(&outer, Walk(primary));
    outer.sub = &stale;
    EXPECT_EQ(&outer, Walk(primary));
    EXPECT_EQ(nullptr, Walk(nullptr));
    EXPECT_EQ(nullptr, Walk(reinterpret_cast<void*>(reinterpret_cast<Addr>(primary) + 1)));
    // Aligned but below 0x10000, so only the range check can reject it.
    EXPECT_EQ(nullptr, Walk(reinterpret_cast<void*>(0xFFFC)));
}

TEST_F(StalewardTest, FinishCallbackThroughTheHostEntry) {
    hostsim::Plugin plugin("staleward.asi");
    // Zeroed so that a flag of 1 can only come from the call.
    alignas(4) std::uint8_t task[0x40] = {};
    const Registers r = CallWithTwoWords(t::kSetFinishCallback, task, 0x11111111, 0x22222222);
    EXPECT_EQ(0x11111111u, r.eax);
    EXPECT_EQ(0x22222222u, r.edx);
    EXPECT_EQ(0u, r.stackDrift);
    std::int32_t flag;
    std::uint32_t words[2];
    std::memcpy(&flag, task + t::kFinishCallbackSetFlag, 4);
    std::memcpy(&words[0], task + t::kFinishCallbackFirstWord, 4);
    std::memcpy(&words[1], task + t::kFinishCallbackSecondWord, 4);
    EXPECT_EQ(1, flag);
    EXPECT_EQ(0x11111111u, words[0]);
    EXPECT_EQ(0x22222222u, words[1]);

    // The highest address below the limit: nothing may be stored there, yet registers and stack
    // must end up as for a good task.
    const Registers low = CallWithTwoWords(t::kSetFinishCallback, reinterpret_cast<void*>(0xFFFF), 5, 6);
    EXPECT_EQ(5u, low.eax);
    EXPECT_EQ(6u, low.edx);
    EXPECT_EQ(0u, low.stackDrift);
}

TEST_F(StalewardTest, EntryWithADifferentByteIsLeftAlone) {
    const std::uint8_t changed = 0x8C;
    // Byte 9 lies behind the five bytes a jump would replace, so the plugin has to compare more of
    // the entry than it overwrites.
    hostsim::WriteHostBytes(t::kSetFinishCallback + 9, &changed, 1);
    const auto before = hostsim::Snapshot(t::kSetFinishCallback, t::kSetFinishCallback + 15);
    hostsim::Plugin plugin("staleward.asi");
    EXPECT_EQ(before, hostsim::Snapshot(t::kSetFinishCallback, t::kSetFinishCallback + 15));
    // Each entry is judged by itself: a mismatch in one does not keep the other from being
    // patched.
    EXPECT_EQ(0xE9, *reinterpret_cast<const std::uint8_t*>(t::kGetSimplestActiveTask));
}

}  // namespace
