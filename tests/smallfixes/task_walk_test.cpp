// The guarded task walk over fake host memory: stale, null, misaligned and low pointers at every
// step return the innermost good task, and unusable arrays are never read.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "smallfixes/staleward/core/task_walk.h"

namespace staleward {
namespace {

// Runs SimplestActiveTask and its pointer checks over a fake 32-bit memory held in maps. A case
// fills a fresh FakeTasks, the walk reads words and calls getters through that object, and the
// object logs each access in order. Tests compare the returned task and, where it matters, the
// logs, which show how far the walk went. The base addresses are aligned to four and not below
// 0x10000, so a case is bad only where it says so.
constexpr Word kArray = 0x20000;
constexpr Word kGetter = 0x500000;
constexpr Word kT1 = 0x30000, kT2 = 0x31000, kT3 = 0x32000;
constexpr Word kTable = 0x40000;

struct FakeTasks {
    std::map<Word, Word> words;     // unset words read as 0
    std::map<Word, Word> subTask;   // what the getter returns for each task
    std::vector<Word> reads;
    std::vector<Word> calls;        // tasks the getter was called on
    std::vector<Word> routines;     // getters called

    Word ReadWord(Word address) {
        // Logged before the lookup, so reading an unset address counts as well and an empty log
        // means no read took place.
        reads.push_back(address);
        auto it = words.find(address);
        return it == words.end() ? 0 : it->second;
    }
    Word CallSubTask(Word routine, Word task) {
        routines.push_back(routine);
        calls.push_back(task);
        // A task without an entry yields 0, which ends the chain; the last case in the table
        // relies on this. The routine address is only logged and does not affect the result.
        return subTask[task];
    }

