// INI path resolution against the current directory.
#include <windows.h>

#include <cstring>
#include <string>

#include "common/inipath.h"
#include "hostsim/fixture.h"
#include "hostsim/hostile_args.h"

namespace {

// Resolves INI names into a fixed-size buffer with two functions and compares the results.
// Relative names are joined to the current directory, and an empty result means the name could not
// be resolved. The two differ for absolute paths: `ResolveIniPath` folds dot segments, while
// `ResolveIniPathKeepAbsolute` leaves the path as given.
class IniPathTest : public hostsim::HostTest {};

TEST_F(IniPathTest, CaseTable) {
    const std::string cwd = Scratch().Path();
    const std::string longName(300, 'a');
    struct Case { const char* name; const char* input; std::string plain; std::string keepAbsolute; };
    const Case cases[] = {
        {"null", nullptr, "", ""},
        {"empty", "", "", ""},
        {"relative", "mission.ini", cwd + "\\mission.ini", cwd + "\\mission.ini"},
        {"relative with dots", "sub\\..\\m.ini", cwd + "\\m.ini", cwd + "\\m.ini"},
        {"absolute with drive", "C:\\games\\m.ini", "C:\\games\\m.ini", "C:\\games\\m.ini"},
        {"drive with dots", "C:\\games\\x\\..\\m.ini", "C:\\games\\m.ini", "C:\\games\\x\\..\\m.ini"},
        {"UNC", "\\\\server\\share\\m.ini", "\\\\server\\share\\m.ini", "\\\\server\\share\\m.ini"},
        {"longer than 259", longName.c_str(), "", ""},
    };
    for (const Case& c : cases) {
        char out[fk::kIniPathSize];
        // The fill leaves no terminator or earlier result behind, so an expected empty string
        // proves that the function wrote one.
        std::memset(out, 'x', sizeof out);
        fk::ResolveIniPath(c.input, out);
        EXPECT_EQ(c.plain, std::string(out)) << c.name;
        std::memset(out, 'x', sizeof out);
        fk::ResolveIniPathKeepAbsolute(c.input, out);
        EXPECT_EQ(c.keepAbsolute, std::string(out)) << c.name;
    }
}

TEST_F(IniPathTest, AbsolutePathOfExactly259Fits) {
    // 3 + 256 = 259 characters, which with the terminator take 260 bytes.
    std::string path = "C:\\" + std::string(256, 'b');
    ASSERT_EQ(259u, path.size());
    char out[fk::kIniPathSize];
    fk::ResolveIniPath(path.c_str(), out);
    EXPECT_EQ(path, std::string(out));
    // One more character no longer fits. The result must be empty, not a cut-off path, which could
    // name another file.
    path += "c";
    fk::ResolveIniPath(path.c_str(), out);
    EXPECT_EQ("", std::string(out));
}

TEST_F(IniPathTest, UnreadablePathsAreUnresolvable) {
    hostsim::HostileArgs hostile;
    // Both functions must find out that the pointer cannot be read before they use it as a string.
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        const auto* path = static_cast<const char*>(p.pointer);
        char out[fk::kIniPathSize];
        std::memset(out, 'x', sizeof out);
        fk::ResolveIniPath(path, out);
        EXPECT_STREQ("", out) << p.name;
        std::memset(out, 'x', sizeof out);
        fk::ResolveIniPathKeepAbsolute(path, out);
        EXPECT_STREQ("", out) << p.name;
    }
}

}  // namespace
