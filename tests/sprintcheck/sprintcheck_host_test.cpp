// The checker's report against patchscript.asi in the simulated host: for one script of every
// kind, each reported write is byte for byte what the loader left in host memory, and each
// skipped line left its bytes untouched.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostsim/fixture.h"
#include "tools/sprintcheck/core/line_report.h"

namespace {

using hostsim::Addr;
using Bytes = std::vector<std::uint8_t>;

constexpr Addr kCode = 0x450000;   // INT3 code, execute-read
constexpr Addr kData = 0x1500000;  // zeroed data, read-write
constexpr std::uint8_t kCodeFill = 0xCC;

std::string Hex(Addr a) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(a));
    return text;
}

class SprintCheckHostTest : public hostsim::HostTest {
protected:
    void WriteScript(const std::string& text) { ASSERT_TRUE(Scratch().Write("sprint.txt", text)); }
};

TEST_F(SprintCheckHostTest, ReportedBytesAreWhatTheLoaderWrites) {
    // VALUE [SIZE] per line; each line gets its own 0x40 bytes of code ("P 300" fills 44).
    const char* const values[] = {"100", "100 4", "0x1234", "0x123456", "-1", "-1 2", "P 5", "L", "L 3",
                                  "P 200", "P 300", "1.5", "-2.25e1", "0x90,0x90,0x90", "1,0x100", "1,2,3 2",
                                  "\"abc\" 3", "\"x y\"", "010 3", "7 0", "0x90  1", "0x90  0x90", "l", "2 0x104"};
    std::string script = "# table\r\n\r\n";
    std::vector<Addr> lineAt;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        lineAt.push_back(kCode + 0x40 * static_cast<Addr>(i));
        script += Hex(lineAt.back()) + " " + values[i] + "\r\n";
    }
    script += Hex(kData) + " 0x11223344\r\n";
    lineAt.push_back(kData);
    WriteScript(script);
    const auto reports = sprintcheck::CheckScript(script);
    ASSERT_EQ(lineAt.size() + 2, reports.size());

    { hostsim::Plugin plugin("patchscript.asi"); }

    int writing = 0, skipped = 0;
    for (std::size_t i = 0; i < lineAt.size(); ++i) {
        const auto& r = reports[i + 2];
        if (r.status == sprintcheck::LineStatus::kSkipped) {
            ++skipped;
            EXPECT_EQ(Bytes{kCodeFill}, hostsim::Snapshot(lineAt[i], lineAt[i] + 1)) << r.reason;
            continue;
        }
        ASSERT_EQ(sprintcheck::LineStatus::kWrites, r.status) << values[i];
        ++writing;
        for (const auto& w : r.writes)
            EXPECT_EQ(w.bytes, hostsim::Snapshot(w.address, w.address + w.bytes.size()))
                << sprintcheck::FormatReport(r);
    }
    // "P 200" (SIZE -56), "7 0", and the two "0x90  ..." lines whose empty third field is SIZE 0.
    EXPECT_EQ(4, skipped);
    EXPECT_EQ(static_cast<int>(lineAt.size()) - 4, writing);
}

}  // namespace
