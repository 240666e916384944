// The reader never goes past its data: short files and counts beyond the data are refused.
#include <gtest/gtest.h>

#include "byte_image.h"
#include "core/ipl_binary.h"

namespace iplconv {
namespace {

using iplconv_test::ByteImage;

// The message is only a part of the expected error text, so a case pins down the reason and the
// numbers without repeating the whole wording.
struct ReadCase {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* message;
};

std::vector<unsigned char> Truncated(std::vector<unsigned char> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(IplBinaryReader, RefusesWhatIsNoCompleteBinaryIpl) {
    // One instance of 10 fields and one car of 12, four bytes each: 76 + 40 + 48 = 164 bytes. The
    // cut cases stop one byte before the end of a record, at 115 and 163.
    const std::vector<unsigned char> oneEach = [] {
        ByteImage image;
        image.Header(1, 1);
        for (int i = 0; i < 10 + 12; ++i) image.Int(i);
        return image.bytes;
    }();
    // The last two cases need 64-bit sizes. 2147483647 * (40 + 48) + 76 gives 188978561012.
    // 107374183 * 40 is 4294967320, which would shrink to 24 in 32 bits, so the true need of
    // 4294967396 bytes would be lost.
    const ReadCase cases[] = {
        {"empty", {}, "This isn't a correct binary ipl"},
        {"three bytes", ByteImage().Text("bnr").bytes, "This isn't a correct binary ipl"},
        {"magic differs in case", ByteImage().Text("BNRY").Header(0, 0).bytes,
         "This isn't a correct binary ipl"},
        {"text IPL", ByteImage().Text("inst\r\nend\r\n").bytes, "This isn't a correct binary ipl"},
        {"magic only", ByteImage().Text("bnry").bytes, "ends inside its 76-byte header"},
        {"header cut", Truncated(ByteImage().Header(0, 0).bytes, 75), "ends inside its 76-byte header"},
        {"instance cut", Truncated(oneEach, 76 + 39), "need 164 bytes, the file has 115"},
        {"car cut", Truncated(oneEach, 76 + 40 + 47), "need 164 bytes, the file has 163"},
        {"counts far beyond the data", ByteImage().Header(0x7FFFFFFF, 0x7FFFFFFF).bytes,
         "2147483647 instance and 2147483647 car records need 188978561012 bytes"},
        {"counts whose 32-bit products wrap", ByteImage().Header(0x6666667, 0).bytes,
         "107374183 instance and 0 car records need 4294967396 bytes"},
    };
    for (const ReadCase& c : cases) {
        IplBinary ipl;
        // A marker value: if it is still 55 afterwards, the refused read did not touch the
        // caller's header.
        ipl.header.noii = 55;
        IplError error;
        EXPECT_FALSE(ReadBinaryIpl(c.bytes.data(), c.bytes.size(), ipl, error)) << c.name;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.name << ": " << error.message;
        EXPECT_EQ(ipl.header.noii, 55) << c.name << ": output touched";
    }
}

TEST(IplBinaryReader, ReadsRecordsRightAfterTheHeaderAndIgnoresTrailingData) {
    ByteImage image;
    image.Header(1, 1);
    // Each field holds its own position, 1 to 22, so a field read from the wrong offset shows its
    // number. rotW is the 7th, lod the 10th, angle the 14th and the last car value the 22nd.
    image.Float(1).Float(2).Float(3).Float(4).Float(5).Float(6).Float(7).Int(8).Int(9).Int(10);
    image.Float(11).Float(12).Float(13).Float(14);
    for (int i = 15; i <= 22; ++i) image.Int(i);
    image.Text("further sections the converter does not handle");
    IplBinary ipl;
    IplError error;
    ASSERT_TRUE(ReadBinaryIpl(image.bytes.data(), image.bytes.size(), ipl, error)) << error.message;
    ASSERT_EQ(ipl.instances.size(), 1u);
    ASSERT_EQ(ipl.cars.size(), 1u);
    EXPECT_EQ(ipl.instances[0].rotW, 7.0f);
    EXPECT_EQ(ipl.instances[0].lod, 10);
    EXPECT_EQ(ipl.cars[0].angle, 14.0f);
    EXPECT_EQ(ipl.cars[0].values[7], 22);
}

TEST(IplBinaryReader, NegativeCountsReadNoRecordsAndNeedNoData) {
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int. Negative counts act as zero when sizing the data, while the header keeps the value as
    // read.
    const std::vector<unsigned char> bytes = ByteImage().Header(-1, -2147483647 - 1).bytes;
    IplBinary ipl;
    IplError error;
    ASSERT_TRUE(ReadBinaryIpl(bytes.data(), bytes.size(), ipl, error)) << error.message;
    EXPECT_TRUE(ipl.instances.empty());
    EXPECT_TRUE(ipl.cars.empty());
    EXPECT_EQ(ipl.header.nopc, -2147483647 - 1);
}

}  // namespace
}  // namespace iplconv
