/*
 * Reads a whole file or standard input into memory up to a fixed limit, and writes a buffer out to
 * standard output or a file. File output goes through a TempFile, which takes the target's place
 * only at Commit, after the write and flush have succeeded. Errors come back as text, with the
 * system's reason where errno gives one.
 */
#include "file_io.h"

#include <cerrno>
#include <cstring>

#include "temp_file.h"

namespace iplconv {
namespace {

std::string SystemError() { return std::strerror(errno); }

enum class ReadResult { kOk, kTooLarge, kError };

// Reads in chunks rather than by the file's size, so that devices and pipes (which have none, or
// never end) stop at the limit too.
ReadResult ReadStream(std::FILE* file, std::vector<unsigned char>& data) {
    unsigned char chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        // The held size never exceeds the limit, so this subtraction cannot wrap. With 10 bytes of
        // room left, a chunk of 11 is refused before it is stored.
        if (got > kMaxInputSize - data.size()) return ReadResult::kTooLarge;
        data.insert(data.end(), chunk, chunk + got);
    }
    // fread gives 0 both at the end and on failure; only ferror tells them apart.
    return std::ferror(file) == 0 ? ReadResult::kOk : ReadResult::kError;
}

bool WriteStream(std::FILE* file, const void* data, std::size_t size) {
    // The flush brings out errors, such as a full disk, that buffering would otherwise hide until
    // the close.
    return (size == 0 || std::fwrite(data, 1, size, file) == size) && std::fflush(file) == 0;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::FILE* stdinFile, std::vector<unsigned char>& data,
                   std::string& error) {
    data.clear();
    const bool standardInput = path == kStdStreamName;
    std::FILE* file = standardInput ? stdinFile : std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open: " + SystemError();
        return false;
    }
    if (standardInput) SetBinaryMode(file);
    const ReadResult result = ReadStream(file, data);
    if (result == ReadResult::kTooLarge) {
        error = kInputTooLargeMessage;
    } else if (result == ReadResult::kError) {
        error = standardInput ? "cannot read standard input" : "cannot read: " + SystemError();
    }
    // Runs after the message is built, since fclose may change errno. Standard input stays open
    // for the caller.
    if (!standardInput) std::fclose(file);
    if (result != ReadResult::kOk) data = {};
    return result == ReadResult::kOk;
}

bool WriteFileReplacing(const std::string& path, std::FILE* stdoutFile, const void* data,
                        std::size_t size, std::string& error) {
    if (path == kStdStreamName) {
        SetBinaryMode(stdoutFile);
        if (!WriteStream(stdoutFile, data, size)) {
            error = "cannot write standard output";
            return false;
        }
        return true;
    }
    TempFile temp;
    // On this and later early returns the destructor of temp removes what was created.
    if (!temp.CreateFor(path, error)) return false;
    if (!WriteStream(temp.file(), data, size)) {
        error = "cannot write: " + SystemError();
        return false;
    }
    return temp.Commit(error);
}

}  // namespace iplconv
