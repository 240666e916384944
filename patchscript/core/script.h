// The patch file as a whole: its lines and the writes they ask for.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "line.h"

namespace patchscript {

// Line numbers are 16-bit: lines after this one are not read.
constexpr std::size_t kMaxLines = 32767;

// The lines of a script text: LF and CR LF end a line, a last line without a line end counts,
// and a line is read as text up to its first NUL character.
std::vector<std::string_view> ScriptLines(std::string_view text);

// Applies every write of every line, in order.
void RunScript(std::string_view text, const std::function<void(const PatchWrite&)>& apply);

// The whole file as bytes; empty when it is missing or unreadable.
std::string ReadScriptFile(const char* path);

}  // namespace patchscript
