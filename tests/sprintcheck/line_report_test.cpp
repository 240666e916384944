// The checker's report of each line: the kind, the exact bytes of the loader's parser, or the
// reason the line changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "patchscript/core/line.h"
#include "tools/sprintcheck/core/line_report.h"

namespace {

using sprintcheck::LineStatus;
using sprintcheck::ValueKind;

// One script line with the status, kind and printed report expected for it. The printed text
// covers the write lines, the skip reason and any warning together.
struct Case {
    const char* line;
    LineStatus status;
    ValueKind kind;
    const char* printed;  // FormatReport of the line as line 1
};

// Fields are cut at single blanks, so a doubled or leading blank shifts them: in " 0x00401000
// 0x90" ADDRESS is empty, VALUE is 0x00401000 and SIZE is 0x90. SIZE is a signed byte, so 200
// becomes 200 - 256 = -56 and 0x90 becomes 144 - 256 = -112, and neither writes anything. The rows
// at 0x7FFEFFFE and 0x7FFEFFFF pin the memory limit: two bytes from the first end exactly on the
// last writable byte, while two from the second need 0x7FFF0000 as well.
const Case kCases[] = {
    {"0x00858B24 100", LineStatus::kWrites, ValueKind::kInteger, "line 1: 0x00858B24 integer: 64\n"},
    {"0x00858B24 100 4", LineStatus::kWrites, ValueKind::kInteger, "line 1: 0x00858B24 integer: 64 00 00 00\n"},
    {"0x00401000 0x123456", LineStatus::kWrites, ValueKind::kInteger, "line 1: 0x00401000 integer: 56 56 56\n"},
    {"0x00401000 -1 2", LineStatus::kWrites, ValueKind::kInteger, "line 1: 0x00401000 integer: FF FF\n"},
    {"0x00401000 P 5", LineStatus::kWrites, ValueKind::kNopFill, "line 1: 0x00401000 NOP fill: 90 90 90 90 90\n"},
    {"0x00401000 L", LineStatus::kWrites, ValueKind::kZeroFill, "line 1: 0x00401000 zero fill: 00\n"},
    {"0x00401000 1.5", LineStatus::kWrites, ValueKind::kFloat, "line 1: 0x00401000 float: 00 00 C0 3F\n"},
    {"0x00401000 1,0x100", LineStatus::kWrites, ValueKind::kList,
     "line 1: 0x00401000 list: 01\nline 1: 0x00401002 list: 00 01\n"},
    {"0x00401000 \"abc\" 3", LineStatus::kWrites, ValueKind::kText,
     "line 1: 0x00401000 text: 61 62 63 00\nline 1: 0x00401003 text: 00 00 00\n"},
    {"0x00401000 \"a b\"", LineStatus::kWrites, ValueKind::kText, "line 1: 0x00401000 text: 61 20 62 00\n"},
    {"0x00401000 P 200", LineStatus::kSkipped, ValueKind::kNopFill,
     "line 1: skipped: SIZE \"200\" is -56 as a signed byte: nothing to write (NOP fill)\n"},
    {"0x00401000  0x90", LineStatus::kSkipped, ValueKind::kInteger,
     "line 1: skipped: SIZE \"0x90\" is -112 as a signed byte: nothing to write (integer)\n"},
    {"0x00401000 7 0", LineStatus::kSkipped, ValueKind::kInteger,
     "line 1: skipped: SIZE \"0\" is 0 as a signed byte: nothing to write (integer)\n"},
    {" 0x00401000 0x90", LineStatus::kSkipped, ValueKind::kInteger,
     "line 1: skipped: SIZE \"0x90\" is -112 as a signed byte: nothing to write (integer)\n"},
    {" 0x00401000", LineStatus::kSkipped, ValueKind::kInteger,
     "line 1: skipped: address 0x00000000 is below 0x10000, never writable (the line starts with a blank: "
     "ADDRESS is empty)\n"},
    {"0xFFFF 1", LineStatus::kSkipped, ValueKind::kInteger,
     "line 1: skipped: address 0x0000FFFF is below 0x10000, never writable\n"},
    {"#0x00401000 0x90", LineStatus::kComment, ValueKind::kInteger, ""},
    {"0x00401000 l", LineStatus::kWrites, ValueKind::kInteger, "line 1: 0x00401000 integer: 00\n"},
    // Beyond the 32-bit process's memory the loader's protection change fails: nothing is written.
    {"0x80000000 1", LineStatus::kSkipped, ValueKind::kInteger,
     "line 1: skipped: address 0x7FFFFFFF: the write reaches past the end of the 32-bit game's memory "
     "(0x7FFEFFFF), the loader cannot make it writable (ADDRESS \"0x80000000\" reads as 0x7FFFFFFF, the largest value a field "
     "holds)\n"},
    {"-5 P 2", LineStatus::kSkipped, ValueKind::kNopFill,
     "line 1: skipped: address 0xFFFFFFFB: the write reaches past the end of the 32-bit game's memory "
     "(0x7FFEFFFF), the loader cannot make it writable (ADDRESS \"-5\" is negative)\n"},
    {"0x7FFEFFFF 0x1234", LineStatus::kSkipped, ValueKind::kInteger,
     "line 1: skipped: address 0x7FFEFFFF: the write reaches past the end of the 32-bit game's memory "
     "(0x7FFEFFFF), the loader cannot make it writable\n"},
    {"0x7FFEFFFE 0x1234", LineStatus::kWrites, ValueKind::kInteger, "line 1: 0x7FFEFFFE integer: 34 12\n"},
    // One write of a list reaches past the end: the loader still makes the other one.
    {"0x7FFEFFFC 1,2 4", LineStatus::kWrites, ValueKind::kList,
     "line 1: 0x7FFEFFFC list: 01 00 00 00\nline 1: warning: some writes of the line are skipped: address "
     "0x7FFF0000: the write reaches past the end of the 32-bit game's memory (0x7FFEFFFF), the loader cannot "
     "make it writable\n"},
    // A tab is no separator for the loader: the whole line is ADDRESS, VALUE is empty, 00 is written.
    {"0x00401000\t0x90", LineStatus::kWrites, ValueKind::kInteger,
     "line 1: 0x00401000 integer: 00\nline 1: warning: tab in the line: patchscript.asi cuts fields only at "
     "blanks and lines only at LF, so the tab stays inside a field (ADDRESS \"0x00401000<tab>0x90\", VALUE "
     "\"\")\n"},
    {"0x00401000 \t0x90", LineStatus::kWrites, ValueKind::kInteger,
     "line 1: 0x00401000 integer: 90\nline 1: warning: tab in the line: patchscript.asi cuts fields only at "
     "blanks and lines only at LF, so the tab stays inside a field (ADDRESS \"0x00401000\", VALUE "
     "\"<tab>0x90\")\n"},
};

TEST(SprintCheckLine, KindBytesAndReasonPerLine) {
    for (const Case& c : kCases) {
        const auto reports = sprintcheck::CheckScript(c.line);
        ASSERT_EQ(1u, reports.size()) << c.line;
        const auto& r = reports[0];
        EXPECT_EQ(c.status, r.status) << c.line;
        // A comment has no value to classify, so the kind in its row is just a filler.
        if (c.status != LineStatus::kComment) EXPECT_EQ(c.kind, r.kind) << c.line;
        EXPECT_EQ(c.printed, sprintcheck::FormatReport(r)) << c.line;
        // Lines that write report exactly the parser's writes, nothing of their own.
        if (r.status == LineStatus::kWrites && r.warning.find("skipped") == std::string::npos)
            EXPECT_EQ(patchscript::ParseLine(c.line), r.writes) << c.line;
    }
}

// The script mixes CR LF with a bare LF and ends without a line end, and the last line must still
// be reported. The CR must not end up in a field either.
TEST(SprintCheckScript, LineNumbersFollowTheFileWithCrLfAndEmptyLines) {
    const auto reports = sprintcheck::CheckScript("# head\r\n\r\n0x00401000 P 2\r\n0x00401000 P 0\n0x00401000 9");
    ASSERT_EQ(5u, reports.size());
    EXPECT_EQ(LineStatus::kComment, reports[0].status);
    // The empty line gets a report of its own, so below the loader's line limit the report at
    // index i belongs to line i + 1.
    EXPECT_EQ(LineStatus::kEmpty, reports[1].status);
    EXPECT_EQ("line 3: 0x00401000 NOP fill: 90 90\n", sprintcheck::FormatReport(reports[2]));
    EXPECT_EQ(LineStatus::kSkipped, reports[3].status);
    EXPECT_EQ(4, reports[3].number);
    EXPECT_EQ("line 5: 0x00401000 integer: 09\n", sprintcheck::FormatReport(reports[4]));
}

// With no LF the two intended lines merge. Cut at blanks, the fields are 0x00401000, then 0x90 and
// 0x00401001 joined by a CR, then 0x91 with the final CR. That third field is SIZE, and 0x91 is
// 145 - 256 = -111, so the line is skipped and carries the CR warning too.
TEST(SprintCheckScript, CrOnlyFileIsOneLineForTheLoaderAndSaysSo) {
    const auto reports = sprintcheck::CheckScript("0x00401000 0x90\r0x00401001 0x91\r");
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ(LineStatus::kSkipped, reports[0].status);
    EXPECT_EQ("line 1: skipped: SIZE \"0x91<CR>\" is -111 as a signed byte: nothing to write (integer)\n"
              "line 1: warning: CR without LF in the line: patchscript.asi cuts fields only at blanks and "
              "lines only at LF, so the text after each CR belongs to this line (ADDRESS \"0x00401000\", "
              "VALUE \"0x90<CR>0x00401001\")\n",
              sprintcheck::FormatReport(reports[0]));
    // CR LF line ends carry no warning.
    const auto crlf = sprintcheck::CheckScript("0x00401000 0x90\r\n0x00401001 0x91\r\n");
    // The LF at the very end closes the second line and does not open an empty third one.
    ASSERT_EQ(2u, crlf.size());
    EXPECT_TRUE(crlf[0].warning.empty());
    EXPECT_TRUE(crlf[1].warning.empty());
}

TEST(SprintCheckScript, PatchLinesPastTheLoadersLimitAreReportedAsSkipped) {
    std::string text;
    for (int i = 0; i < 32767; ++i) text += "# filler\n";
    text += "0x00401000 1\r\n\n# late comment\n0x00401001 2";
    const auto reports = sprintcheck::CheckScript(text);
    ASSERT_EQ(32767u + 2u, reports.size());
    EXPECT_EQ(32768, reports[32767].number);
    EXPECT_EQ("line 32768: skipped: after line 32767: not read\n", sprintcheck::FormatReport(reports[32767]));
    EXPECT_EQ(32771, reports[32768].number);
}

}  // namespace
