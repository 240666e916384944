// The start-up log of every plug-in, on the real DLLs in the simulated host: with "<plugin>.log"
// beside the plug-in, every host change it made at start is listed as installed, a site another
// plug-in redirected first is listed as chained, a refused site is listed with its reason and an
// INI value moved into range is listed once; without the file, no file appears.
#include <windows.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/host/framelimit.h"
#include "common/host/mousestate.h"
#include "common/host/sites.h"
#include "common/host/tasks.h"
#include "hostsim/debug_output.h"
#include "hostsim/fixture.h"

namespace {

using hostsim::Addr;

// What the tests expect of one plug-in. The name without its extension serves twice: it forms the
// name of the log file, and it must be the first word in that log.
struct LogPlugin {
    const char* file;
    const char* name;
    bool changesHost;  // writes host code at start
    bool keptLoaded;   // its start-up work runs on a thread of its own after the load returns
};

// Tests pick entries by position: 0 is fieldkit, 3 is pointerinput and 6 is staleward. Add new
// plug-ins at the end, or adjust those indices.
const LogPlugin kPlugins[] = {
    {"fieldkit.asi", "fieldkit", true, false},      {"wideview.asi", "wideview", true, false},
    {"aspectfix.asi", "aspectfix", true, false},    {"pointerinput.asi", "pointerinput", true, false},
    {"skyshade.asi", "skyshade", true, false},      {"patchscript.asi", "patchscript", true, false},
    {"staleward.asi", "staleward", true, false},    {"entrylocator.dll", "entrylocator", false, false},
    {"procreaper.asi", "procreaper", false, false}, {"tickfree.asi", "tickfree", true, true},
    {"roadtint.asi", "roadtint", true, false},
};

// patchscript's one line writes here: host code the simulator fills with INT3.
constexpr Addr kScriptPatched = hostsim::kHostLow + 0x4F000;
// The longest single write a plug-in makes at one site (an entry jump with its padding).
constexpr Addr kLongestWrite = 16;

// Its address is what the tests use: as the target of a call placed by "another plug-in", and as a
// point inside the test module from which that module's file name is found.
void __cdecl ForeignRoutine() {}

// Polls every 10 ms for about 30 seconds of sleeping. The condition is evaluated once more for the
// result, so it must give the same answer when asked again after success.
template <class Condition>
bool WaitFor(Condition done) {
    for (int i = 0; i < 3000 && !done(); ++i) Sleep(10);
    return done();
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Reads in binary mode, so CR LF stays in the text and the tests can search for whole line ends. A
// file that cannot be opened reads as empty, which lets a wait poll a log that does not exist yet.
std::string ReadFile(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// Splits at LF and drops one CR before it. A final line end does not produce an extra empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Eight upper-case digits with a 0x prefix, the form in which the tests search the log for
// addresses.
std::string Hex(Addr a) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(a));
    return text;
}

// Sites the log lists as installed.
std::set<Addr> InstalledSites(const std::vector<std::string>& lines) {
    std::set<Addr> sites;
    for (const std::string& line : lines) {
        // The first address of the line counts, and " installed" has to follow it. From "zones:
        // 0x0044F000 installed" the eight digits after 0x are read as base 16. A site listed by
        // several modules appears once in the set.
        const auto at = line.find("0x");
        if (at == std::string::npos || line.find(" installed", at) == std::string::npos) continue;
        sites.insert(static_cast<Addr>(std::stoul(line.substr(at + 2, 8), nullptr, 16)));
    }
    return sites;
}

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" occurs twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Loads plug-ins from the scratch folder and reads their logs there. A test that wants a log calls
// OptIn before Load, since the file has to exist when the plug-in starts.
class StartLogTest : public hostsim::HostTest {
protected:
    // The plug-ins are unloaded before the base class tears down the host they were working on.
    void TearDown() override {
        for (HMODULE m : loaded_) FreeLibrary(m);
        loaded_.clear();
        HostTest::TearDown();
    }