    // Entries are four bytes apart: index 3 is at 0x2000C.
    void Primary(int index, Word task) { words[kArray + 4 * index] = task; }
    // A task with a well-formed method table whose getter yields `sub`.
    void Task(Word task, Word sub, Word table = kTable) {
        words[task] = table;
        // The getter is the third word of the table. Tasks sharing a table just store the same
        // value again.
        words[table + 8] = kGetter;
        subTask[task] = sub;
    }
};

// The builder is a plain function pointer, so its lambda cannot capture anything; an expected
// value of 0 means no task was found.
struct WalkCase {
    std::string name;
    void (*build)(FakeTasks&);
    Word array;
    Word expected;
};

// Two rules show here. Only null array entries are skipped: a low or misaligned first task gives 0
// even with a good task right behind it. Once a good task is found, a bad pointer further down
// ends the walk and that task is the result.
const WalkCase kCases[] = {
    {"first three null, fourth without sub-task", [](FakeTasks& f) { f.Primary(3, kT1); f.Task(kT1, 0); },
     kArray, kT1},
    {"all five null", [](FakeTasks&) {}, kArray, 0},
    {"only the fifth", [](FakeTasks& f) { f.Primary(4, kT2); f.Task(kT2, 0); }, kArray, kT2},
    {"first non-null wins", [](FakeTasks& f) { f.Primary(1, kT1); f.Primary(2, kT2); f.Task(kT1, 0); f.Task(kT2, 0); },
     kArray, kT1},
    {"chain of three", [](FakeTasks& f) { f.Primary(0, kT1); f.Task(kT1, kT2); f.Task(kT2, kT3); f.Task(kT3, 0); },
     kArray, kT3},
    {"second task's table is 0x1234",
     [](FakeTasks& f) { f.Primary(0, kT1); f.Task(kT1, kT2); f.words[kT2] = 0x1234; }, kArray, kT1},
    {"second task is stale: its table word is zero",
     [](FakeTasks& f) { f.Primary(0, kT1); f.Task(kT1, kT2); }, kArray, kT1},
    {"second task's table is misaligned",
     [](FakeTasks& f) { f.Primary(0, kT1); f.Task(kT1, kT2); f.Task(kT2, 0, kTable + 0x102); }, kArray, kT1},
    {"second task's getter is below 0x10000",
     [](FakeTasks& f) { f.Primary(0, kT1); f.Task(kT1, kT2); f.words[kT2] = kTable + 0x200; f.words[kTable + 0x208] = 0xFFFF; },
     kArray, kT1},
    {"sub-task pointer is misaligned", [](FakeTasks& f) { f.Primary(0, kT1); f.Task(kT1, kT2 + 2); }, kArray, kT1},
    {"sub-task pointer is low", [](FakeTasks& f) { f.Primary(0, kT1); f.Task(kT1, 0x8000); }, kArray, kT1},
    {"first task is low", [](FakeTasks& f) { f.Primary(0, 0x100); f.Primary(1, kT2); f.Task(kT2, 0); }, kArray, 0},
    {"first task is misaligned", [](FakeTasks& f) { f.Primary(0, kT1 + 1); f.Primary(1, kT2); f.Task(kT2, 0); },
     kArray, 0},
    {"first task's table is null", [](FakeTasks& f) { f.Primary(0, kT1); }, kArray, 0},
    {"first task's table is low", [](FakeTasks& f) { f.Primary(0, kT1); f.words[kT1] = 0xFFFC; }, kArray, 0},
    {"first task's getter is null", [](FakeTasks& f) { f.Primary(0, kT1); f.words[kT1] = kTable; }, kArray, 0},
    {"getter exactly at 0x10000 is accepted",
     [](FakeTasks& f) { f.Primary(0, kT1); f.words[kT1] = kTable; f.words[kTable + 8] = 0x10000; }, kArray, kT1},
};

TEST(SimplestActiveTask, EveryStepOfTheWalk) {
    for (const WalkCase& c : kCases) {
        FakeTasks fake;
        c.build(fake);
        EXPECT_EQ(c.expected, SimplestActiveTask(c.array, fake)) << c.name;
    }
}

TEST(SimplestActiveTask, UnusableArrayIsNeverRead) {
    // Null, two misaligned addresses above the limit, and two aligned ones below it, so both
    // checks are exercised separately.
    for (Word array : {0u, 0x20002u, 0x20001u, 0xFFFCu, 0x4u}) {
        FakeTasks fake;
        EXPECT_EQ(0u, SimplestActiveTask(array, fake)) << std::hex << array;
        EXPECT_TRUE(fake.reads.empty()) << std::hex << array;
    }
    FakeTasks lowest;
    lowest.Task(kT1, 0);
    // 0x10000 is the lowest array address accepted, and the task is found at index 2.
    lowest.words[0x10000 + 8] = kT1;
    EXPECT_EQ(kT1, SimplestActiveTask(0x10000, lowest));
}

TEST(SimplestActiveTask, ReadsTheArrayOnlyUpToTheFirstTaskAndCallsTheGetterOnEachGoodTask) {
    FakeTasks fake;
    fake.Primary(1, kT1);
    fake.Task(kT1, kT2);
    fake.Task(kT2, 0);
    EXPECT_EQ(kT2, SimplestActiveTask(kArray, fake));
    // Index 0 is null and index 1 holds the task, so indexes 2 to 4 are not read. Each task then
    // costs two reads, its table word and the getter at offset 8. The final sub-task of 0 costs
    // none.
    const std::vector<Word> expectedReads = {kArray, kArray + 4, kT1, kTable + 8, kT2, kTable + 8};
    EXPECT_EQ(expectedReads, fake.reads);
    EXPECT_EQ((std::vector<Word>{kT1, kT2}), fake.calls);
    EXPECT_EQ((std::vector<Word>{kGetter, kGetter}), fake.routines);
}

TEST(TaskPointers, UsableAndAligned) {
    EXPECT_FALSE(IsUsable(0));
    EXPECT_FALSE(IsUsable(0xFFFF));
    EXPECT_TRUE(IsUsable(0x10000));
    // IsUsable checks the range only; the same address fails below once alignment counts too.
    EXPECT_TRUE(IsUsable(0x10001));
    EXPECT_FALSE(IsUsableAligned(0x10001));
    EXPECT_FALSE(IsUsableAligned(0xFFFC));
    EXPECT_TRUE(IsUsableAligned(0x10004));
    // The highest aligned address must pass. A signed comparison would see it as -4 and reject it.
    EXPECT_TRUE(IsUsableAligned(0xFFFFFFFC));
}

}  // namespace
}  // namespace staleward
