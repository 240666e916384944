// What the doctor found, one line each: "ok: ...", "warn: ..." or "error: ...".
#pragma once
#include <string>
#include <vector>

namespace fkdoctor {

enum class Level { kOk, kWarn, kError };

struct Finding {
    Level level;
    std::string text;
};

class Findings {
public:
    void Ok(std::string text) { Add(Level::kOk, std::move(text)); }
    void Warn(std::string text) { Add(Level::kWarn, std::move(text)); }
    void Error(std::string text) { Add(Level::kError, std::move(text)); }
    void Add(Level level, std::string text) { all_.push_back({level, std::move(text)}); }

    const std::vector<Finding>& All() const { return all_; }
    int Count(Level level) const;

private:
    std::vector<Finding> all_;
};

// "ok: text", "warn: text", "error: text".
std::string FormatFinding(const Finding& finding);
// "fkdoctor: 5 ok, 2 warning(s), 1 error(s)".
std::string FormatSummary(const Findings& findings);

}  // namespace fkdoctor