    // The built plug-in copied into the game folder and loaded from there, as a player has it.
    HMODULE Load(const LogPlugin& p) {
        const std::string copy = Scratch().File(p.file);
        // FALSE allows overwriting, which is needed when a test loads the same plug-in again.
        // Windows refuses to overwrite a DLL that is still loaded, so the earlier copy must be
        // freed first.
        EXPECT_TRUE(CopyFileA((hostsim::BinDir() + "\\" + p.file).c_str(), copy.c_str(), FALSE));
        const HMODULE module = LoadLibraryA(copy.c_str());
        EXPECT_NE(module, nullptr) << p.file << " (error " << GetLastError() << ")";
        // A plug-in with its own thread is not recorded for unloading: freeing it could remove the
        // code that thread is running.
        if (module && !p.keptLoaded) loaded_.push_back(module);
        return module;
    }

    // An empty file is enough to switch logging on. A failed assertion here leaves this helper but
    // not the calling test.
    void OptIn(const LogPlugin& p) { ASSERT_TRUE(Scratch().Write(LogName(p), "")); }
    static std::string LogName(const LogPlugin& p) { return std::string(p.name) + ".log"; }
    std::string Log(const LogPlugin& p) const { return ReadFile(Scratch().File(LogName(p))); }

    // Start-up ended: for a plug-in working on its own thread, once its last line is there.
    void AwaitStart(const LogPlugin& p, const std::string& lastLine) {
        // The other plug-ins finish their start-up before LoadLibrary returns, so their log can be
        // read at once.
        if (p.keptLoaded) {
            EXPECT_TRUE(WaitFor([&] { return Log(p).find(lastLine) != std::string::npos; }));
        }
    }

    // Modules still to be freed, one entry for each Load that has to be balanced.
    std::vector<HMODULE> loaded_;
};

// Compares host memory before and after each load, and looks for a listed site that explains every
// changed byte. This also finds a write that a plug-in forgot to log.
TEST_F(StartLogTest, EveryHostChangeAtStartIsListedAsInstalled) {
    // Gives patchscript something to do: 100 is written as the single byte 64 over the INT3 fill.
    ASSERT_TRUE(Scratch().Write("sprint.txt", Hex(kScriptPatched) + " 100\r\n"));
    for (const LogPlugin& p : kPlugins) {
        SCOPED_TRACE(p.name);
        hostsim::ResetHost();
        OptIn(p);
        // Taken after the reset and before the load, so a difference found later comes from this
        // plug-in's start.
        const auto before = hostsim::Snapshot(hostsim::kHostLow, hostsim::kHostHigh);
        ASSERT_NE(Load(p), nullptr);
        AwaitStart(p, " installed");

        const std::string log = Log(p);
        const auto lines = Lines(log);
        ASSERT_GE(lines.size(), 2u) << log;
        // rfind with position 0 can match only at the start of the line, so a result of 0 means
        // "begins with".
        EXPECT_EQ(0u, lines[0].rfind(std::string(p.name) + " ", 0)) << "name and version first: " << lines[0];
        EXPECT_EQ(0u, lines[1].rfind("host: ", 0)) << lines[1];
        EXPECT_EQ(0, Count(log, "refused")) << log;
        EXPECT_EQ(0, Count(log, "chained")) << log;

        const std::set<Addr> sites = InstalledSites(lines);
        // Checks both directions: a plug-in that changes the host must list a site, and one that
        // does not must list none.
        EXPECT_EQ(p.changesHost, !sites.empty()) << log;
        const auto* now = reinterpret_cast<const std::uint8_t*>(hostsim::kHostLow);
        std::string unlisted;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] == now[i]) continue;
            const Addr at = hostsim::kHostLow + i;
            // upper_bound finds the first site above the byte, so the one before it is the nearest
            // site at or below. A site S accounts for S up to S + 15; a changed byte at S + 16, or
            // one below the lowest site, is unlisted.
            const auto site = sites.upper_bound(at);
            if (site == sites.begin() || at - *std::prev(site) >= kLongestWrite) unlisted += Hex(at) + " ";
        }
        EXPECT_EQ("", unlisted) << "host bytes changed at start but not listed\n" << log;
    }
}

