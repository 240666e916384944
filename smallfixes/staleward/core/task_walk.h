// The guarded task-tree walk as pointer arithmetic over 32-bit host words. The host is reached
// through `host.ReadWord(address)` and `host.CallSubTask(routine, task)`, so the walk runs the same
// against live memory and against a test's fake memory.
#pragma once
#include <cstdint>

#include "common/host/tasks.h"

namespace staleward {

using Word = std::uint32_t;

// The lowest 64 KiB of the address space never hold objects.
constexpr Word kLowestObject = 0x10000;

inline bool IsUsable(Word p) { return p >= kLowestObject; }
inline bool IsUsableAligned(Word p) { return IsUsable(p) && (p & 3) == 0; }

// The innermost task reached from the first non-null primary task before the chain ends or
// breaks; 0 when the array or its first task is unusable.
template <class Host>
Word SimplestActiveTask(Word primaryTasks, Host& host) {
    if (!IsUsableAligned(primaryTasks)) return 0;
    Word current = 0;
    for (int i = 0; i < host::tasks::kPrimaryTaskCount && current == 0; ++i) {
        current = host.ReadWord(primaryTasks + 4u * i);
    }
    Word lastGood = 0;
    while (IsUsableAligned(current)) {
        const Word table = host.ReadWord(current);
        if (!IsUsableAligned(table)) break;
        const Word getSubTask = host.ReadWord(table + 4u * host::tasks::kSubTaskSlot);
        if (!IsUsable(getSubTask)) break;
        lastGood = current;
        current = host.CallSubTask(getSubTask, current);
    }
    return lastGood;
}

}  // namespace staleward
