// Stubs built around host instructions copied from the host.
#include <gtest/gtest.h>

#include <vector>

#include "common/host/widescreen.h"
#include "core/trampoline.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace hw = host::widescreen;

constexpr wideview::CodeAddr kModeIndex = hw::kCurrentModeIndex;
constexpr wideview::CodeAddr kModeList = hw::kModeList;
// The device-system function and the mode-list release routine are found at run time; these
// stand for wherever they were found.
constexpr wideview::CodeAddr kDeviceSystem = 0x10008000;
constexpr wideview::CodeAddr kReleaseModes = 0x10009000;

// Byte `i` (0 = lowest) of a 32-bit address.
constexpr std::uint8_t B(wideview::CodeAddr a, int i) { return static_cast<std::uint8_t>(a >> (8 * i)); }

// Both accepted forms store a register to an absolute address and differ only in which register.
// Each rejected form changes one thing: the address, the addressing mode or the direction.
TEST(Trampoline, RecognisesTheModeSelectStore) {
    const std::uint8_t movEsi[] = {0x89, 0x35, B(kModeIndex, 0), B(kModeIndex, 1), B(kModeIndex, 2), B(kModeIndex, 3)};
    const std::uint8_t movEdi[] = {0x89, 0x3D, B(kModeIndex, 0), B(kModeIndex, 1), B(kModeIndex, 2), B(kModeIndex, 3)};
    // The address is four bytes off, so the instruction has the right shape but writes another
    // variable.
    const std::uint8_t otherAddress[] = {0x89, 0x35, B(kModeIndex + 4, 0), B(kModeIndex + 4, 1), B(kModeIndex + 4, 2),
                                         B(kModeIndex + 4, 3)};
    // With 0x34 as the second byte a SIB byte follows, so the four bytes after it are no longer a
    // plain absolute address.
    const std::uint8_t indexed[] = {0x89, 0x34, B(kModeIndex, 0), B(kModeIndex, 1), B(kModeIndex, 2), B(kModeIndex, 3)};
    // Opcode 0x8B reads memory into the register, the reverse of a store.
    const std::uint8_t load[] = {0x8B, 0x35, B(kModeIndex, 0), B(kModeIndex, 1), B(kModeIndex, 2), B(kModeIndex, 3)};
    EXPECT_TRUE(wideview::IsAbsoluteStoreTo(movEsi, kModeIndex));
    EXPECT_TRUE(wideview::IsAbsoluteStoreTo(movEdi, kModeIndex));
    EXPECT_FALSE(wideview::IsAbsoluteStoreTo(otherAddress, kModeIndex));
    EXPECT_FALSE(wideview::IsAbsoluteStoreTo(indexed, kModeIndex));
    EXPECT_FALSE(wideview::IsAbsoluteStoreTo(load, kModeIndex));
}

TEST(Trampoline, RecognisesTheReleaseHead) {
    // push esi; xor esi, esi; mov eax, [kModeList]. Nothing in these eight bytes is relative to
    // its own address, so they can run from a copy elsewhere.
    const std::uint8_t head[] = {0x56, 0x33, 0xF6, 0xA1, B(kModeList, 0), B(kModeList, 1), B(kModeList, 2), B(kModeList, 3)};
    // A relative jump would land somewhere else once copied into a stub, so a head that holds one
    // must be turned down.
    const std::uint8_t shortJump[] = {0x56, 0xEB, 0x02, 0xA1, B(kModeList, 0), B(kModeList, 1), B(kModeList, 2),
                                      B(kModeList, 3)};
    const std::uint8_t noPush[] = {0x90, 0x33, 0xF6, 0xA1, B(kModeList, 0), B(kModeList, 1), B(kModeList, 2), B(kModeList, 3)};
    const std::uint8_t otherLoad[] = {0x56, 0x33, 0xF6, 0xA1, B(kModeList - 8, 0), B(kModeList - 8, 1), B(kModeList - 8, 2),
                                      B(kModeList - 8, 3)};
    EXPECT_TRUE(wideview::IsReleaseHead(head, kModeList));
    EXPECT_FALSE(wideview::IsReleaseHead(shortJump, kModeList));
    EXPECT_FALSE(wideview::IsReleaseHead(noPush, kModeList));
    EXPECT_FALSE(wideview::IsReleaseHead(otherLoad, kModeList));
}

