// The text IPL form: header display lines, record lines (decompile) and the parser (compile).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ipl_error.h"
#include "ipl_types.h"

namespace iplconv {

inline constexpr char kNoMarkerMessage[] = "Error on compiling";

// "bnry" followed by one "label: value" line per header field, 19 lines.
std::vector<std::string> FormatHeaderLines(const IplBinaryHeader& header);

void AppendInstanceLine(std::string& out, const IplInstRecord& record);
void AppendCarLine(std::string& out, const IplCarRecord& record);

// "inst", one line per instance, "end", "cars", one line per car, "end".
std::vector<std::string> FormatTextIpl(const IplBinary& ipl);

// The lines each ended by CR LF, as a text file holds them.
std::string JoinTextLines(const std::vector<std::string>& lines);

// The same text as JoinTextLines(FormatTextIpl(ipl)), built without per-line strings.
std::string WriteTextIpl(const IplBinary& ipl);

// Lines ended by CR LF, LF or CR; a terminator at the very end opens no further line.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// Compiles text lines: the four marker lines "inst", "end", "cars", "end" must appear in this
// order; every line between two markers is a record. Fails with the line and the problem;
// `out` is touched only on success.
bool ParseTextIpl(const std::vector<std::string_view>& lines, IplBinary& out, IplError& error);

}  // namespace iplconv
