/*
 * Gives output a temporary file beside its target and turns it into the target on commit, once for
 * Windows and once for POSIX systems. CreateFor must come first: it checks the target, follows
 * links and sets the flags that Commit later acts on. Commit either moves the temporary file over
 * the target or, when the target has further hard links, copies the bytes into it. A path still
 * recorded at destruction marks a file to be removed, so early returns need no cleanup of their
 * own.
 */
#include "temp_file.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace iplconv {
namespace {

// Reads errno, so it must be called before any other library call can change it.
std::string SystemError() { return std::strerror(errno); }

constexpr char kRefusedSuffix[] = "; nothing was written";

}  // namespace

#ifdef _WIN32

namespace {

std::string WindowsError(const char* what) {
    return std::string(what) + " (error " + std::to_string(GetLastError()) + ")";
}

// The folder part with its trailing separator, which GetTempFileNameA accepts ("C:\" stays a
// root, not the drive's current folder).
std::string FolderOf(const std::string& path) {
    // "maps/a.ipl" gives "maps/", and a bare "a.ipl" gives ".".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Closes the handle on every return path. CreateFileA reports failure as INVALID_HANDLE_VALUE, not
// null, hence the test in the destructor. A copy would close the same handle twice, so hand on
// get() instead.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

void SetBinaryMode(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

bool TempFile::CreateFor(const std::string& target, std::string& error) {
    target_ = target;
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = std::string("is a folder") + kRefusedSuffix;
        return false;
    }
    // Devices (NUL, CON, COM1, pipes) open without being listed as files.
    Handle existing(CreateFileA(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    // When the open fails, both flags stay false and Commit treats the target as a new file.
    if (existing.get() != INVALID_HANDLE_VALUE) {
        if (GetFileType(existing.get()) != FILE_TYPE_DISK) {
            error = std::string("is not a regular file (a device or a pipe)") + kRefusedSuffix;
            return false;
        }
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            error = std::string("is read-only") + kRefusedSuffix;
            return false;
        }
        BY_HANDLE_FILE_INFORMATION info;
        inPlace_ = GetFileInformationByHandle(existing.get(), &info) && info.nNumberOfLinks > 1;
        replacing_ = true;
        char final[MAX_PATH];
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            const DWORD length = GetFinalPathNameByHandleA(existing.get(), final, sizeof(final), 0);
            // On success the length excludes the terminator; a buffer that is too small yields the
            // size needed instead, so a length of sizeof(final) or more means no usable path.
            if (length == 0 || length >= sizeof(final)) {
                error = WindowsError("cannot follow the link");
                return false;
            }
            // From here the temporary file is made in the folder of the real file, not of the
            // link, which keeps both on one volume as ReplaceFileA requires.
            target_ = final;
        }
    }
    char name[MAX_PATH];
    // With 0 as the unique number the function picks a free name and creates the empty file
    // itself; fopen below only reopens it.
    if (GetTempFileNameA(FolderOf(target_).c_str(), "ipl", 0, name) == 0) {
        error = WindowsError("cannot create a temporary file beside the target");
        return false;
    }
    // Recorded before fopen, so that the destructor removes the file even if opening it fails.
    path_ = name;
    file_ = std::fopen(name, "w+b");
    if (!file_) {
        error = "cannot open the temporary file: " + SystemError();
        return false;
    }
    return true;
}

namespace {

// ReplaceFile keeps the replaced file's attributes and access control; a new file is moved.
bool MoveOver(const std::string& from, const std::string& to, bool replacing, std::string& error) {
    // ReplaceFileA needs an existing target, so a new one goes through MoveFileExA.
    const bool moved = replacing ? ReplaceFileA(to.c_str(), from.c_str(), nullptr,
                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                 : MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!moved) error = WindowsError("cannot replace the target");
    return moved;
}

}  // namespace

#else

namespace {

// Follows symbolic links to the path of the file they name (which may not exist yet).
bool ResolveLinks(std::string path, std::string& resolved, std::string& error) {
    // The limit ends cycles such as a link that names itself.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        // A path that lstat cannot find also ends the walk successfully, which lets a new file be
        // created, even through a dangling link.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = path;
            return true;
        }
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof(link) - 1);
        if (length < 0) {
            error = "cannot follow the link: " + SystemError();
            return false;
        }
        // readlink adds no terminator, so the string is built from the length.
        const std::string destination(link, static_cast<std::size_t>(length));
        const std::size_t slash = path.find_last_of('/');
        // A relative destination counts from the link's own folder: "maps/a.ipl" pointing to
        // "../b.ipl" becomes "maps/../b.ipl".
        path = destination.front() == '/' || slash == std::string::npos
                   ? destination
                   : path.substr(0, slash + 1) + destination;
    }
    error = std::string("is a chain of too many symbolic links") + kRefusedSuffix;
    return false;
}

