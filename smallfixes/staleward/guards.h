// The guarded replacements of the two host task routines, exported for other modules.
#pragma once
#include <cstdint>

#include "common/export.h"
#include "common/host/memory.h"

// ECX = primary-task array; the simplest active task or null.
FK_EXPORT void* HOST_THISCALL GetSimplestActiveTaskGuarded(void* primaryTasks);

// ECX = task; stores the callback's two words unless the task pointer is below 0x10000. Pops its
// two stack words and leaves the first in EAX and the second in EDX, as the host routine does.
FK_EXPORT std::uint64_t HOST_THISCALL SetFinishCallbackGuarded(void* task, std::uint32_t first,
                                                               std::uint32_t second);
