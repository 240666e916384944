/*
 * Recognises a few 32-bit x86 instruction shapes and builds stubs that run a copied host
 * instruction, do extra work and jump back. The builders copy a fixed number of bytes without
 * looking at them, so the matching check has to succeed first. They write through an Emitter,
 * whose running count gives both the write position and the address the next byte will run from.
 */
#include "trampoline.h"

#include <cstring>

namespace wideview {

namespace {

constexpr std::uint8_t kPushfd = 0x9C, kPopfd = 0x9D, kPushad = 0x60, kPopad = 0x61;
constexpr std::uint8_t kCall = 0xE8, kJmp = 0xE9;

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Does no bounds checking, so the buffer must fit the whole stub. The longest one built here,
// notify then head, takes 9 + 8 + 5 = 22 bytes of the 32 in kTrampolineSize.
class Emitter {
public:
    Emitter(std::uint8_t* out, CodeAddr at) : out_(out), at_(at) {}
    void Byte(std::uint8_t b) { out_[n_++] = b; }
    void Copy(const std::uint8_t* bytes, std::size_t size) {
        std::memcpy(out_ + n_, bytes, size);
        n_ += size;
    }
    void Relative(std::uint8_t opcode, CodeAddr target) {
        Byte(opcode);
        // The displacement counts from the end of the instruction, four bytes past the opcode just
        // written. With at_ = 0x1000, n_ = 7 and target 0x2000 it is 0x2000 - 0x100B = 0xFF5.
        // Backward targets wrap to the right two's complement value.
        const std::uint32_t rel = target - (at_ + static_cast<CodeAddr>(n_) + 4);
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(rel >> (8 * i)));
    }
    // Passes no arguments and cleans up none, so the target must be a function without parameters.
    void PreservedCall(CodeAddr target) {
        Byte(kPushfd);
        Byte(kPushad);
        Relative(kCall, target);
        Byte(kPopad);
        Byte(kPopfd);
    }
    std::size_t Size() const { return n_; }

private:
    std::uint8_t* out_;
    CodeAddr at_;
    std::size_t n_ = 0;
};

}  // namespace

bool IsAbsoluteStoreTo(const std::uint8_t* code, CodeAddr address) {
    // The mask ignores the register field, so 0x05 (eax) and 0x0D (ecx) both match. The short A3
    // form for eax is refused, being only five bytes long.
    return code[0] == 0x89 && (code[1] & 0xC7) == 0x05 && Le32(code + 2) == address;
}

bool IsReleaseHead(const std::uint8_t* code, CodeAddr modeList) {
    const bool pushesRegister = code[0] >= 0x50 && code[0] <= 0x57;
    // The middle operation must not be a jump, which would not survive the move.
    const bool middleIsNotJump = code[1] != 0xEB && (code[1] < 0x70 || code[1] > 0x7F);
    return pushesRegister && middleIsNotJump && code[3] == 0xA1 && Le32(code + 4) == modeList;
}

int EdxFieldStoreBase(const std::uint8_t* code, std::uint32_t field) {
    constexpr std::uint8_t kModDisp32 = 0x80, kRegEdx = 2 << 3, kRmSib = 4;
    const std::uint8_t modrm = code[1];
    // A SIB byte would move the displacement away from code + 2, hence the refusal of r/m 4. ModRM
    // 0x96 passes and yields base 6, esi.
    if (code[0] != 0x89 || (modrm & 0xF8) != (kModDisp32 | kRegEdx) || (modrm & 7) == kRmSib) return -1;
    return Le32(code + 2) == field ? modrm & 7 : -1;
}

// A base of -1 must be rejected beforehand. The offset is encoded as a signed 8-bit displacement,
// so it must stay below 128. Flags need no saving because only moves, a push and a pop are added;
// since the base is never esp, the push does not shift the address being read.
std::size_t BuildStoreThenRememberByte(std::uint8_t* out, CodeAddr at, const std::uint8_t* store, int base,
                                       std::uint8_t byteOffset, CodeAddr remembered, CodeAddr resume) {
    constexpr std::uint8_t kPushEax = 0x50, kPopEax = 0x58, kMovAlFromMem = 0x8A, kMovMemFromAl = 0xA2;
    constexpr std::uint8_t kModDisp8 = 0x40;
    Emitter e(out, at);
    e.Copy(store, kFieldStoreSize);
    // mov al, [base + offset] reads through the base before al changes, even when base is eax.
    e.Byte(kPushEax);
    e.Byte(kMovAlFromMem);
    e.Byte(static_cast<std::uint8_t>(kModDisp8 | base));
    e.Byte(byteOffset);
    e.Byte(kMovMemFromAl);
    for (int i = 0; i < 4; ++i) e.Byte(static_cast<std::uint8_t>(remembered >> (8 * i)));
    e.Byte(kPopEax);
    e.Relative(kJmp, resume);
    return e.Size();
}

std::size_t BuildStoreThenNotify(std::uint8_t* out, CodeAddr at, const std::uint8_t* store,
                                 CodeAddr notify, CodeAddr resume) {
    Emitter e(out, at);
    e.Copy(store, kModeSelectStoreSize);
    // Called after the store, so the callback already sees the new value in host memory.
    e.PreservedCall(notify);
    e.Relative(kJmp, resume);
    return e.Size();
}

std::size_t BuildNotifyThenHead(std::uint8_t* out, CodeAddr at, const std::uint8_t* head,
                                CodeAddr notify, CodeAddr resume) {
    Emitter e(out, at);
    e.PreservedCall(notify);
    // Runs last because it leaves a pushed register and a loaded eax that the host code at resume
    // relies on.
    e.Copy(head, kReleaseHeadSize);
    e.Relative(kJmp, resume);
    return e.Size();
}

}  // namespace wideview
