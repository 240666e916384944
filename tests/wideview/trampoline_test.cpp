// Stubs built around host instructions copied from the host.
#include <gtest/gtest.h>

#include <vector>

#include "core/trampoline.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr wideview::CodeAddr kModeIndex = 0xC97C18;
constexpr wideview::CodeAddr kModeList = 0xC97C48;

TEST(Trampoline, RecognisesTheModeSelectStore) {
    const std::uint8_t movEsi[] = {0x89, 0x35, 0x18, 0x7C, 0xC9, 0x00};
    const std::uint8_t movEdi[] = {0x89, 0x3D, 0x18, 0x7C, 0xC9, 0x00};
    const std::uint8_t otherAddress[] = {0x89, 0x35, 0x1C, 0x7C, 0xC9, 0x00};
    const std::uint8_t indexed[] = {0x89, 0x34, 0x18, 0x7C, 0xC9, 0x00};
    const std::uint8_t load[] = {0x8B, 0x35, 0x18, 0x7C, 0xC9, 0x00};
    EXPECT_TRUE(wideview::IsAbsoluteStoreTo(movEsi, kModeIndex));
    EXPECT_TRUE(wideview::IsAbsoluteStoreTo(movEdi, kModeIndex));
    EXPECT_FALSE(wideview::IsAbsoluteStoreTo(otherAddress, kModeIndex));
    EXPECT_FALSE(wideview::IsAbsoluteStoreTo(indexed, kModeIndex));
    EXPECT_FALSE(wideview::IsAbsoluteStoreTo(load, kModeIndex));
}

TEST(Trampoline, RecognisesTheReleaseHead) {
    const std::uint8_t head[] = {0x56, 0x33, 0xF6, 0xA1, 0x48, 0x7C, 0xC9, 0x00};
    const std::uint8_t shortJump[] = {0x56, 0xEB, 0x02, 0xA1, 0x48, 0x7C, 0xC9, 0x00};
    const std::uint8_t noPush[] = {0x90, 0x33, 0xF6, 0xA1, 0x48, 0x7C, 0xC9, 0x00};
    const std::uint8_t otherLoad[] = {0x56, 0x33, 0xF6, 0xA1, 0x40, 0x7C, 0xC9, 0x00};
    EXPECT_TRUE(wideview::IsReleaseHead(head, kModeList));
    EXPECT_FALSE(wideview::IsReleaseHead(shortJump, kModeList));
    EXPECT_FALSE(wideview::IsReleaseHead(noPush, kModeList));
    EXPECT_FALSE(wideview::IsReleaseHead(otherLoad, kModeList));
}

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
    const std::uint8_t store[] = {0x89, 0x35, 0x18, 0x7C, 0xC9, 0x00};
    std::uint8_t out[wideview::kTrampolineSize];
    const wideview::CodeAddr at = 0x10000000, notify = 0x10005000, resume = 0x7484F8;
    const std::size_t n = wideview::BuildStoreThenNotify(out, at, store, notify, resume);
    const Bytes expected = Cat({Bytes(store, store + 6), {0x9C, 0x60, 0xE8}, Rel(at + 13, notify),
                                {0x61, 0x9D, 0xE9}, Rel(at + 20, resume)});
    EXPECT_EQ(expected, Bytes(out, out + n));
}

TEST(Trampoline, NotifyThenHeadRunsTheCopiedHeadLast) {
    const std::uint8_t head[] = {0x56, 0x33, 0xF6, 0xA1, 0x48, 0x7C, 0xC9, 0x00};
    std::uint8_t out[wideview::kTrampolineSize];
    const wideview::CodeAddr at = 0x0FFFFFF0, notify = 0x00401000, resume = 0x745609;
    const std::size_t n = wideview::BuildNotifyThenHead(out, at, head, notify, resume);
    const Bytes expected = Cat({{0x9C, 0x60, 0xE8}, Rel(at + 7, notify), {0x61, 0x9D},
                                Bytes(head, head + 8), {0xE9}, Rel(at + 22, resume)});
    EXPECT_EQ(expected, Bytes(out, out + n));
    EXPECT_LE(n, wideview::kTrampolineSize);
}

}  // namespace
