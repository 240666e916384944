// Whole-file reads and all-or-nothing writes; "-" names standard input or output.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace iplconv {

inline constexpr char kStdStreamName[] = "-";

// The largest input read: 64 MiB, far above any IPL file (the game's own are at most a few MB as
// text), and small enough that a conversion of it fits a 32-bit process.
inline constexpr std::size_t kMaxInputSize = 64u * 1024 * 1024;
inline constexpr char kInputTooLargeMessage[] = "larger than 64 MiB, more than any IPL file holds";

// Fails with kInputTooLargeMessage on input of more than kMaxInputSize bytes.
bool ReadWholeFile(const std::string& path, std::FILE* stdinFile, std::vector<unsigned char>& data,
                   std::string& error);

// Writes into a temporary file beside `path` and replaces `path` with it only when every byte
// was written; on failure the target is left as it was and the temporary file is removed. Only
// regular files are written: see TempFile for the targets refused and how links and permissions
// are treated.
bool WriteFileReplacing(const std::string& path, std::FILE* stdoutFile, const void* data,
                        std::size_t size, std::string& error);

}  // namespace iplconv
