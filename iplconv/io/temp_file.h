// A temporary file in the target's folder that becomes the target only on commit; removed when
// dropped uncommitted.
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

    bool CreateBeside(const std::string& target, std::string& error);
    std::FILE* file() const { return file_; }
    // Closes the file and moves it over `target`.
    bool CommitAs(const std::string& target, std::string& error);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace iplconv
