// The text IPL form: header display lines, record lines (decompile) and the compiler.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ipl_error.h"
#include "ipl_types.h"

namespace iplconv {

inline constexpr char kNoMarkerMessage[] = "Error on compiling";

// "bnry" followed by one "label: value" line per header field, 19 lines.
std::vector<std::string> FormatHeaderLines(const IplBinaryHeader& header);

// "inst", one line per instance, "end", "cars", one line per car, "end".
std::vector<std::string> FormatTextIpl(const IplBinary& ipl);

// The lines each ended by CR LF, as a text file holds them.
std::string JoinTextLines(const std::vector<std::string>& lines);

// The same text as JoinTextLines(FormatTextIpl(ipl)), built without per-line strings.
std::string WriteTextIpl(const IplBinary& ipl);

// Decompiles a binary image straight from its bytes into the text WriteTextIpl gives for it.
// `text` is cleared first (its capacity is reused). Fails as ReadBinaryIpl does.
bool DecompileBinaryIpl(const unsigned char* data, std::size_t size, std::string& text,
                        IplError& error);

// Lines ended by CR LF, LF or CR; a terminator at the very end opens no further line.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// Compiles a text IPL (lines numbered as SplitTextLines gives them) into a binary image in
// `image`, which is replaced. The markers "inst", "end", "cars", "end" (any case, blanks around
// them and a UTF-8 byte-order mark ignored) open and close the two sections, in this order and
// once each; every line inside a section is a record with exactly the fields of its kind, and
// outside them only blank and '#' comment lines may stand. Fails with the line and the problem.
bool CompileTextIpl(std::string_view text, std::vector<unsigned char>& image, IplError& error);

// CompileTextIpl into records; `out` is touched only on success.
bool ParseTextIpl(std::string_view text, IplBinary& out, IplError& error);

}  // namespace iplconv
