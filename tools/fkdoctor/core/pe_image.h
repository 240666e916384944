// The parts of a 32-bit PE file the doctor reads: machine, kind, image base and section table, and
// the words of the running image that the file itself holds.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fkdoctor {

constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint16_t kCharacteristicDll = 0x2000;

struct PeSection {
    std::string name;
    std::uint32_t virtualAddress = 0, virtualSize = 0, rawOffset = 0, rawSize = 0;
};

struct PeImage {
    std::uint16_t machine = 0;
    std::uint16_t characteristics = 0;
    std::uint32_t imageBase = 0;  // 0 when the optional header is not the 32-bit one
    std::vector<PeSection> sections;
};

// False with the reason when `file` is not a PE file or its headers run past its end.
bool ParsePe(std::string_view file, PeImage& out, std::string& why);

enum class WordAt {
    kRead,              // the file holds the word
    kOutsideSections,   // no section covers the address
    kNotInFile,         // a section covers it, but only as memory filled at run time
};

// The 32-bit word the loaded image holds at `address`, as far as the file gives it.
WordAt ReadImageWord(std::string_view file, const PeImage& image, std::uint32_t address, std::uint32_t& value);

// The "FileVersion" text of the file's version resource, or empty.
std::string FileVersionText(std::string_view file);

}  // namespace fkdoctor
