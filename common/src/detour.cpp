/*
 * Takes over a function at its entry by writing a jump to the hook over its first bytes. Install
 * keeps a way to the earlier code: the target of a jump already at the entry, or a trampoline
 * holding the displaced instructions and a jump back behind them. The length decoder serves that
 * second way, since only whole instructions may move. Remove relies on the entry, hook and saved
 * bytes recorded by Install, and writes the old bytes back only while the entry still jumps to
 * this hook.
 */
#include "../detour.h"

#include <windows.h>

#include <cstring>

#include "../probes.h"
#include "../startlog.h"
#include "code_write.h"

namespace fk {

namespace {

// One block holds the moved instructions plus the five-byte jump back, so kMaxStolen must not
// exceed 27.
constexpr std::size_t kTrampolineSize = 32;

bool IsPrefix(std::uint8_t b) {
    return b == 0xF2 || b == 0xF3 || b == 0x2E || b == 0x3E || b == 0xF0 || (b >= 0x64 && b <= 0x67);
}

// Counts the ModRM byte, an optional SIB byte and the displacement, but no immediate. For 8B 44 24
// 08 the ModRM byte 44 has mod 1 and rm 4, giving 1 + 1 (SIB) + 1 (disp8) = 3, and 4 with the
// opcode.
std::size_t ModRmOperandLength(const std::uint8_t* modrm) {
    const std::uint8_t mod = *modrm >> 6;
    const std::uint8_t rm = *modrm & 7;
    if (mod == 3) return 1;
    std::size_t length = 1;
    if (rm == 4) {
        ++length;
        // With mod 0, a SIB base of 5 stands for a 32-bit displacement in place of a base
        // register.
        if (mod == 0 && (modrm[1] & 7) == 5) length += 4;
    }
    if (mod == 0 && rm == 5) length += 4;
    if (mod == 1) length += 1;
    if (mod == 2) length += 4;
    return length;
}

}  // namespace

std::size_t DetourInstructionLength(const std::uint8_t* code) {
    std::size_t prefixes = 0;
    while (prefixes < 3 && IsPrefix(code[prefixes])) ++prefixes;
    const std::uint8_t* op = code + prefixes;
    const std::uint8_t b = *op;
    std::size_t length = 0;
    if ((b >= 0x50 && b <= 0x5F) || b == 0x90 || b == 0xC3) {
        length = 1;
    } else if (b == 0x6A) {
        length = 2;
    } else if (b == 0x68 || (b >= 0xB8 && b <= 0xBF)) {
        length = 5;
    } else if (b == 0x03 || b == 0x2B || b == 0x31 || b == 0x33 || b == 0x39 || b == 0x3B ||
               b == 0x85 || b == 0x89 || b == 0x8B || b == 0x8D || b == 0xFF) {
        length = 1 + ModRmOperandLength(op + 1);
    } else if (b == 0x83) {
        length = 1 + ModRmOperandLength(op + 1) + 1;
    } else if (b == 0x81) {
        length = 1 + ModRmOperandLength(op + 1) + 4;
    } else {
        // A relative branch measures its displacement from its own address, so a copy in the
        // trampoline would lead elsewhere.
        return 0;  // unsupported, or a relative branch (70-7F, E8, E9, EB)
    }
    return prefixes + length;
}

bool EntryDetour::Install(HostAddr where, void* hookFn) {
    if (installed) return true;
    const auto* code = reinterpret_cast<const std::uint8_t*>(where);
    // Decoding starts its last instruction at offset 4 at the latest and looks no further than
    // offset 9, within these 16 bytes.
    if (!IsValidReadPtr(code, 16)) {
        startlog::Refused(where, "not readable");
        return false;
    }

    std::size_t moved = 0;
    void* path = nullptr;
    void* ownTrampoline = nullptr;
    // The existing jump's target serves as the original, so the earlier hook keeps running and no
    // trampoline is needed.
    if (code[0] == kOpJmp) {
        moved = 5;
        path = reinterpret_cast<void*>(RelativeTarget(where));
    } else {
        // Bytes 55, 8B EC, 83 EC 10 give 1 + 2 + 3 = 6: the jump takes five and the sixth becomes
        // a NOP.
        while (moved < 5) {
            const std::size_t length = DetourInstructionLength(code + moved);
            if (length == 0) {
                startlog::Refused(where, "the instructions at the entry cannot be moved");
                return false;
            }
            moved += length;
        }
        if (moved > kMaxStolen) {
            startlog::Refused(where, "the instructions at the entry cannot be moved");
            return false;
        }
        ownTrampoline = VirtualAlloc(nullptr, kTrampolineSize, MEM_COMMIT | MEM_RESERVE,
                                     PAGE_EXECUTE_READWRITE);
        if (!ownTrampoline) {
            startlog::Refused(where, "no memory for the trampoline");
            return false;
        }
        auto* t = static_cast<std::uint8_t*>(ownTrampoline);
        std::memcpy(t, code, moved);
        t[moved] = kOpJmp;
        const auto back = static_cast<std::int32_t>(where + moved -
                                                    (reinterpret_cast<HostAddr>(t) + moved + 5));
        std::memcpy(t + moved + 1, &back, sizeof back);
        FlushInstructionCache(GetCurrentProcess(), t, kTrampolineSize);
        path = ownTrampoline;
    }

    std::memcpy(saved, code, moved);
    if (!detail::WriteJumpUnreported(where, hookFn, moved)) {
        // The refused write changed nothing, so no code leads to the trampoline yet.
        if (ownTrampoline) VirtualFree(ownTrampoline, 0, MEM_RELEASE);
        startlog::Refused(where, detail::kProtectionRefused);
        return false;
    }
    if (ownTrampoline) {
        startlog::Installed(where);
    } else {
        startlog::ChainedEntry(where, reinterpret_cast<HostAddr>(path));
    }
    entry = where;
    stolenLen = moved;
    original = path;
    trampoline = ownTrampoline;
    hook = hookFn;
    installed = true;
    return true;
}

void EntryDetour::Remove() {
    // If another jump has since replaced this one, restoring the saved bytes would undo it, so the
    // entry is left alone.
    if (installed && *reinterpret_cast<const std::uint8_t*>(entry) == kOpJmp &&
        RelativeTarget(entry) == reinterpret_cast<HostAddr>(hook)) {
        if (detail::WriteCodeUnreported(entry, saved, stolenLen) && trampoline) {
            VirtualFree(trampoline, 0, MEM_RELEASE);
        }
    }
    *this = EntryDetour{};
}

}  // namespace fk
