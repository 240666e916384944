// One patch line "ADDRESS VALUE [SIZE]" turned into the memory writes it asks for.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace patchscript {

// One range written under its own protection change.
struct PatchWrite {
    std::uint32_t address;
    std::vector<std::uint8_t> bytes;

    bool operator==(const PatchWrite&) const = default;
};

// The writes of one line (without its line end), in the order they are made. Comments ("#" as
// the first character) and empty lines give none; a line that does not parse gives the values
// the reading rules yield.
std::vector<PatchWrite> ParseLine(std::string_view line);

}  // namespace patchscript
