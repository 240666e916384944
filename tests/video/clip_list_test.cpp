/*
 * Checks how clip names are recognised, sorted, looked up without regard to case and fitted into
 * fixed buffers. Each test feeds plain names to the core functions, so no clip files are needed.
 * The buffer tests prefill their memory to detect writes beyond the size they pass.
 */
#include "video/core/clip_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace core = mod_kirovideo::core;

// The text from the last dot decides: "clip.txt.mp4" is a clip, while "mp4" has no dot and is
// none.
TEST(ClipList, KeepsOnlyClipExtensionsInAnyCase) {
    struct Case { const char* name; bool clip; };
    const Case cases[] = {{"Intro.MP4", true}, {"b.mkv", true}, {"x.Wmv", true}, {"y.avi", true}, {"z.MOV", true},
                          {"a.txt", false}, {"mp4", false}, {"clip.mp4.txt", false}, {"clip.txt.mp4", true},
                          {".mp4", true}, {"clip.mp", false}, {"clip.mp44", false}, {"", false}, {"webm.webm", false}};
    for (const Case& c : cases) EXPECT_EQ(c.clip, core::IsClipName(c.name)) << c.name;
}

// The accented name starts with byte 0xC3, which is 195 unsigned and sorts last; as a signed char
// it would be -61 and come first.
TEST(ClipList, SortsByUnsignedBytes) {
    std::vector<std::string> names = {"b.mkv", "Intro.MP4", "\xC3\xA9t\xC3\xA9.avi", "a.avi", "B.mkv"};
    core::SortClipNames(names);
    const std::vector<std::string> expected = {"B.mkv", "Intro.MP4", "a.avi", "b.mkv", "\xC3\xA9t\xC3\xA9.avi"};
    EXPECT_EQ(expected, names);
}

// Entries 0 and 2 differ only in case, and the lower index wins. Partial names do not match.
TEST(ClipList, FindsFirstMatchIgnoringCase) {
    const std::vector<std::string> names = {"Intro.MP4", "b.mkv", "INTRO.mp4"};
    EXPECT_EQ(0, core::FindClipIndex(names, "intro.mp4"));
    EXPECT_EQ(1, core::FindClipIndex(names, "B.MKV"));
    EXPECT_EQ(-1, core::FindClipIndex(names, "intro.mp"));
    EXPECT_EQ(-1, core::FindClipIndex(names, "intro.mp44"));
    EXPECT_EQ(-1, core::FindClipIndex(names, ""));
    EXPECT_EQ(-1, core::FindClipIndex({}, "b.mkv"));
}

// Size 12 leaves 11 bytes of text: "..." and "mp4" take 6, so 5 of the stem remain, "a_ver". The
// extension limit of 5 bytes includes its dot.
TEST(ClipList, ShortensLongNamesToTheBuffer) {
    struct Case { const char* name; int size; const char* expected; };
    const Case cases[] = {
        {"a_very_long_clip_name.mp4", 12, "a_ver...mp4"},
        {"short.mp4", 10, "short.mp4"},          // exactly size - 1 bytes: whole
        {"short.mp4", 9, "sh...mp4"},
        {"abcdefgh.mp4", 7, "abcdef"},           // 4 + 3 is not below 6: cut
        {"abcdefgh.mp4", 8, "abcdefg"},          // 4 + 3 is not below 7: cut
        {"abcdefghij.mp4", 9, "ab...mp4"},
        {"name_without_dot", 6, "name_"},
        {"clip.toolong", 9, "clip.too"},         // extension over 5 bytes is not kept
        {"clipname.abcd", 11, "cli...abcd"},    // a 5-byte extension is kept
        {"ab.mp4", 2, "a"},
    };
    for (const Case& c : cases) {
        char dst[32];
        std::memset(dst, 'Z', sizeof dst);
        core::WriteShortenedName(c.name, dst, c.size);
        EXPECT_STREQ(c.expected, dst) << c.name << " into " << c.size;
        EXPECT_LE(std::strlen(dst), static_cast<std::size_t>(c.size - 1));
        // The first byte past the given size must still hold the fill.
        EXPECT_EQ('Z', dst[c.size]) << "wrote past the buffer";
    }
}

TEST(ClipList, CopiesAListedNameOrEmptiesTheBuffer) {
    const std::vector<std::string> names = {"a.mp4", "a_very_long_clip_name.mp4"};
    struct Case { int index; bool copied; const char* expected; };
    const Case cases[] = {
        {0, true, "a.mp4"},  {1, true, "a_ver...mp4"}, {2, false, ""},
        {-1, false, ""},     {INT_MIN, false, ""},     {INT_MAX, false, ""},
    };
    for (const Case& c : cases) {
        char dst[16];
        // With this fill, an empty result proves that a terminator was written even for a bad
        // index.
        std::memset(dst, 'Z', sizeof dst);
        EXPECT_EQ(c.copied, core::CopyClipName(names, c.index, dst, 12)) << c.index;
        EXPECT_STREQ(c.expected, dst) << c.index;
        EXPECT_EQ('Z', dst[12]) << "wrote past the buffer";
    }
}
