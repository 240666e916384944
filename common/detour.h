// Function-entry detour: whole instructions at the entry move to a trampoline that jumps back,
// and the entry becomes E9 to the hook.
#pragma once
#include "patch.h"

namespace fk {

struct EntryDetour {
    static constexpr std::size_t kMaxStolen = 14;

    HostAddr entry = 0;
    std::uint8_t saved[kMaxStolen] = {};
    std::size_t stolenLen = 0;
    void* original = nullptr;     // callable original: the trampoline, or a foreign jump's target
    void* trampoline = nullptr;   // our allocation, null when an existing jump was reused
    void* hook = nullptr;
    bool installed = false;

    // An existing E9 at the entry is kept as the path to the original; otherwise whole
    // instructions covering at least 5 bytes move to a 32-byte trampoline. Refuses unsupported
    // opcodes, relative branches and totals outside 5..14.
    bool Install(HostAddr where, void* hookFn);
    // Restores the entry while it still jumps to our hook, then frees the trampoline.
    void Remove();
};

// Length of the instruction at `code` for the small set the detour accepts; 0 when unsupported
// or a relative branch.
std::size_t DetourInstructionLength(const std::uint8_t* code);

}  // namespace fk
