// Pointers a careless or broken script may hand an export: none of them may be read or written
// without a probe. Shared by the export table tests of every module.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace hostsim {

struct HostilePointer {
    const char* name;
    void* pointer;
};

class HostileArgs {
public:
    HostileArgs();
    ~HostileArgs();
    HostileArgs(const HostileArgs&) = delete;
    HostileArgs& operator=(const HostileArgs&) = delete;

    // Nothing may be read from these: null, small integers, released and no-access memory, and
    // a string that runs unterminated into a no-access page.
    const std::vector<HostilePointer>& Strings() const { return strings_; }
    // Nothing may be written to these: the pointers above plus a read-only page.
    const std::vector<HostilePointer>& Buffers() const { return buffers_; }
    // A writable page for contrast; its first byte is reset to 0x5A before each use.
    char* WritablePage() const;

    static constexpr std::uint32_t kPage = 4096;

private:
    std::uint8_t* base_ = nullptr;
    std::vector<HostilePointer> strings_;
    std::vector<HostilePointer> buffers_;
};

}  // namespace hostsim
