// patchscript.asi loaded into the simulated host: the lines of ".\sprint.txt" land in host memory
// under a protection change, unwritable addresses are skipped, a missing file changes nothing,
// floats read the same under a comma locale.
#include <windows.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "hostsim/fixture.h"

namespace {

using hostsim::Addr;
using Bytes = std::vector<std::uint8_t>;

constexpr Addr kCode = 0x450000;     // INT3 code, execute-read
constexpr Addr kData = 0x1500000;    // zeroed data, read-write

class PatchScriptTest : public hostsim::HostTest {
protected:
    void WriteScript(const std::string& text) { ASSERT_TRUE(Scratch().Write("sprint.txt", text)); }
    // The Plugin object lives only for this call, so the tests look at host memory after it has
    // been destroyed.
    static void Attach() { hostsim::Plugin plugin("patchscript.asi"); }
    static Bytes At(Addr at, std::size_t n) { return hostsim::Snapshot(at, at + n); }
};

std::string Hex(Addr a) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(a));
    return text;
}

struct HostLineCase {
    Addr at;
    std::string value;  // VALUE [SIZE] after the address
    // Runs past the last written byte, so the trailing 0xCC in code, or 0x00 in data, also shows
    // that the line wrote no further.
    Bytes expected;     // bytes from `at` after the script ran
};

TEST_F(PatchScriptTest, EveryKindLandsInCodeAndDataWithProtectionRestored) {
    // The addresses are 0x10 apart and the longest expectation has seven bytes, so no case can
    // disturb another. Rows that expect only 0xCC are lines that must write nothing, such as "P
    // 200" or a value after a double blank.
    const HostLineCase cases[] = {
        {kCode + 0x00, "100", {0x64, 0xCC}},
        {kCode + 0x10, "100 4", {0x64, 0, 0, 0, 0xCC}},
        {kCode + 0x20, "0x1234", {0x34, 0x12, 0xCC}},
        {kCode + 0x30, "0x123456", {0x56, 0x56, 0x56, 0xCC}},
        {kCode + 0x40, "-1 2", {0xFF, 0xFF, 0xCC}},
        {kCode + 0x50, "P 5", {0x90, 0x90, 0x90, 0x90, 0x90, 0xCC}},
        {kCode + 0x60, "L", {0x00, 0xCC}},
        {kCode + 0x70, "P 200", {0xCC}},
        {kCode + 0x80, "1.5", {0x00, 0x00, 0xC0, 0x3F, 0xCC}},
        {kCode + 0x90, "1,0x100", {0x01, 0xCC, 0x00, 0x01, 0xCC}},
        {kCode + 0xA0, "\"abc\" 3", {0x61, 0x62, 0x63, 0, 0, 0, 0xCC}},
        {kCode + 0xB0, " 0x90", {0xCC}},
        {kCode + 0xC0, "010 3", {0x08, 0x08, 0x08, 0xCC}},
        {kData + 0x00, "0x11223344", {0x44, 0x33, 0x22, 0x11, 0x00}},
        {kData + 0x10, "1,2,3 2", {1, 0, 2, 0, 3, 0, 0}},
    };
    std::string script = "# every kind\r\n\r\n";
    for (const auto& c : cases) script += Hex(c.at) + " " + c.value + "\r\n";
    // A commented-out line aimed at real code: had it run, the 0xCC at kCode + 0xD0 would be 0x90.
    script += '#';
    script += Hex(kCode + 0xD0);
    script += " 0x90\r\n";
    WriteScript(script);
    // Taken before the plug-in runs, since the patching changes the protection and must put this
    // one back.
    const auto codeProtection = hostsim::ProtectionAt(kCode);
    const auto dataProtection = hostsim::ProtectionAt(kData);

    Attach();

    for (const auto& c : cases) EXPECT_EQ(c.expected, At(c.at, c.expected.size())) << Hex(c.at) << " " << c.value;
    EXPECT_EQ(Bytes{0xCC}, At(kCode + 0xD0, 1));
    EXPECT_EQ(codeProtection, hostsim::ProtectionAt(kCode));
    EXPECT_EQ(dataProtection, hostsim::ProtectionAt(kData));
}

TEST_F(PatchScriptTest, UnwritableAddressIsSkippedAndLaterLinesApply) {
    // Reserved but not committed, so there is no memory behind the address and a plain write to it
    // would fault.
    void* reserved = VirtualAlloc(nullptr, 0x10000, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(nullptr, reserved);
    const Addr unwritable = reinterpret_cast<Addr>(reserved);
    // Two lines that cannot be applied, a value and a fill, stand between two good ones. The 0x33
    // behind the 0x11 shows that the script went on after them.
    WriteScript(Hex(kCode) + " 0x11\n" + Hex(unwritable) + " 0x22\n" + Hex(unwritable) + " P 9\n" +
                Hex(kCode + 1) + " 0x33\n");
    Attach();
    EXPECT_EQ((Bytes{0x11, 0x33}), At(kCode, 2));
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(0u, VirtualQuery(reserved, &info, sizeof info));
    // Still only reserved: the lines were skipped, and the pages were not committed to make them
    // writable.
    EXPECT_EQ(static_cast<DWORD>(MEM_RESERVE), info.State);
    VirtualFree(reserved, 0, MEM_RELEASE);
}

// The C runtime's locale switched to German (',' as the decimal point) for one test.
class GermanLocale {
public:
    // setlocale returns null when the locale is not available and leaves the current one in place,
    // so the test must ask Set() before relying on the comma.
    GermanLocale() : set_(std::setlocale(LC_ALL, "German") != nullptr) {}
    ~GermanLocale() { std::setlocale(LC_ALL, "C"); }
    bool Set() const { return set_; }

private:
    bool set_;
};

TEST_F(PatchScriptTest, FloatsReadWithAPointUnderACommaLocale) {
    // Declared before the script runs, so German is in force while the floats are read. Its
    // destructor brings back "C" even when an ASSERT leaves the test early.
    const GermanLocale german;
    ASSERT_TRUE(german.Set());
    ASSERT_STREQ(",", std::localeconv()->decimal_point);
    WriteScript(Hex(kData + 0x20) + " 0.5\r\n" + Hex(kData + 0x30) + " -12.75e1\r\n");
    Attach();
    EXPECT_EQ((Bytes{0x00, 0x00, 0x00, 0x3F}), At(kData + 0x20, 4));  // 0.5f
    // -127.5f is 0xC2FF0000, lowest byte first.
    EXPECT_EQ((Bytes{0x00, 0x00, 0xFF, 0xC2}), At(kData + 0x30, 4));  // -127.5f
}

TEST_F(PatchScriptTest, MissingFileChangesNothing) {
    // No script was written, so the whole host range is compared and not just a few addresses.
    const Bytes before = hostsim::Snapshot(hostsim::kHostLow, hostsim::kHostHigh);
    Attach();
    EXPECT_EQ("", hostsim::DescribeDifferences(before, hostsim::kHostLow));
}

}  // namespace
