// The text form ignores the user's locale: with ',' as the decimal separator (C locale and C++
// global locale) the same text compiles to the same bytes and decompiles to the same text.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "core/ipl_binary.h"
#include "core/ipl_text.h"

namespace iplconv {
namespace {

const char kText[] =
    "inst\n"
    "1234, lamppost, 0, 10.5, -3.25, 7.125e1, 0.70711, 0, 0, 0.70711, -1\n"
    "4294967295, dummy, 3000000000, 2488.56250, -1.50000, 0.1, 0, 0, 0, 1, 7\n"
    "end\ncars\n"
    "1.5, -2.25, 3e-3, -314.16, -1, -1, -1, 4294967295, 5, 6, -1, -1\n"
    "end\n";

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

struct Converted {
    std::vector<unsigned char> binary;
    std::string text;
};

Converted ConvertBothWays() {
    IplBinary ipl;
    IplError error;
    EXPECT_TRUE(ParseTextIpl(kText, ipl, error)) << error.message;
    Converted c;
    c.binary = WriteBinaryIpl(ipl);
    IplBinary read;
    EXPECT_TRUE(ReadBinaryIpl(c.binary.data(), c.binary.size(), read, error)) << error.message;
    c.text = WriteTextIpl(read);
    return c;
}

// A C locale with ',' as decimal point, if the machine has one (LOCPATH may name generated ones).
bool SelectCommaCLocale() {
#ifdef IPLCONV_LOCALE_DIR
    setenv("LOCPATH", IPLCONV_LOCALE_DIR, 0);
#endif
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') return true;
    }
    std::setlocale(LC_ALL, "C");
    return false;
}

TEST(IplLocale, CommaDecimalSeparatorChangesNothing) {
    const Converted reference = ConvertBothWays();
    ASSERT_EQ(reference.binary.size(), 76u + 2 * 40u + 48u);

    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const bool cLocale = SelectCommaCLocale();
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");  // the C++ global locale is in force
    if (cLocale) {
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%.1f", 1.5);
        EXPECT_STREQ(buffer, "1,5");
    } else {
        std::printf("note: no C locale with ',' as decimal point here; only the C++ locale is set\n");
    }

    const Converted underComma = ConvertBothWays();
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(underComma.binary, reference.binary);
    EXPECT_EQ(underComma.text, reference.text);
    EXPECT_NE(reference.text.find("2488.56250, -1.50000"), std::string::npos) << reference.text;
}

}  // namespace
}  // namespace iplconv
