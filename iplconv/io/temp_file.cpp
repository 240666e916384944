#include "temp_file.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace iplconv {

#ifdef _WIN32

namespace {

// The folder part with its trailing separator, which GetTempFileNameA accepts ("C:\" stays a
// root, not the drive's current folder).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// rename() on Windows refuses an existing target; MoveFileEx replaces it.
bool MoveOver(const std::string& from, const std::string& to, std::string& error) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    error = "cannot replace the target (error " + std::to_string(GetLastError()) + ")";
    return false;
}

}  // namespace

void SetBinaryMode(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

bool TempFile::CreateBeside(const std::string& target, std::string& error) {
    char name[MAX_PATH];
    if (GetTempFileNameA(FolderOf(target).c_str(), "ipl", 0, name) == 0) {
        error = "cannot create a temporary file beside the target (error " +
                std::to_string(GetLastError()) + ")";
        return false;
    }
    path_ = name;
    file_ = std::fopen(name, "wb");
    if (!file_) {
        error = std::string("cannot open the temporary file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

#else

namespace {

bool MoveOver(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::string("cannot replace the target: ") + std::strerror(errno);
    return false;
}

}  // namespace

void SetBinaryMode(std::FILE*) {}

bool TempFile::CreateBeside(const std::string& target, std::string& error) {
    std::string pattern = target + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = std::string("cannot create a temporary file beside the target: ") +
                std::strerror(errno);
        return false;
    }
    path_ = pattern;
    // mkstemp makes the file private; give it the mode a newly created file would get.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (!file_) {
        error = std::string("cannot open the temporary file: ") + std::strerror(errno);
        close(fd);
        return false;
    }
    return true;
}

#endif

bool TempFile::CommitAs(const std::string& target, std::string& error) {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) {
        error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    if (!MoveOver(path_, target, error)) return false;
    path_.clear();
    return true;
}

TempFile::~TempFile() {
    if (file_) std::fclose(file_);
    if (!path_.empty()) std::remove(path_.c_str());
}

}  // namespace iplconv
