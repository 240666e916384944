// The compiler's refusals: each names its line and the problem, and nothing is produced.
#include <gtest/gtest.h>

#include "core/ipl_text.h"

namespace iplconv {
namespace {

// Carries the 11 fields of an instance line together with its own line break. Each use in a joined
// text therefore adds exactly one line, and the expected line numbers below rely on that.
const std::string kInst = "1234, lamppost, 0, 10.5, -3.25, 7, 0, 0, 0, 1, -1\n";
// Carries the 12 fields of a car line, with the angle in field 4, and its own line break. The
// 13-field case cuts that break off with substr, so that ", 9" lands on the same line instead of
// starting a new one.
const std::string kCar = "1, 2, 3, -314.16, -1, -1, -1, 4, 5, 6, -1, -1\n";

// One text that must be refused, with the place and the wording the error has to report. The name
// only labels failed checks.
struct ErrorCase {
    const char* name;
    std::string text;
    std::size_t line;     // 1-based; 0 when the whole text is at fault
    const char* message;  // part of the message
};

TEST(IplCompileErrors, EachNamesItsLine) {
    // Several rows differ only in the limit they reach. An unquoted 1,5 splits in two and gives 12
    // fields, while the quoted "1,5" stays field 4 and fails as a number. 1e999 exceeds a double,
    // 1e39 only a float. The car angle needs 1e41 because it is divided by -100 before it is
    // stored: -1e39 is still too large for a float, whereas 1e39 would shrink to a fitting -1e37.
    const ErrorCase cases[] = {
        {"no marker", "1, 2, 3\n", 0, "Error on compiling"},
        {"empty text", "", 0, "Error on compiling"},
        {"lookalike markers only", "insts\n[inst]\nen d\n", 0, "Error on compiling"},
        {"no inst", "end\ncars\nend\n", 0, "missing the \"inst\" line"},
        {"no instance end", "inst\ncars\nend\n", 0, "missing the instance section \"end\" line"},
        {"no cars", "inst\nend\n", 0, "missing the \"cars\" line"},
        {"no car end", "inst\nend\ncars\n", 0, "missing the car section \"end\" line"},
        {"end before inst", "end\ninst\ncars\nend\n", 1,
         "the instance section \"end\" line must come after the \"inst\" line (line 2)"},
        {"second inst after its end", "inst\n" + kInst + "end\ninst\ncars\nend\n", 4,
         "a second \"inst\" line; the first is line 1"},
        {"second cars after the car end", "inst\nend\ncars\n" + kCar + "end\ncars\n", 6,
         "a second \"cars\" line; the first is line 3"},
        {"second inst inside the section", "inst\n" + kInst + "INST\n" + kInst + "end\ncars\nend\n", 3,
         "a second \"inst\" line; the first is line 1"},
        {"record between the sections", "inst\n" + kInst + "end\n" + kInst + "cars\nend\n", 4,
         "this line lies outside the \"inst\" and \"cars\" sections"},
        {"record before inst", kInst + "inst\nend\ncars\nend\n", 1, "outside the \"inst\" and \"cars\""},
        {"record after the car end", "inst\nend\ncars\nend\n" + kCar, 5, "outside the \"inst\" and \"cars\""},
        {"second end in the instance section", "inst\n" + kInst + "end\n\n# x\nend\ncars\nend\n", 6,
         "an \"end\" line outside the \"inst\" and \"cars\" sections"},
        {"further section before cars", "inst\n" + kInst + "end\npath\n" + kInst + "end\ncars\nend\n", 4,
         "outside the \"inst\" and \"cars\" sections"},
        {"comma as decimal point unquoted", "inst\n1, a, 0, 1,5, 2, 3, 0, 0, 0, 1, -1\nend\ncars\nend\n", 2,
         "this instance line has 12 fields, more than the 11 it takes"},
        {"fields after the eleventh", "inst\n1, a, 0, 1, 2, 3, 0, 0, 0, 1, -1, x\nend\ncars\nend\n", 2,
         "has 12 fields, more than the 11"},
        {"fields after the twelfth", "inst\nend\ncars\n" + kCar.substr(0, kCar.size() - 1) + ", 9\nend\n", 4,
         "this car line has 13 fields, more than the 12 it takes"},
        {"overflow beyond the double range", "inst\n1, a, 0, 1e999, 2, 3, 0, 0, 0, 1, -1\nend\ncars\nend\n", 2,
         "field 4 (position x) \"1e999\""},
        {"short instance line", "inst\n" + kInst + "1, a, 0, 1, 2, 3, 0, 0, 0, 1\nend\ncars\nend\n", 3,
         "this instance line has 10 of the 11 fields it needs"},
        {"short car line", "inst\nend\ncars\n1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\nend\n", 4,
         "this car line has 11 of the 12 fields it needs"},
        {"empty instance line", "inst\n" + kInst + "\n" + kInst + "end\ncars\nend\n", 3,
         "empty line in the instance section"},
        {"blank car line", "inst\nend\ncars\n   \t\nend\n", 4, "empty line in the car section"},
        {"comment line", "inst\n# lamps\nend\ncars\nend\n", 2, "has 2 of the 11 fields"},
        {"bad model id", "inst\nlamp, a, 0, 1, 2, 3, 0, 0, 0, 1, -1\nend\ncars\nend\n", 2,
         "field 1 (model id) \"lamp\" is not a whole number"},
        {"model id out of range", "inst\n4294967296, a, 0, 1, 2, 3, 0, 0, 0, 1, -1\nend\ncars\nend\n", 2,
         "field 1 (model id) \"4294967296\""},
        {"interior with decimals", "inst\n1, a, 0.5, 1, 2, 3, 0, 0, 0, 1, -1\nend\ncars\nend\n", 2,
         "field 3 (interior)"},
        {"comma as decimal point", "inst\n1, a, 0, \"1,5\", 2, 3, 0, 0, 0, 1, -1\nend\ncars\nend\n", 2,
         "field 4 (position x) \"1,5\" is not a decimal number"},
        {"bad rotation", "inst\n1, a, 0, 1, 2, 3, 0, 0, 0, one, -1\nend\ncars\nend\n", 2,
         "field 10 (rotation w)"},
        {"bad LOD", "inst\n1, a, 0, 1, 2, 3, 0, 0, 0, 1, -\nend\ncars\nend\n", 2, "field 11 (LOD index)"},
        {"float overflow", "inst\n1, a, 0, 1e39, 2, 3, 0, 0, 0, 1, -1\nend\ncars\nend\n", 2,
         "field 4 (position x) \"1e39\""},
        {"bad angle", "inst\nend\ncars\n1, 2, 3, x, -1, -1, -1, 4, 5, 6, -1, -1\nend\n", 4, "field 4 (angle)"},
        {"angle beyond the float range", "inst\nend\ncars\n1, 2, 3, 1e41, -1, -1, -1, 4, 5, 6, -1, -1\nend\n",
         4, "field 4 (angle)"},
        {"bad car value 8", "inst\nend\ncars\n" + kCar + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, x\nend\n", 5,
         "field 12 (car value 8)"},
    };
    // Result and error are created anew for each case, so nothing left by one refusal can satisfy
    // the checks of the next. The checks are non-fatal, so one bad row does not hide the others.
    for (const ErrorCase& c : cases) {
        IplBinary ipl;
        ipl.header.noii = 77;  // must stay untouched
        IplError error;
        EXPECT_FALSE(ParseTextIpl(c.text, ipl, error)) << c.name;
        EXPECT_EQ(error.line, c.line) << c.name << ": " << error.message;
        // Searches for a part of the message, so a row can quote just the words that matter to it
        // and the rest of the wording may change.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
        // A parser that stored its own instance count before refusing the text would overwrite the
        // 77. Callers can thus keep their previous data after a failed compile.
        EXPECT_EQ(ipl.header.noii, 77) << c.name;
    }
}

}  // namespace
}  // namespace iplconv