// Looks for the "on" line of each module by name, so that a failure tells which one did not report
// its start.
TEST_F(StartLogTest, ModulesOfFieldkitEachSayWhetherTheyStarted) {
    const LogPlugin& fieldkit = kPlugins[0];
    OptIn(fieldkit);
    ASSERT_NE(Load(fieldkit), nullptr);
    const std::string log = Log(fieldkit);
    EXPECT_NE(log.find("host: 1.0 US\r\n"), std::string::npos) << log;
    for (const char* module : {"corpses", "handcuffs", "seccam", "spawner", "spray", "lasers", "zones", "fixcam",
                               "weaponlight", "video"}) {
        EXPECT_NE(log.find(std::string(module) + ": on\r\n"), std::string::npos) << module << "\n" << log;
    }
}

// One site taken over before the plug-in loads. An empty chainedLine means that the test expects
// no particular module name before the address.
struct ForeignCase {
    const LogPlugin& plugin;
    Addr site;
    const char* chainedLine;    // the line naming the site as chained
    const char* installedLine;  // a line of the same site listed as installed; null when none
};

TEST_F(StartLogTest, SiteRedirectedFirstByAnotherPluginIsListedAsChained) {
    const ForeignCase cases[] = {
        // The cameras chain onto the other plug-in; the zones chain onto the cameras.
        {kPlugins[0], host::sites::kDrawScriptText, "seccam: ", "zones: "},
        {kPlugins[0], host::sites::kAudioServiceCall, "weaponlight: ", nullptr},
        {kPlugins[3], host::mousestate::kIsPressedCall, "", nullptr},
    };
    char self[MAX_PATH] = {};
    HMODULE testModule = nullptr;
    // The module is looked up by an address inside it, and its reference count stays unchanged, so
    // the handle must not be freed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ForeignRoutine), &testModule);
    GetModuleFileNameA(testModule, self, MAX_PATH);
    // Keeps the part after the last backslash. Without a backslash npos + 1 wraps to 0 and the
    // whole name remains.
    const std::string selfName = std::string(self).substr(std::string(self).find_last_of('\\') + 1);
    for (const ForeignCase& c : cases) {
        SCOPED_TRACE(Hex(c.site));
        // A DLL that is still loaded would just gain a reference and not run its start-up again,
        // so the previous case is unloaded first. Then the host is reset, the foreign call is
        // placed, and only after that does the plug-in load and find it.
        for (HMODULE m : loaded_) FreeLibrary(m);
        loaded_.clear();
        hostsim::ResetHost();
        hostsim::PlaceCall(c.site, reinterpret_cast<const void*>(&ForeignRoutine));
        OptIn(c.plugin);
        ASSERT_NE(Load(c.plugin), nullptr);
        const std::string log = Log(c.plugin);
        const std::string chained = std::string(c.chainedLine) + Hex(c.site) + " chained onto a foreign redirection (to " +
                                    Hex(reinterpret_cast<Addr>(&ForeignRoutine)) + " in " + selfName + ")\r\n";
        EXPECT_NE(log.find(chained), std::string::npos) << chained << "\n" << log;
        EXPECT_EQ(1, Count(log, Hex(c.site) + " chained")) << log;
        // The same address may appear a second time as installed, when a later module of the same
        // plug-in chains onto the earlier one and not onto the foreign routine.
        if (c.installedLine) {
            const std::string installed = std::string(c.installedLine) + Hex(c.site) + " installed\r\n";
            EXPECT_NE(log.find(installed), std::string::npos) << log;
        }
    }
}

// The line is a printf format whose single %s receives the site's address.
struct RefusedCase {
    const LogPlugin& plugin;
    Addr site;
    const char* line;
};

