#include "file_io.h"

#include <cerrno>
#include <cstring>

#include "temp_file.h"

namespace iplconv {
namespace {

std::string SystemError() { return std::strerror(errno); }

bool ReadStream(std::FILE* file, std::vector<unsigned char>& data) {
    unsigned char chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        data.insert(data.end(), chunk, chunk + got);
    }
    return std::ferror(file) == 0;
}

bool WriteStream(std::FILE* file, const void* data, std::size_t size) {
    return (size == 0 || std::fwrite(data, 1, size, file) == size) && std::fflush(file) == 0;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::FILE* stdinFile, std::vector<unsigned char>& data,
                   std::string& error) {
    data.clear();
    if (path == kStdStreamName) {
        SetBinaryMode(stdinFile);
        if (!ReadStream(stdinFile, data)) {
            error = "cannot read standard input";
            return false;
        }
        return true;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open: " + SystemError();
        return false;
    }
    const bool ok = ReadStream(file, data);
    if (!ok) error = "cannot read: " + SystemError();
    std::fclose(file);
    return ok;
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
    if (!temp.CreateBeside(path, error)) return false;
    if (!WriteStream(temp.file(), data, size)) {
        error = "cannot write: " + SystemError();
        return false;
    }
    return temp.CommitAs(path, error);
}

}  // namespace iplconv
