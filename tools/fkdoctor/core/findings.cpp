/*
 * Counts findings by adding each level comparison as 0 or 1, and turns findings into text lines;
 * the summary goes through the list once for each of the three levels.
 */
#include "findings.h"

namespace fkdoctor {

int Findings::Count(Level level) const {
    int n = 0;
    for (const Finding& f : all_) n += f.level == level;
    return n;
}

std::string FormatFinding(const Finding& finding) {
    const char* head = finding.level == Level::kOk ? "ok: " : (finding.level == Level::kWarn ? "warn: " : "error: ");
    return head + finding.text;
}

std::string FormatSummary(const Findings& findings) {
    return "fkdoctor: " + std::to_string(findings.Count(Level::kOk)) + " ok, " +
           std::to_string(findings.Count(Level::kWarn)) + " warning(s), " +
           std::to_string(findings.Count(Level::kError)) + " error(s)";
}

}  // namespace fkdoctor