// Here from is the address just after the four-byte field, because x86 counts a displacement from
// the next instruction. Unsigned subtraction wraps for a target that lies lower.
Bytes Rel(std::uint32_t from, std::uint32_t to) {
    const std::uint32_t r = to - from;
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(r >> 8),
            static_cast<std::uint8_t>(r >> 16), static_cast<std::uint8_t>(r >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> pieces) {
    Bytes out;
    for (const Bytes& p : pieces) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(Trampoline, StoreThenNotifyKeepsRegistersAndResumes) {
    const std::uint8_t store[] = {0x89, 0x35, B(kModeIndex, 0), B(kModeIndex, 1), B(kModeIndex, 2), B(kModeIndex, 3)};
    std::uint8_t out[wideview::kTrampolineSize];
    const wideview::CodeAddr at = 0x10000000, notify = 0x10005000, resume = kDeviceSystem + hw::device::kModeSelectResume;
    // Layout: the store in bytes 0 to 5, pushfd and pushad, the call in 8 to 12, popad and popfd,
    // the jump in 15 to 19. The two displacements therefore count from at + 13 and at + 20.
    const std::size_t n = wideview::BuildStoreThenNotify(out, at, store, notify, resume);
    // Flags and registers are popped in the reverse order of the pushes. The store comes first, so
    // the notified routine already sees the new mode index.
    const Bytes expected = Cat({Bytes(store, store + 6), {0x9C, 0x60, 0xE8}, Rel(at + 13, notify),
                                {0x61, 0x9D, 0xE9}, Rel(at + 20, resume)});
    EXPECT_EQ(expected, Bytes(out, out + n));
}

TEST(Trampoline, NotifyThenHeadRunsTheCopiedHeadLast) {
    const std::uint8_t head[] = {0x56, 0x33, 0xF6, 0xA1, B(kModeList, 0), B(kModeList, 1), B(kModeList, 2), B(kModeList, 3)};
    std::uint8_t out[wideview::kTrampolineSize];
    // The notified routine lies below the stub: the call's displacement is negative.
    const wideview::CodeAddr at = 0x0FFFFFF0, notify = 0x00201000,
                             resume = kReleaseModes + hw::kReleaseReplacedOffset + hw::kReleaseReplacedLength;
    const std::size_t n = wideview::BuildNotifyThenHead(out, at, head, notify, resume);
    // The call ends at at + 7, so its displacement is 0x00201000 - 0x0FFFFFF7, which wraps to
    // 0xF0201009. The copied head fills bytes 9 to 16, after the registers are restored, so what
    // it puts in esi and eax reaches the host.
    const Bytes expected = Cat({{0x9C, 0x60, 0xE8}, Rel(at + 7, notify), {0x61, 0x9D},
                                Bytes(head, head + 8), {0xE9}, Rel(at + 22, resume)});
    EXPECT_EQ(expected, Bytes(out, out + n));
    EXPECT_LE(n, wideview::kTrampolineSize);
}

TEST(Trampoline, FindsTheObjectRegisterOfAFieldStore) {
    // The result is the x86 number of the register that holds the object, or -1 if the code is not
    // a store of edx at the wanted 32-bit offset. In the first case 0x96 splits into mode 2,
    // source 2 (edx) and base 6 (esi).
    const struct {
        std::uint8_t code[6];
        int base;
    } cases[] = {
        {{0x89, 0x96, 0xD8, 0x00, 0x00, 0x00}, 6},   // mov [esi + 0xD8], edx
        {{0x89, 0x97, 0xD8, 0x00, 0x00, 0x00}, 7},   // mov [edi + 0xD8], edx
        {{0x89, 0x90, 0xD8, 0x00, 0x00, 0x00}, 0},   // mov [eax + 0xD8], edx
        {{0x89, 0x95, 0xD8, 0x00, 0x00, 0x00}, 5},   // mov [ebp + 0xD8], edx
        {{0x89, 0x94, 0x24, 0xD8, 0x00, 0x00}, -1},  // [esp + ...] needs a SIB byte
        {{0x89, 0x8E, 0xD8, 0x00, 0x00, 0x00}, -1},  // stores ecx
        {{0x89, 0x56, 0xD8, 0x00, 0x00, 0x00}, -1},  // 8-bit displacement
        {{0x89, 0x96, 0xDC, 0x00, 0x00, 0x00}, -1},  // another field
        {{0x8B, 0x96, 0xD8, 0x00, 0x00, 0x00}, -1},  // a load
    };
    for (const auto& c : cases) EXPECT_EQ(c.base, wideview::EdxFieldStoreBase(c.code, 0xD8)) << int(c.code[1]);
}

TEST(Trampoline, StoreThenRememberByteReadsThroughTheStoresRegister) {
    const std::uint8_t store[] = {0x89, 0x97, 0xD8, 0x00, 0x00, 0x00};
    std::uint8_t out[wideview::kTrampolineSize];
    // The remembered address appears in the stub lowest byte first, as 21 43 00 10.
    const wideview::CodeAddr at = 0x10000000, remembered = 0x10004321, resume = hw::kMenuStoreSites[1].resume;
    // Register 7 is edi and must match the base used by the copied store, because the byte is read
    // from the same object. Only eax is borrowed and put back; push, mov and pop leave the flags
    // alone, so these need no saving.
    const std::size_t n = wideview::BuildStoreThenRememberByte(out, at, store, 7, 0x4B, remembered, resume);
    // store; push eax; mov al, [edi + 0x4B]; mov [remembered], al; pop eax; jmp resume
    const Bytes expected = Cat({Bytes(store, store + 6), {0x50, 0x8A, 0x47, 0x4B, 0xA2, 0x21, 0x43, 0x00, 0x10},
                                {0x58, 0xE9}, Rel(at + 21, resume)});
    EXPECT_EQ(expected, Bytes(out, out + n));
    EXPECT_LE(n, wideview::kTrampolineSize);
}

}  // namespace
