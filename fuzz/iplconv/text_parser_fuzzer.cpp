// Text parser on arbitrary bytes: whatever it accepts writes a binary image that the reader
// takes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ipl_binary.h"
#include "core/ipl_fields.h"
#include "core/ipl_text.h"

namespace {

// Runs random text through the line splitter, the field cursor and the parser, then writes and
// rereads the binary form, aborting on the first broken rule so the fuzzer records the input.
void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace iplconv;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = SplitTextLines(text);
    std::string scratch;
    for (std::string_view line : lines) {
        IplFieldCursor cursor(line, scratch);
        std::size_t length = 0;
        for (std::string_view field; cursor.Next(field);) length += field.size();
        Require(length <= line.size());
    }

    IplBinary ipl;
    IplError error;
    if (!ParseTextIpl(text, ipl, error)) {
        Require(!error.message.empty() && error.line <= lines.size());
        return 0;
    }
    const std::vector<unsigned char> image = WriteBinaryIpl(ipl);
    IplBinary read;
    Require(ReadBinaryIpl(image.data(), image.size(), read, error));
    Require(read.instances.size() == ipl.instances.size() && read.cars.size() == ipl.cars.size());
    // Comparing whole images covers every byte the writer produces, where the line above compares
    // only record counts.
    Require(WriteBinaryIpl(read) == image);
    // The text is dropped; this call only has to finish on records that came from the reader.
    WriteTextIpl(read);
    return 0;
}
