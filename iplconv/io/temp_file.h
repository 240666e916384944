// A temporary file in the target's folder that becomes the target only on commit; removed when
// dropped uncommitted.
//
// Only regular files are written. A target that is a folder, a device, a pipe or a socket is
// refused, and so is a read-only one (its protection is respected, not overridden). A symbolic
// link is followed: the file it names is replaced and the link stays. A replaced file keeps its
// permissions (and its owner where the system allows). A file with further hard links is
// overwritten in place once the temporary file is complete, so that every name sees the new
// contents.
#pragma once

#include <cstdio>
#include <string>

namespace iplconv {

// Standard streams carry bytes unchanged (no CR LF translation on Windows).
void SetBinaryMode(std::FILE* stream);

class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    // Checks the target and creates the temporary file beside the file it names.
    bool CreateFor(const std::string& target, std::string& error);
    std::FILE* file() const { return file_; }
    // Closes the file and makes it the target.
    bool Commit(std::string& error);

private:
    bool CopyIntoTarget(std::string& error);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string target_;      // the target with its links resolved
    bool inPlace_ = false;    // the target has further hard links
    bool replacing_ = false;  // the target exists
};

}  // namespace iplconv