// rename works whether or not the target exists, so the flag is ignored here.
bool MoveOver(const std::string& from, const std::string& to, bool, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = "cannot replace the target: " + SystemError();
    return false;
}

}  // namespace

void SetBinaryMode(std::FILE*) {}

bool TempFile::CreateFor(const std::string& target, std::string& error) {
    if (!ResolveLinks(target, target_, error)) return false;
    struct stat st;
    replacing_ = stat(target_.c_str(), &st) == 0;
    mode_t mode = 0;
    if (replacing_) {
        if (S_ISDIR(st.st_mode)) {
            error = std::string("is a folder") + kRefusedSuffix;
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            error = std::string("is not a regular file (a device, a pipe or a socket)") + kRefusedSuffix;
            return false;
        }
        // No write permission bit at all counts even for a user (root) whom access() lets pass.
        if ((st.st_mode & 0222) == 0 || access(target_.c_str(), W_OK) != 0) {
            error = std::string("is read-only") + kRefusedSuffix;
            return false;
        }
        inPlace_ = st.st_nlink > 1;
        mode = st.st_mode & 0777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0666 & ~022 = 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // mkstemp needs the six X at the end and overwrites them with the name it chose. Staying in
    // the target's folder keeps the later rename within one file system.
    std::string pattern = target_ + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot create a temporary file beside the target: " + SystemError();
        return false;
    }
    path_ = pattern;
    // mkstemp makes the file private: give it the target's permissions and, where the system
    // allows (only root may give files away), its owner.
    [[maybe_unused]] const int owned = replacing_ ? fchown(fd, st.st_uid, st.st_gid) : 0;
    // fchmod does not apply the process mask, which is why it was taken out of the mode above.
    fchmod(fd, mode);
    file_ = fdopen(fd, "w+b");
    if (!file_) {
        error = "cannot open the temporary file: " + SystemError();
        // Without a stream nothing else owns the descriptor, so it is closed by hand.
        close(fd);
        return false;
    }
    return true;
}

#endif

// The complete temporary file copied over the target's contents, which keeps the file itself
// (and so all its names).
bool TempFile::CopyIntoTarget(std::string& error) {
    // The stream stands at its end after writing; it must be flushed and repositioned before it
    // can be read.
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
        error = "cannot write: " + SystemError();
        return false;
    }
    std::FILE* target = std::fopen(target_.c_str(), "wb");
    if (!target) {
        error = "cannot open the target: " + SystemError();
        return false;
    }
    char chunk[64 * 1024];
    std::size_t got = 0;
    bool ok = true;
    while (ok && (got = std::fread(chunk, 1, sizeof(chunk), file_)) > 0) {
        ok = std::fwrite(chunk, 1, got, target) == got;
    }
    ok = ok && std::ferror(file_) == 0;
    // fclose stands first so that it runs even after a failed copy, and its own failure counts as
    // a failed write.
    ok = std::fclose(target) == 0 && ok;
    if (!ok) error = "cannot write the target: " + SystemError();
    return ok;
}

bool TempFile::Commit(std::string& error) {
    if (inPlace_) return CopyIntoTarget(error);  // the destructor removes the temporary file
    const bool closed = std::fclose(file_) == 0;
    // The stream is gone even when fclose fails; clearing the pointer keeps the destructor from
    // closing it again.
    file_ = nullptr;
    if (!closed) {
        error = "cannot write: " + SystemError();
        return false;
    }
    if (!MoveOver(path_, target_, replacing_, error)) return false;
    // The temporary name no longer exists, so the destructor has nothing to remove. After a failed
    // move the path stays set and the file is deleted.
    path_.clear();
    return true;
}

// Closes before removing, because Windows does not delete a file that fopen still holds open.
TempFile::~TempFile() {
    if (file_) std::fclose(file_);
    if (!path_.empty()) std::remove(path_.c_str());
}

}  // namespace iplconv
