// What patchscript.asi does with each line of a patch script, as a report a person can read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "patchscript/core/line.h"

namespace sprintcheck {

// How field 2 is read, in the loader's order of tests.
enum class ValueKind { kText, kZeroFill, kNopFill, kFloat, kList, kInteger };

enum class LineStatus {
    kComment,  // "#" first: not a patch line
    kEmpty,    // not a patch line
    kWrites,   // at least one write, all at addresses that can be writable
    kSkipped,  // a patch line that changes nothing in the game
};

struct LineReport {
    int number = 0;  // from 1
    LineStatus status = LineStatus::kEmpty;
    ValueKind kind = ValueKind::kInteger;
    std::vector<patchscript::PatchWrite> writes;  // exactly what the loader's parser gives
    std::string reason;                            // why a line is skipped
    std::string warning;  // what the loader reads differently from what the line seems to say
};

// Addresses below this are never mapped in a Windows process: such writes are skipped.
constexpr std::uint32_t kLowestWritableAddress = 0x10000;
// The game is a 32-bit process: its memory ends below this address, so the loader's protection
// change fails for any write that reaches it (negative addresses included) and the line is skipped.
constexpr std::uint32_t kUserSpaceEnd = 0x7FFF0000;

ValueKind KindOf(std::string_view line);
const char* KindName(ValueKind kind);

// One report per line the loader reads (at most patchscript::kMaxLines), then a skipped report for
// each patch line past that limit.
std::vector<LineReport> CheckScript(std::string_view text);

// "line 3: 0x00401000 integer: 64 00 00 00", one output line per write; skipped lines give
// "line 5: skipped: <reason>"; a warning follows as "line 3: warning: <warning>"; comments and
// empty lines give nothing.
std::string FormatReport(const LineReport& report);

}  // namespace sprintcheck
