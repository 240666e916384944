// Ped task tree: the primary-task array, task objects, and the two task routines that follow
// task pointers without checking them.
#pragma once
#include "memory.h"

namespace host::tasks {

// A ped's primary-task array: this many consecutive task pointers.
constexpr int kPrimaryTaskCount = 5;
// Method-table slot of a task's sub-task getter: thiscall, no arguments, returns the sub-task or
// null.
constexpr int kSubTaskSlot = 2;

// Task fields written when a finish callback is stored.
constexpr std::uint32_t kFinishCallbackSetFlag = 0x30;  // int32, becomes 1
constexpr std::uint32_t kFinishCallbackFirstWord = 0x34;
constexpr std::uint32_t kFinishCallbackSecondWord = 0x38;

// Stores a finish callback into a task (thiscall, two stack words, callee pops 8 bytes), and its
// first bytes in the 1.0 US executable.
constexpr Addr kSetFinishCallback = 0x4CEBE0;
constexpr std::uint8_t kSetFinishCallbackCode[15] = {0x8B, 0x44, 0x24, 0x04, 0x8B, 0x54, 0x24, 0x08,
                                                     0xC7, 0x41, 0x30, 0x01, 0x00, 0x00, 0x00};

// Walks a primary-task array down to the simplest active task (thiscall, array in ECX), and its
// first bytes in the 1.0 US executable.
constexpr Addr kGetSimplestActiveTask = 0x6819D0;
constexpr std::uint8_t kGetSimplestActiveTaskCode[12] = {0x33, 0xC0, 0x83, 0x3C, 0x81, 0x00,
                                                         0x75, 0x20, 0x40, 0x83, 0xF8, 0x05};

}  // namespace host::tasks
