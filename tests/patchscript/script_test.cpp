// Splitting a patch file into lines and running a whole script.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "patchscript/core/script.h"

namespace patchscript {
namespace {

using namespace std::string_view_literals;

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view line : ScriptLines(text)) out.emplace_back(line);
    return out;
}

// A line end closes a line and does not open another, so "a\n" is one line and "a\n\n" is two.
// Only one \r directly before the \n is dropped; others stay in the text.
TEST(ScriptLines, LineEndsAndTheLastLine) {
    using V = std::vector<std::string>;
    EXPECT_EQ(V{}, Lines(""));
    EXPECT_EQ(V{"a"}, Lines("a"));
    EXPECT_EQ(V{"a"}, Lines("a\n"));
    EXPECT_EQ((V{"a", "b"}), Lines("a\r\nb"));
    EXPECT_EQ((V{"a", ""}), Lines("a\n\n"));
    EXPECT_EQ((V{"", "", "c"}), Lines("\n\r\nc\r\n"));
    EXPECT_EQ((V{"a\r", "b"}), Lines("a\r\r\nb"));
    EXPECT_EQ((V{"a\rb"}), Lines("a\rb"));
    EXPECT_EQ((V{"a\r"}), Lines("a\r"));
    // The null ends the line's text, and the rest up to the \n is dropped. The sv suffix keeps the
    // null in the input, where a plain literal would end at it.
    EXPECT_EQ((V{"ab", "c"}), Lines("ab\0xy\nc"sv));
}

TEST(ScriptLines, ReadsAtMost32767Lines) {
    std::string text;
    // Three lines more than are read. Numbering starts at 0, so the last one kept is 32766.
    for (int i = 0; i < 32770; ++i) text += std::to_string(i) + "\n";
    const auto lines = ScriptLines(text);
    ASSERT_EQ(32767u, lines.size());
    EXPECT_EQ("32766", lines.back());
}

// The line with the double blank has an empty value and size 0x90, which is -112 as a signed byte,
// so it writes nothing. The last line has no line end and patches the first address again, which
// shows that it is still read and that order is kept.
TEST(RunScript, AppliesEveryLineInOrderSkippingCommentsAndEmptyLines) {
    const std::string text =
        "# header\r\n"
        "\r\n"
        "0x00401000 0x1234\r\n"
        "#0x00401000 0x90\r\n"
        "0x00401000  0x90\r\n"
        "0x00401004 P 2\r\n"
        "0x00401010 \"ok\" 4\r\n"
        "0x00401000 0x99";
    std::vector<PatchWrite> writes;
    RunScript(text, [&](const PatchWrite& w) { writes.push_back(w); });
    const std::vector<PatchWrite> expected = {
        {0x401000, {0x34, 0x12}},
        {0x401004, {0x90, 0x90}},
        {0x401010, {'o', 'k', 0}},
        {0x401012, {0, 0, 0, 0}},
        {0x401000, {0x99}},
    };
    EXPECT_EQ(expected, writes);
}

TEST(ReadScriptFile, WholeFileOrNothing) {
    EXPECT_EQ("", ReadScriptFile("/nonexistent/sprint.txt"));
    // mkstemp replaces the X characters in place, so this must be a writable array.
    char path[] = "/tmp/sprintXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::string content = "0x00401000 1\r\n";
    // A long comment and then a null byte: a reader with a short buffer, or one that treats the
    // content as a C string, would lose the end.
    content += std::string(10000, '#');
    content += "\0\n"sv;
    std::FILE* f = fdopen(fd, "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(content.data(), 1, content.size(), f);
    // Closes fd too, and flushes the buffered bytes, which must be in the file before it is read
    // back.
    std::fclose(f);
    EXPECT_EQ(content, ReadScriptFile(path));
    std::remove(path);
}

}  // namespace
}  // namespace patchscript
