// Whole-file reads and all-or-nothing writes; "-" names standard input or output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace iplconv {

inline constexpr char kStdStreamName[] = "-";

bool ReadWholeFile(const std::string& path, std::FILE* stdinFile, std::vector<unsigned char>& data,
                   std::string& error);

// Writes into a temporary file beside `path` and replaces `path` with it only when every byte
// was written; on failure the target is left as it was and the temporary file is removed.
bool WriteFileReplacing(const std::string& path, std::FILE* stdoutFile, const void* data,
                        std::size_t size, std::string& error);

}  // namespace iplconv
