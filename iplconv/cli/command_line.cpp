#include "command_line.h"

#include <new>

#include "../core/ipl_text.h"
#include "../io/file_io.h"

namespace iplconv {
namespace {

constexpr char kUsage[] =
    "usage: iplconv decompile IN OUT   binary IPL to text IPL\n"
    "       iplconv compile IN OUT     text IPL to binary IPL\n"
    "IN or OUT may be - for standard input or output. Exit code 0 on success, 1 on a failed\n"
    "conversion (nothing is written), 2 on wrong arguments. Without arguments the Windows\n"
    "program opens its window.\n";

struct Streams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// Meant for input paths, where "-" is standard input. A failed write reports the output path as it
// was given.
std::string DisplayName(const std::string& path) {
    return path == kStdStreamName ? "<stdin>" : path;
}

int Fail(const Streams& s, const std::string& file, std::size_t line, const std::string& message) {
    if (line > 0) {
        std::fprintf(s.err, "iplconv: %s:%zu: %s\n", file.c_str(), line, message.c_str());
    } else {
        std::fprintf(s.err, "iplconv: %s: %s\n", file.c_str(), message.c_str());
    }
    return kExitFailure;
}

int Decompile(const Streams& s, const std::string& inPath, const std::string& outPath) {
    std::vector<unsigned char> bytes;
    std::string ioError;
    if (!ReadWholeFile(inPath, s.in, bytes, ioError)) return Fail(s, DisplayName(inPath), 0, ioError);
    std::string text;
    IplError error;
    if (!DecompileBinaryIpl(bytes.data(), bytes.size(), text, error)) {
        return Fail(s, DisplayName(inPath), error.line, error.message);
    }
    if (!WriteFileReplacing(outPath, s.out, text.data(), text.size(), ioError)) {
        return Fail(s, outPath, 0, ioError);
    }
    return kExitSuccess;
}

int Compile(const Streams& s, const std::string& inPath, const std::string& outPath) {
    std::vector<unsigned char> bytes;
    std::string ioError;
    if (!ReadWholeFile(inPath, s.in, bytes, ioError)) return Fail(s, DisplayName(inPath), 0, ioError);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<unsigned char> image;
    IplError error;
    if (!CompileTextIpl(text, image, error)) {
        return Fail(s, DisplayName(inPath), error.line, error.message);
    }
    if (!WriteFileReplacing(outPath, s.out, image.data(), image.size(), ioError)) {
        return Fail(s, outPath, 0, ioError);
    }
    return kExitSuccess;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
    const Streams s{in, out, err};
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, out);
        return kExitSuccess;
    }
    // The size is tested first, so args[0] is not read from an empty list and args[1] and args[2]
    // exist once a direction is chosen.
    const bool decompile = args.size() == 3 && args[0] == "decompile";
    const bool compile = args.size() == 3 && args[0] == "compile";
    if (!decompile && !compile) {
        std::fputs(kUsage, err);
        return kExitUsage;
    }
    // Input and result are both held in memory, so a huge file can exhaust it; that becomes an
    // ordinary failure instead of ending the program.
    try {
        return decompile ? Decompile(s, args[1], args[2]) : Compile(s, args[1], args[2]);
    } catch (const std::bad_alloc&) {
        return Fail(s, DisplayName(args[1]), 0, "not enough memory to convert this file");
    }
}

}  // namespace iplconv
