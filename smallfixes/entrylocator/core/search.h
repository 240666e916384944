// Finding the routine through which the Windows loader calls a DLL entry point, by the byte
// sequences of its body.
#pragma once
#include <cstddef>
#include <cstdint>

// One search sequence: `length` bytes, of which the first five (the routine's prologue, which may
// have been rewritten) are not compared.
struct tSearchSequence {
    unsigned long length;
    const unsigned char* bytes;
};

namespace entrylocator {

constexpr unsigned long kUncomparedPrologue = 5;

// The entry-call routine's two known forms, in the order they are tried.
constexpr std::size_t kCallDllMainSequenceCount = 2;
extern const tSearchSequence kCallDllMainSequences[kCallDllMainSequenceCount];

// Address of the routine found in [start, start + length): for the first sequence in table order
// that occurs at all, its first position p gives p - 5. 0 when none occurs.
std::uintptr_t SearchRange(const tSearchSequence* sequences, std::size_t count, const void* start,
                           unsigned long length);

// Searches each section of a mapped PE image in header order, data sections included; the first
// non-zero result wins. 0 when the image lacks the "PE\0\0" signature or nothing matches.
std::uintptr_t SearchImage(const tSearchSequence* sequences, std::size_t count, const void* imageBase);

}  // namespace entrylocator
