// fkdoctor's host-free readers: picture structure, PE words, INI reading as the profile functions
// do, and the nearest known key.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "tools/fkdoctor/core/game_version.h"
#include "tools/fkdoctor/core/ini_file.h"
#include "tools/fkdoctor/core/nearest_key.h"
#include "tools/fkdoctor/core/pe_image.h"
#include "tools/fkdoctor/core/picture_header.h"

namespace {

using fkdoctor::GameVersion;

// Writes the lowest byte first, as PE files store words. The string is not grown, so it must
// already reach past at + 3.
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v);
    s[at + 1] = static_cast<char>(v >> 8);
}

// A 32-bit PE with one section at RVA 0x424000 (host 0x824000) of `rawSize` bytes in the file
// (0x1000 in memory), holding `value` at host `address`.
std::string Exe(std::uint32_t address, std::uint32_t value, std::uint32_t rawSize = 0x1000) {
    // The headers take the first 0x200 bytes, and the section's data follows directly.
    std::string f(0x200 + rawSize, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    // The word at 0x3C gives the offset of the PE signature, which is why everything below counts
    // from 0x40.
    Put32(f, 0x3C, 0x40);
    std::memcpy(&f[0x40], "PE\0\0", 4);
    Put16(f, 0x44, fkdoctor::kMachineI386);
    Put16(f, 0x46, 1);
    // The size of the optional header is what leads a reader to the section table, so it must
    // agree with the 224 used for the section offset below.
    Put16(f, 0x54, 224);
    Put16(f, 0x58, 0x10B);
    Put32(f, 0x58 + 28, 0x400000);
    const std::size_t section = 0x58 + 224;
    // The size in memory stays 0x1000 whatever rawSize is. A smaller rawSize thus gives an address
    // that exists once loaded but has no bytes in the file.
    Put32(f, section + 8, 0x1000);
    Put32(f, section + 12, 0x424000);
    Put32(f, section + 16, rawSize);
    Put32(f, section + 20, 0x200);
    // Address 0x82457C is 0x57C into the section, so the word goes to file offset 0x77C. With
    // rawSize 0x400 it would end at 0x580, past the data, and is left out.
    if (address - 0x824000 + 4 <= rawSize) Put32(f, 0x200 + (address - 0x824000), value);
    return f;
}

TEST(DoctorVersion, WordsThroughTheSectionTable) {
    struct Case {
        std::uint32_t address, value, rawSize;
        GameVersion version;
        bool pointerInput;
    };
    // Each image holds a single word. The same value at either of two addresses means the US
    // version, but pointer input starts only with the first of them; one less in the value and
    // nothing is recognised.
    const Case cases[] = {
        {0x82457C, 38079, 0x1000, GameVersion::kUs, true},
        {0x824588, 38079, 0x1000, GameVersion::kUs, false},
        {0x8245BC, 38079, 0x1000, GameVersion::kEuropean, true},
        {0x82457C, 38078, 0x1000, GameVersion::kUnsupported, false},
        {0x82457C, 38079, 0x400, GameVersion::kUnsupported, false},  // packed: not in the file
    };
    for (const Case& c : cases) {
        const fkdoctor::VersionVerdict v = fkdoctor::ClassifyExecutable(Exe(c.address, c.value, c.rawSize));
        EXPECT_EQ(c.version, v.version) << std::hex << c.address << " " << c.rawSize;
        EXPECT_EQ(c.pointerInput, v.pointerInputStarts) << std::hex << c.address;
    }
    EXPECT_NE(std::string::npos, fkdoctor::ClassifyExecutable(Exe(0x82457C, 1, 0x400)).reason.find("filled only at run time"));
    // The text starts with the right two letters but is too short to hold the offset at 0x3C.
    EXPECT_NE(std::string::npos, fkdoctor::ClassifyExecutable("MZ not a program").reason.find("not a Windows program"));
    // Headers that claim more sections than the file holds are refused, never read past.
    std::string cut = Exe(0x82457C, 38079).substr(0, 0x58 + 224 + 20);
    // A section entry takes 40 bytes and the cut leaves 20, so the table ends before the entry's
    // file offset.
    EXPECT_EQ(GameVersion::kUnsupported, fkdoctor::ClassifyExecutable(cut).version);
}

std::string Png(bool goodCrc) {
    // 1 x 1 RGBA picture.
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
        0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
        0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed because the picture contains zero bytes.
    std::string s(reinterpret_cast<const char*>(bytes), sizeof bytes);
    // Offset 29 is the first checksum byte of the IHDR chunk: 8 for the signature, 4 for the
    // length, 4 for the name and 13 for the data. The data stays intact, so only the checksum can
    // be at fault.
    if (!goodCrc) s[29] ^= 1;
    return s;
}

TEST(DoctorPictures, StructureAndSize) {
    const std::string png = Png(true);
    fkdoctor::PictureHeader h = fkdoctor::ReadPictureHeader(png);
    ASSERT_TRUE(h.readable) << h.problem;
    EXPECT_EQ(1, h.width);
    EXPECT_EQ(1, h.height);
    EXPECT_EQ("chunk IHDR has a wrong checksum", fkdoctor::ReadPictureHeader(Png(false)).problem);
    // Every shorter prefix must be refused, the empty one included, so a correct header alone is
    // not enough: the file must be complete to its last byte.
    for (std::size_t cut = 0; cut < png.size(); ++cut) EXPECT_FALSE(fkdoctor::ReadPictureHeader(png.substr(0, cut)).readable) << cut;

    const std::string jpeg("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x20\x00\x40\x01\x01\x11\x00"
                           "\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x12\xFF\x00\x34\xFF\xD9", 31);
    h = fkdoctor::ReadPictureHeader(jpeg);
    ASSERT_TRUE(h.readable) << h.problem;
    // JPEG stores the height before the width; the two differ here, so a swap would show.
    EXPECT_EQ(64, h.width);
    EXPECT_EQ(32, h.height);
    for (std::size_t cut = 0; cut < jpeg.size(); ++cut) EXPECT_FALSE(fkdoctor::ReadPictureHeader(jpeg.substr(0, cut)).readable) << cut;
    EXPECT_EQ("neither a PNG nor a JPEG file", fkdoctor::ReadPictureHeader("GIF89a").problem);
}

TEST(DoctorIni, ReadsAsTheProfileFunctions) {
    const fkdoctor::IniFile ini("; note\r\n[zones]\r\n Count = 3 \r\nTXT=\"a b\"\r\ncount=9\r\n[ZONES]\r\nCOUNT=5\r\n");
    const fkdoctor::IniKey* k = ini.Find("ZONES", "COUNT");
    ASSERT_NE(nullptr, k);
    EXPECT_EQ("3", k->value);  // first section and first key of a name win, any letter case
    // Lines count from 1 and include the comment line.
    EXPECT_EQ(3, k->line);
    EXPECT_EQ("a b", ini.Find("Zones", "txt")->value);
    fkdoctor::SectionReader reader(ini, "ZONES");
    EXPECT_EQ(3, reader.ReadInt("COUNT", 7));
    EXPECT_EQ(7, reader.ReadInt("MISSING", 7));
    char text[3];
    // Three bytes hold two characters and the terminator; the result is the number of characters
    // copied, and the quotes are already gone.
    EXPECT_EQ(2, reader.ReadString("TXT", text, sizeof text));
    EXPECT_STREQ("a ", text);
    // A key is listed for having been asked for, even if the file lacks it.
    EXPECT_EQ((std::vector<std::string>{"COUNT", "MISSING", "TXT"}), reader.Asked());
    const struct {
        const char* text;
        int value;
    } ints[] = {{"12", 12}, {"-4x", -4}, {"+7", 7}, {"abc", 0}, {"0x10", 0}, {"2.9", 2}};
    // An optional sign and the leading digits count, and reading stops at the first other
    // character, so 0x10 gives 0 and 2.9 gives 2.
    for (const auto& c : ints) EXPECT_EQ(c.value, fkdoctor::ProfileInt(c.text)) << c.text;
}

TEST(DoctorKeys, NearestKnownKey) {
    const std::vector<std::string> known = {"HD_IMG2", "HS_IMG2", "HH_IMG2", "DANGER_DMG", "VEH_CAM"};
    EXPECT_EQ("HD_IMG2", fkdoctor::NearestKey("HX_IMG2", known));  // ties: the first in order
    // Letter case costs nothing, so the extra 2 is the only difference from HH_IMG2.
    EXPECT_EQ("HH_IMG2", fkdoctor::NearestKey("hh_img22", known));
    EXPECT_EQ("DANGER_DMG", fkdoctor::NearestKey("DANGER_DGM", known));  // swapped neighbours
    EXPECT_EQ("", fkdoctor::NearestKey("MY_OWN_KEY", known));
    // The distance is 1 and so is the key's length, so a match would share nothing with what was
    // typed.
    EXPECT_EQ("", fkdoctor::NearestKey("X", {"Y"}));  // as far as the key is long: no guess
    // Swapped neighbours count as one edit, not as two replacements.
    EXPECT_EQ(1, fkdoctor::EditDistance("ab", "ba"));
}

}  // namespace
