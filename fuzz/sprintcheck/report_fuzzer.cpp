// Arbitrary patch scripts through the line report: one report per line read, numbered in order;
// writing lines carry exactly the loader's writes, each inside the game's writable range, and
// print one line per write; skipped lines say why.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "patchscript/core/script.h"
#include "tools/sprintcheck/core/line_report.h"

namespace {

std::size_t CountLines(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reports = sprintcheck::CheckScript(text);
    int previous = 0;
    for (const sprintcheck::LineReport& r : reports) {
        if (r.number <= previous) std::abort();
        previous = r.number;
        const std::string printed = sprintcheck::FormatReport(r);
        const std::size_t warningLines = r.warning.empty() ? 0 : 1;
        switch (r.status) {
            case sprintcheck::LineStatus::kComment:
            case sprintcheck::LineStatus::kEmpty:
                if (!r.writes.empty() || !printed.empty()) std::abort();
                break;
            case sprintcheck::LineStatus::kWrites:
                if (r.writes.empty() || CountLines(printed) != r.writes.size() + warningLines) std::abort();
                for (const auto& w : r.writes) {
                    const std::uint64_t end = std::uint64_t{w.address} + w.bytes.size();
                    if (w.address < sprintcheck::kLowestWritableAddress || end > sprintcheck::kUserSpaceEnd) std::abort();
                }
                break;
            case sprintcheck::LineStatus::kSkipped:
                if (r.reason.empty() || CountLines(printed) != 1 + warningLines) std::abort();
                break;
        }
        sprintcheck::KindName(r.kind);
    }
    return 0;
}
