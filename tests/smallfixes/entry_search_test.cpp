// The entry-call routine search over byte ranges and over a PE image built here.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "smallfixes/entrylocator/core/search.h"

namespace entrylocator {
namespace {

using Bytes = std::vector<unsigned char>;

// The search compares a sequence from its sixth byte on and reports the match position minus five,
// so a routine is still found when its first five bytes have been changed. Over a plain range the
// order of the table decides: the first form is looked for everywhere before the second. Over an
// image the sections come first, and the first one holding either form wins. The tests plant tails
// in filler bytes and compare addresses as numbers, with 0 meaning not found.
const tSearchSequence& Plain() { return kCallDllMainSequences[0]; }
const tSearchSequence& ClearingEax() { return kCallDllMainSequences[1]; }

// The compared part of a sequence (everything after its first five bytes).
Bytes Tail(const tSearchSequence& s) { return Bytes(s.bytes + 5, s.bytes + s.length); }

std::uintptr_t Search(const Bytes& range) {
    return SearchRange(kCallDllMainSequences, kCallDllMainSequenceCount, range.data(),
                       static_cast<unsigned long>(range.size()));
}
std::uintptr_t At(const Bytes& range, std::size_t offset) {
    return reinterpret_cast<std::uintptr_t>(range.data()) + offset;
}

void Put(Bytes& range, std::size_t offset, const Bytes& what) {
    std::memcpy(range.data() + offset, what.data(), what.size());
}

// Without the first five bytes, 29 and 31 leave 24 and 26 to compare. The ranges and offsets in
// the later tests are built on these sizes.
TEST(EntryCallSequences, TheTwoKnownForms) {
    ASSERT_EQ(29u, Plain().length);
    ASSERT_EQ(31u, ClearingEax().length);
    EXPECT_EQ(24u, Tail(Plain()).size());
    EXPECT_EQ((Bytes{0x53, 0x8B, 0xF4, 0x33, 0xC0}), Bytes(ClearingEax().bytes + 5, ClearingEax().bytes + 10));
    EXPECT_EQ((Bytes{0xC2, 0x10, 0x00}), Bytes(Plain().bytes + 26, Plain().bytes + 29));
}

TEST(SearchRange, SecondFormBehindFiveOtherBytes) {
    Bytes range(100, 0xCC);
    Put(range, 40, Bytes{1, 2, 3, 4, 5});
    Put(range, 45, Tail(ClearingEax()));
    // The tail starts at 45, and 45 - 5 = 40, whatever the five bytes before it hold.
    EXPECT_EQ(At(range, 40), Search(range));
}

TEST(SearchRange, ExactlyTheComparedBytesOfTheFirstForm) {
    const Bytes range = Tail(Plain());
    ASSERT_EQ(24u, range.size());
    // The result lies five bytes before the buffer. It is only compared as a number and must not
    // be read through.
    EXPECT_EQ(At(range, 0) - 5, Search(range));
}

TEST(SearchRange, ShorterRangesFindNothing) {
    const Bytes tail = Tail(Plain());
    // Lengths 0 to 23 are all below the shortest compared part. An unsigned size - 24 would wrap
    // around for them, so the length has to be checked first.
    for (std::size_t n = 0; n < 24; ++n) {
        const Bytes range(tail.begin(), tail.begin() + n);
        EXPECT_EQ(0u, SearchRange(kCallDllMainSequences, kCallDllMainSequenceCount, range.data(),
                                  static_cast<unsigned long>(n)))
            << n;
    }
}

TEST(SearchRange, FirstFormWinsEvenWhenTheSecondLiesEarlier) {
    Bytes range(200, 0x90);
    Put(range, 10, Tail(ClearingEax()));
    Put(range, 150, Tail(Plain()));
    // The second form at 10 would give 5; the first form at 150 gives 145 and takes precedence.
    EXPECT_EQ(At(range, 145), Search(range));
}

TEST(SearchRange, MatchAtTheLastPositionAndNearMisses) {
    Bytes range(64, 0x00);
    // 64 - 24 = 40 is the last start that still fits, so a loop bound one too low would miss it.
    Put(range, 64 - 24, Tail(Plain()));
    EXPECT_EQ(At(range, 64 - 24 - 5), Search(range));
    // One changed bit in the last compared byte, and below in the first one, must be enough to
    // reject the match.
    range[64 - 1] ^= 1;
    EXPECT_EQ(0u, Search(range));
    Bytes firstWrong(64, 0x00);
    Put(firstWrong, 8, Tail(ClearingEax()));
    firstWrong[8] ^= 0x80;
    EXPECT_EQ(0u, Search(firstWrong));
}

TEST(SearchRange, SequencesShorterThanThePrologueAreSkipped) {
    const unsigned char shortBytes[] = {1, 2, 3};
    const unsigned char prologueOnly[] = {1, 2, 3, 4, 5};
    const unsigned char withTail[] = {1, 2, 3, 4, 5, 0xAB};
    // Length 3 has no compared part and is passed over; length 6 compares the single byte 0xAB,
    // found at index 2.
    const tSearchSequence table[] = {{3, shortBytes}, {6, withTail}};
    const Bytes range = {0, 0, 0xAB, 0};
    EXPECT_EQ(At(range, 2) - 5, SearchRange(table, 2, range.data(), 4));
    const tSearchSequence empty[] = {{5, prologueOnly}};
    // With length 5 nothing is left to compare, so the very first position counts as a match.
    EXPECT_EQ(At(range, 0) - 5, SearchRange(empty, 1, range.data(), 4));
}

// A mapped PE image: DOS header pointing at the PE header, a file header, an optional header of
// 0xE0 bytes and a section table; sections at their virtual addresses.
struct Section {
    // The address is an offset from the start of the image; the size is the virtual size in bytes.
    std::uint32_t address, size;
};

// The declared count is separate from the number of table entries, so a test can hide a section
// that is present. Header fields not written here keep the filler 0xCC.
Bytes BuildImage(const std::vector<Section>& sections, std::uint16_t declaredCount, std::uint32_t signature = 0x4550) {
    Bytes image(0x6000, 0xCC);
    const std::uint32_t pe = 0x80;
    std::memcpy(&image[0x3C], &pe, 4);
    std::memcpy(&image[pe], &signature, 4);
    std::memcpy(&image[pe + 6], &declaredCount, 2);
    const std::uint16_t optionalSize = 0xE0;
    std::memcpy(&image[pe + 20], &optionalSize, 2);
    // This is 0x80 + 0x18 + 0xE0 = 0x178. Entries are 40 bytes apart, so three of them end at
    // 0x1F0, well before the first section at 0x1000.
    const std::size_t table = pe + 24 + optionalSize;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::memcpy(&image[table + i * 40 + 8], &sections[i].size, 4);
        std::memcpy(&image[table + i * 40 + 12], &sections[i].address, 4);
    }
    return image;
}

std::uintptr_t SearchImageOf(const Bytes& image) {
    return SearchImage(kCallDllMainSequences, kCallDllMainSequenceCount, image.data());
}

TEST(SearchImage, FirstSectionWithAMatchWinsWhateverTheForm) {
    Bytes image = BuildImage({{0x1000, 0x200}, {0x2000, 0x100}, {0x3000, 0x100}}, 3);
    Put(image, 0x2040, Tail(ClearingEax()));
    Put(image, 0x3010, Tail(Plain()));
    // The first form would win in a plain range, but it lies in a later section.
    EXPECT_EQ(At(image, 0x2040 - 5), SearchImageOf(image));
}

TEST(SearchImage, SectionsAreSearchedOnlyWithinTheirVirtualSizeAndCount) {
    Bytes image = BuildImage({{0x1000, 0x200}, {0x2000, 0x50}, {0x3000, 0x100}}, 2);
    Put(image, 0x2040, Tail(Plain()));  // runs past the end of the 0x50-byte section
    Put(image, 0x3010, Tail(Plain()));  // third section, but only two are declared
    // The tail at 0x2040 ends at 0x2058, eight bytes beyond the section's end at 0x2050.
    EXPECT_EQ(0u, SearchImageOf(image));
    Bytes three = image;
    std::uint16_t count = 3;
    // Only the count changes, which proves that the count alone had hidden the third section.
    std::memcpy(&three[0x80 + 6], &count, 2);
    EXPECT_EQ(At(three, 0x3010 - 5), SearchImageOf(three));
}

TEST(SearchImage, DataSectionsAreSearchedToo) {
    Bytes image = BuildImage({{0x1000, 0x100}, {0x5000, 0x800}}, 2);
    // The tail ends at 0x57E8, inside the section's end at 0x5800. The filler leaves the code and
    // execute flags of the section clear, so they cannot be a condition for searching it.
    Put(image, 0x57D0, Tail(Plain()));
    EXPECT_EQ(At(image, 0x57D0 - 5), SearchImageOf(image));
}

TEST(SearchImage, WithoutThePeSignatureNothingIsSearched) {
    Bytes image = BuildImage({{0x1000, 0x200}}, 1, 0x4551);
    // A full match is present, so the result 0 comes from the signature alone.
    Put(image, 0x1010, Tail(Plain()));
    EXPECT_EQ(0u, SearchImageOf(image));
    Bytes noSections = BuildImage({}, 0);
    EXPECT_EQ(0u, SearchImageOf(noSections));
}

}  // namespace
}  // namespace entrylocator
