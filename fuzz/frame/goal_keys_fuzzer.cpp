// Feeds an arbitrary mission INI to the objective lookup ("OBJ_%d" sections, keys such as
// "ZONES_ON" and "FIXCAM_ON") with arbitrary objectives: the state is 1, 0 or the fallback, decided
// by the last section up to the objective (clamped to 0..250) whose value is not negative.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/goal_state.h"
#include "windows.h"

namespace {

// Answers the private-profile call from INI text in memory, so the lookup can run on random files,
// then works out the expected state separately and aborts on a difference. Both sides read g_ini
// through ReadProfileInt, so a mismatch points at how the lookup combines sections, not at
// parsing. g_calls rises only in the replaced API call, so the expected-value loop does not
// disturb it.
std::string g_ini;
const char* const kPath = "mission.ini";
int g_calls = 0;

bool SameName(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

// The first value of `key` in the first section named `section`, as the private-profile reader finds it.
bool FindValue(const char* section, const char* key, std::string& value) {
    bool inSection = false, seenSection = false;
    std::size_t at = 0;
    // The test is <= so that an empty text or an empty last line still gets one pass; setting at
    // to end + 1 then ends the loop.
    while (at <= g_ini.size()) {
        std::size_t end = g_ini.find('\n', at);
        if (end == std::string::npos) end = g_ini.size();
        const std::string line = Trim(g_ini.substr(at, end - at));
        at = end + 1;
        if (!line.empty() && line[0] == '[') {
            const std::size_t close = line.find(']');
            // A header without ']' matches no name, yet it still ends the section being read.
            const bool match = close != std::string::npos && SameName(Trim(line.substr(1, close - 1)), section);
            if (inSection && !match) return false;
            // Reached only when the same header repeats before any other one; inSection stays
            // true, so keys below the repeat still count.
            if (match && seenSection) continue;
            inSection = match;
            seenSection = seenSection || match;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inSection && eq != std::string::npos && SameName(Trim(line.substr(0, eq)), key)) {
            value = Trim(line.substr(eq + 1));
            return true;
        }
    }
    return false;
}

int ReadProfileInt(const char* section, const char* key, int fallback) {
    std::string value;
    if (!FindValue(section, key, value)) return fallback;
    // Text that does not start with a number, or an empty value, gives 0 and not the fallback;
    // "1x" gives 1.
    return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

}  // namespace

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR path) {
    if (!section || !key || !path || std::strcmp(path, kPath) != 0) std::abort();
    ++g_calls;
    return static_cast<UINT>(ReadProfileInt(section, key, fallback));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Four bytes hold the objective and the fifth picks the key and fallback; the rest is the INI
    // text.
    if (size < 5) return 0;
    std::int32_t goal;
    std::memcpy(&goal, data, 4);
    const char* const key = (data[4] & 1) ? "ZONES_ON" : "FIXCAM_ON";
    const int fallback = (data[4] & 2) ? 1 : (data[4] & 4) ? -1 : 0;
    g_ini.assign(reinterpret_cast<const char*>(data + 5), size - 5);
    g_ini.erase(std::remove(g_ini.begin(), g_ini.end(), '\0'), g_ini.end());

    g_calls = 0;
    const int state = fk::frame::LookupGoalState(kPath, goal, key, fallback);
    const int last = goal < 0 ? 0 : goal > fk::frame::kMaxGoalIndex ? fk::frame::kMaxGoalIndex : goal;
    // The lookup must ask for each section from 0 to last exactly once, with no early stop:
    // objective 2 means three calls.
    if (g_calls != last + 1) std::abort();
    int expected = fallback;
    for (int i = 0; i <= last; ++i) {
        // Asking with -1 makes a missing key look negative, so it leaves the earlier decision
        // alone. With values 1, -1 and 0 in OBJ_0 to OBJ_2, objective 1 gives 1 and objective 2
        // gives 0.
        const int v = ReadProfileInt(("OBJ_" + std::to_string(i)).c_str(), key, -1);
        if (v >= 0) expected = v != 0 ? 1 : 0;
    }
    if (state != expected) std::abort();
    return 0;
}
