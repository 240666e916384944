/*
 * Explains line by line what a patch script would write and why a line would write nothing.
 * CheckScript cuts the text with patchscript's own ScriptLines and hands each line to CheckLine,
 * which takes the writes from ParseLine and drops those outside the writable address range. Lines
 * beyond the loader's limit are reported separately. FormatReport turns one report into text. The
 * value kind found here only labels the output; the bytes come from the parser.
 */
#include "line_report.h"

#include <cstdint>
#include <cstdio>

#include "patchscript/core/numbers.h"
#include "patchscript/core/script.h"

namespace sprintcheck {

namespace {

// Field 2: from the first blank to the next one.
std::string_view ValueField(std::string_view line) {
    // Each single blank separates, so two blanks in a row give an empty field.
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = line.substr(first + 1);
    return rest.substr(0, rest.find(' '));
}

// A field as a person can read it: tabs and CRs shown by name, long fields cut.
std::string Shown(std::string_view field) {
    // The limit of 40 counts characters of the field, so the result can be longer: one tab becomes
    // five characters.
    std::string out;
    for (char c : field.substr(0, 40)) {
        if (c == '\t') out += "<tab>";
        else if (c == '\r') out += "<CR>";
        else out += c;
    }
    if (field.size() > 40) out += "...";
    return out;
}

// Why a patch line gives no write: only fills, integers and lists can ask for a size that is 0 or
// negative as a signed byte.
std::string NothingWrittenReason(std::string_view line, ValueKind kind) {
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    // Without a second blank there is no SIZE field to quote, so only the kind is named.
    if (second == std::string_view::npos) return std::string("nothing to write (") + KindName(kind) + ")";
    const std::string_view sizeField = line.substr(second + 1).substr(0, line.substr(second + 1).find(' '));
    // As a signed byte 200 is -56 and 256 is 0, so a size that looks large can still mean nothing
    // to write.
    const int size = patchscript::SignedByte(patchscript::ReadInteger(sizeField));
    char text[96];
    std::snprintf(text, sizeof text, "\" is %d as a signed byte: nothing to write (%s)", size, KindName(kind));
    // The buffer begins with the closing quote of the field. Cutting to 20 characters first means
    // Shown adds no dots.
    return "SIZE \"" + Shown(sizeField.substr(0, 20)) + text;
}

// Tabs and CRs are no separators for the loader: they stay inside fields. Says so, with the
// fields as the loader cuts them.
std::string SeparatorWarning(std::string_view line) {
    const bool tab = line.find('\t') != std::string_view::npos;
    const bool cr = line.find('\r') != std::string_view::npos;
    if (!tab && !cr) return {};
    const std::size_t first = line.find(' ');
    // Without a blank the whole line is the address: a tab between 0x1000 and 5 gives ADDRESS
    // "0x1000<tab>5" and an empty VALUE.
    const std::string_view address = line.substr(0, first);
    const std::string_view value = first == std::string_view::npos ? std::string_view{} : ValueField(line);
    std::string text = tab && cr ? "tab and CR in the line" : (tab ? "tab in the line" : "CR without LF in the line");
    text += ": patchscript.asi cuts fields only at blanks and lines only at LF, so ";
    // When the line has both, only the CR is explained, though the text before names both.
    text += cr ? "the text after each CR belongs to this line" : "the tab stays inside a field";
    text += " (ADDRESS \"" + Shown(address) + "\", VALUE \"" + Shown(value) + "\")";
    return text;
}

// Why a write cannot be made writable by the loader, or empty.
std::string UnwritableReason(const patchscript::PatchWrite& w, std::string_view line) {
    // The line must not be empty, since front() is called on it below; CheckLine returns earlier
    // for empty lines.
    char text[200];
    if (w.address < kLowestWritableAddress) {
        std::snprintf(text, sizeof text, "address 0x%08X is below 0x%X, never writable%s",
                      static_cast<unsigned>(w.address), static_cast<unsigned>(kLowestWritableAddress),
                      line.front() == ' ' ? " (the line starts with a blank: ADDRESS is empty)" : "");
        return text;
    }
    // The sum is 64-bit so that a write at the top of the address range cannot wrap: 0xFFFFFFFC
    // plus 8 bytes ends at 0x100000004, not at 4. The end is exclusive, which is why the message
    // prints kUserSpaceEnd - 1.
    const std::uint64_t end = std::uint64_t{w.address} + w.bytes.size();
    if (end <= kUserSpaceEnd) return {};
    const std::string_view field = line.substr(0, line.find(' '));
    // The field is read again because the hexadecimal address alone does not show that the script
    // held a negative or too large number.
    const std::int32_t read = patchscript::ReadInteger(field);
    std::string hint;
    if (read < 0) hint = " (ADDRESS \"" + Shown(field) + "\" is negative)";
    if (read == INT32_MAX) hint = " (ADDRESS \"" + Shown(field) + "\" reads as 0x7FFFFFFF, the largest value a field holds)";
    std::snprintf(text, sizeof text,
                  "address 0x%08X: the write reaches past the end of the 32-bit game's memory (0x%08X), "
                  "the loader cannot make it writable",
                  static_cast<unsigned>(w.address), static_cast<unsigned>(kUserSpaceEnd - 1));
    // The hint is joined outside the fixed buffer, as a field full of tabs can grow to 200
    // characters and more.
    return text + hint;
}

LineReport CheckLine(std::string_view line, int number) {
    LineReport r;
    r.number = number;
    if (line.empty()) return r;
    // Only a '#' in the very first column makes a comment; with a blank before it the line is
    // parsed as a patch.
    if (line.front() == '#') {
        r.status = LineStatus::kComment;
        return r;
    }
    // Kind and warning are set before parsing so that a skipped line carries them too.
    r.kind = KindOf(line);
    r.warning = SeparatorWarning(line);
    const std::vector<patchscript::PatchWrite> parsed = patchscript::ParseLine(line);
    if (parsed.empty()) {
        r.status = LineStatus::kSkipped;
        r.reason = NothingWrittenReason(line, r.kind);
        return r;
    }
    // Each write has its own protection change: the loader skips the ones it cannot make
    // writable and still makes the others.
    std::string firstUnwritable;
    for (const auto& w : parsed) {
        std::string why = UnwritableReason(w, line);
        if (why.empty()) {
            r.writes.push_back(w);
        } else if (firstUnwritable.empty()) {
            // Only the first reason is kept, to stand for all refused writes of the line.
            firstUnwritable = std::move(why);
        }
    }
    // The line counts as skipped only when no write is left. With one of two writes refused it
    // still reports the other, and the reason moves into the warning.
    if (r.writes.empty()) {
        r.status = LineStatus::kSkipped;
        r.reason = firstUnwritable;
        return r;
    }
    if (!firstUnwritable.empty()) {
        std::string partial = "some writes of the line are skipped: " + firstUnwritable;
        r.warning = r.warning.empty() ? partial : r.warning + "; " + partial;
    }
    r.status = LineStatus::kWrites;
    return r;
}

}  // namespace

// The first match wins, so the order of the tests matters: "1.5,2" is a float because '.' is
// tested before ','. The letters L and P count only as capitals.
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
    // Empty and comment lines get a report as well, so up to the limit the entry at index i is
    // line i + 1.
    std::vector<LineReport> reports;
    const std::vector<std::string_view> lines = patchscript::ScriptLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) reports.push_back(CheckLine(lines[i], static_cast<int>(i + 1)));
    if (lines.size() < patchscript::kMaxLines) return reports;
    // The loader stops reading here; every further patch line is lost.
    std::string_view rest = text;
    // Finds the start of the unread part by passing kMaxLines line ends, empty lines included. A
    // script of exactly that many lines leaves rest empty and adds no reports.
    for (std::size_t i = 0; i < patchscript::kMaxLines && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\n');
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    // Numbering goes on from the limit, so the reports show the line's place in the whole script.
    for (int number = static_cast<int>(patchscript::kMaxLines) + 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Nothing is lost with an empty line, a lone CR or a comment, so these get no report.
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
    const std::string warning = report.warning.empty() ? "" : std::string(head) + "warning: " + report.warning + "\n";
    if (report.status == LineStatus::kSkipped) return std::string(head) + "skipped: " + report.reason + "\n" + warning;
    // Neither skipped nor writing, as with a comment: the text is empty, and callers can print it
    // without a check.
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
            // Four characters hold exactly a blank, two digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned>(b));
            out += hex;
        }
        out += '\n';
    }
    return out + warning;
}

}  // namespace sprintcheck
