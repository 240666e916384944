// Binary reader on arbitrary bytes: it never reads past the data, the decompiler straight from
// the bytes agrees with it, and whatever it accepts decompiles to text that compiles back to the
// same records, whose text is the same again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/ipl_binary.h"
#include "core/ipl_text.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace iplconv;
    IplBinary ipl;
    IplError error;
    std::string text;
    const bool decompiled = DecompileBinaryIpl(data, size, text, error);
    if (!ReadBinaryIpl(data, size, ipl, error)) {
        Require(!decompiled && !error.message.empty());
        return 0;
    }
    Require(FormatHeaderLines(ipl.header).size() == 19);
    Require(decompiled && text == WriteTextIpl(ipl));

    IplBinary compiled;
    Require(ParseTextIpl(text, compiled, error));
    Require(compiled.instances.size() == ipl.instances.size());
    Require(compiled.cars.size() == ipl.cars.size());
    for (std::size_t i = 0; i < ipl.instances.size(); ++i) {
        Require(compiled.instances[i].modelId == ipl.instances[i].modelId);
        Require(compiled.instances[i].interior == ipl.instances[i].interior);
        Require(compiled.instances[i].lod == ipl.instances[i].lod);
    }
    for (std::size_t i = 0; i < ipl.cars.size(); ++i) {
        Require(std::memcmp(compiled.cars[i].values, ipl.cars[i].values, sizeof(ipl.cars[i].values)) == 0);
    }
    Require(WriteTextIpl(compiled) == text);
    return 0;
}
