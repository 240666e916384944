/*
 * Binds the guarded task routines to live host memory: LiveTasks supplies the tree walk with its
 * word reads and subtask calls, while the finish-callback setter writes its three fields only for
 * a usable task pointer.
 */
#include "guards.h"

#include "core/task_walk.h"

namespace {

using staleward::Word;

Word AsWord(const void* p) { return static_cast<Word>(reinterpret_cast<std::uintptr_t>(p)); }

struct LiveTasks {
    Word ReadWord(Word address) { return host::Read<Word>(address); }
    Word CallSubTask(Word routine, Word task) {
        using GetSubTask = void*(HOST_THISCALL*)(void*);
        return AsWord(host::Routine<GetSubTask>(routine)(reinterpret_cast<void*>(task)));
    }
};

}  // namespace

void* HOST_THISCALL GetSimplestActiveTaskGuarded(void* primaryTasks) {
    LiveTasks live;
    return reinterpret_cast<void*>(staleward::SimplestActiveTask(AsWord(primaryTasks), live));
}

std::uint64_t HOST_THISCALL SetFinishCallbackGuarded(void* task, std::uint32_t first, std::uint32_t second) {
    if (staleward::IsUsable(AsWord(task))) {
        host::Field<std::int32_t>(task, host::tasks::kFinishCallbackSetFlag) = 1;
        host::Field<std::uint32_t>(task, host::tasks::kFinishCallbackFirstWord) = first;
        host::Field<std::uint32_t>(task, host::tasks::kFinishCallbackSecondWord) = second;
    }
    // Built even when the store was skipped, so callers get the same registers; first 1 and second
    // 2 give 0x0000000200000001.
    return (static_cast<std::uint64_t>(second) << 32) | first;
}
