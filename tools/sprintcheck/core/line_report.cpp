#include "line_report.h"

#include <cstdio>

#include "patchscript/core/numbers.h"
#include "patchscript/core/script.h"

namespace sprintcheck {

namespace {

// Field 2: from the first blank to the next one.
std::string_view ValueField(std::string_view line) {
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = line.substr(first + 1);
    return rest.substr(0, rest.find(' '));
}

// Why a patch line gives no write: only fills, integers and lists can ask for a size that is 0 or
// negative as a signed byte.
std::string NothingWrittenReason(std::string_view line, ValueKind kind) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos) return std::string("nothing to write (") + KindName(kind) + ")";
    const std::string_view sizeField = line.substr(second + 1).substr(0, line.substr(second + 1).find(' '));
    const int size = patchscript::SignedByte(patchscript::ReadInteger(sizeField));
    char text[128];
    std::snprintf(text, sizeof text, "SIZE \"%.*s\" is %d as a signed byte: nothing to write (%s)",
                  static_cast<int>(sizeField.size() > 20 ? 20 : sizeField.size()), sizeField.data(), size,
                  KindName(kind));
    return text;
}

LineReport CheckLine(std::string_view line, int number) {
    LineReport r;
    r.number = number;
    if (line.empty()) return r;
    if (line.front() == '#') {
        r.status = LineStatus::kComment;
        return r;
    }
    r.kind = KindOf(line);
    r.writes = patchscript::ParseLine(line);
    if (r.writes.empty()) {
        r.status = LineStatus::kSkipped;
        r.reason = NothingWrittenReason(line, r.kind);
        return r;
    }
    for (const auto& w : r.writes) {
        if (w.address < kLowestWritableAddress) {
            char text[160];
            std::snprintf(text, sizeof text, "address 0x%08X is below 0x%X, never writable%s",
                          static_cast<unsigned>(w.address), static_cast<unsigned>(kLowestWritableAddress),
                          line.front() == ' ' ? " (the line starts with a blank: ADDRESS is empty)" : "");
            r.status = LineStatus::kSkipped;
            r.reason = text;
            return r;
        }
    }
    r.status = LineStatus::kWrites;
    return r;
}

}  // namespace

ValueKind KindOf(std::string_view line) {
    const std::string_view value = ValueField(line);
    auto has = [value](char c) { return value.find(c) != std::string_view::npos; };
    if (has('"')) return ValueKind::kText;
    if (has('L')) return ValueKind::kZeroFill;
    if (has('P')) return ValueKind::kNopFill;
    if (has('.')) return ValueKind::kFloat;
    if (has(',')) return ValueKind::kList;
    return ValueKind::kInteger;
}

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::kText: return "text";
        case ValueKind::kZeroFill: return "zero fill";
        case ValueKind::kNopFill: return "NOP fill";
        case ValueKind::kFloat: return "float";
        case ValueKind::kList: return "list";
        case ValueKind::kInteger: return "integer";
    }
    return "integer";
}

std::vector<LineReport> CheckScript(std::string_view text) {
    std::vector<LineReport> reports;
    const std::vector<std::string_view> lines = patchscript::ScriptLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) reports.push_back(CheckLine(lines[i], static_cast<int>(i + 1)));
    if (lines.size() < patchscript::kMaxLines) return reports;
    // The loader stops reading here; every further patch line is lost.
    std::string_view rest = text;
    for (std::size_t i = 0; i < patchscript::kMaxLines && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\n');
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    for (int number = static_cast<int>(patchscript::kMaxLines) + 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty() || line == "\r" || line.front() == '#') continue;
        LineReport r;
        r.number = number;
        r.status = LineStatus::kSkipped;
        r.reason = "after line 32767: not read";
        reports.push_back(std::move(r));
    }
    return reports;
}

std::string FormatReport(const LineReport& report) {
    char head[32];
    std::snprintf(head, sizeof head, "line %d: ", report.number);
    std::string out;
    if (report.status == LineStatus::kSkipped) return std::string(head) + "skipped: " + report.reason + "\n";
    if (report.status != LineStatus::kWrites) return out;
    for (const auto& w : report.writes) {
        char address[16];
        std::snprintf(address, sizeof address, "0x%08X", static_cast<unsigned>(w.address));
        out += head;
        out += address;
        out += ' ';
        out += KindName(report.kind);
        out += ':';
        for (std::uint8_t b : w.bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned>(b));
            out += hex;
        }
        out += '\n';
    }
    return out;
}

}  // namespace sprintcheck