TEST_F(StartLogTest, RefusedSiteIsListedWithItsReason) {
    hostsim::SilenceDebugOutput(reinterpret_cast<const void*>(&ForeignRoutine));
    const RefusedCase cases[] = {
        {kPlugins[3], host::mousestate::kIsPressedCall, "%s refused: not a call (byte CC)"},
        {kPlugins[6], host::tasks::kGetSimplestActiveTask, "%s refused: the routine's entry does not hold the 1.0 US code"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.plugin.name);
        for (HMODULE m : loaded_) FreeLibrary(m);
        loaded_.clear();
        hostsim::ResetHost();
        // Eight INT3 bytes replace what the plug-in expects at the site, which is where the "byte
        // CC" of the first message comes from. This must follow the reset, which would otherwise
        // undo it.
        hostsim::FillHost(c.site, hostsim::kInt3, 8);
        OptIn(c.plugin);
        ASSERT_NE(Load(c.plugin), nullptr);
        char line[128];
        std::snprintf(line, sizeof line, c.line, Hex(c.site).c_str());
        const std::string log = Log(c.plugin);
        EXPECT_NE(log.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << log;
        // One spoiled site must give one refusal, so no other site of the plug-in may be refused
        // along with it.
        EXPECT_EQ(1, Count(log, "refused")) << log;
    }
}

TEST_F(StartLogTest, IniFilesAndValuesMovedIntoRangeAreListedOnce) {
    const LogPlugin& fieldkit = kPlugins[0];
    // DANGER_FAIL and PRESET lie above their range and HEAL_RSTAR below it, while SAFE_HP is
    // acceptable and must stay out of the log.
    ASSERT_TRUE(Scratch().Write("mission.ini", "[ZONES]\r\nDANGER_FAIL=9\r\nHEAL_RSTAR=-3\r\nSAFE_HP=50\r\n"
                                               "[FIXCAM]\r\nPRESET=99\r\n"));
    OptIn(fieldkit);
    const HMODULE module = Load(fieldkit);
    ASSERT_NE(module, nullptr);
    using LoadFn = void(__cdecl*)(const char*);
    const auto loadZones = reinterpret_cast<LoadFn>(reinterpret_cast<void*>(GetProcAddress(module, "Zones_LoadFromIni")));
    const auto loadFixCam = reinterpret_cast<LoadFn>(reinterpret_cast<void*>(GetProcAddress(module, "FixCam_LoadFromIni")));
    ASSERT_TRUE(loadZones && loadFixCam);
    // The second pass meets the same file and the same values again and must add no further lines.
    for (int i = 0; i < 2; ++i) {
        loadZones("mission.ini");
        loadFixCam("mission.ini");
    }
    const std::string log = Log(fieldkit);
    EXPECT_EQ(1, Count(log, "ini file: " + Scratch().File("mission.ini") + "\r\n")) << log;
    EXPECT_EQ(1, Count(log, "ini value DANGER_FAIL: given 9, used 4\r\n")) << log;
    EXPECT_EQ(1, Count(log, "ini value HEAL_RSTAR: given -3, used 0\r\n")) << log;
    EXPECT_EQ(0, Count(log, "SAFE_HP")) << "a value used as given is not listed\n" << log;
    // The value used depends on the number of presets, so the search stops before it.
    EXPECT_EQ(1, Count(log, "ini value PRESET: given 99, used ")) << log;
}

// The same loads without OptIn. The script is still written, so that patchscript has real work it
// could have logged.
TEST_F(StartLogTest, WithoutTheFileNoFileIsCreated) {
    ASSERT_TRUE(Scratch().Write("sprint.txt", Hex(kScriptPatched) + " 100\r\n"));
    for (const LogPlugin& p : kPlugins) {
        SCOPED_TRACE(p.name);
        hostsim::ResetHost();
        ASSERT_NE(Load(p), nullptr);
        if (p.keptLoaded) {
            // Its thread has written the limiter: start-up is over.
            const auto before = hostsim::Snapshot(host::framelimit::kFrameLimiter, host::framelimit::kFrameLimiter + 3);
            EXPECT_TRUE(WaitFor([&] {
                return hostsim::Snapshot(host::framelimit::kFrameLimiter, host::framelimit::kFrameLimiter + 3) != before;
            }));
        }
        EXPECT_FALSE(FileExists(Scratch().File(LogName(p))));
        WIN32_FIND_DATAA found;
        // The wildcard also catches a log created under an unexpected name, or one left by a
        // plug-in earlier in the loop.
        const HANDLE find = FindFirstFileA(Scratch().File("*.log").c_str(), &found);
        EXPECT_EQ(INVALID_HANDLE_VALUE, find) << found.cFileName;
        if (find != INVALID_HANDLE_VALUE) FindClose(find);
    }
}

}  // namespace
