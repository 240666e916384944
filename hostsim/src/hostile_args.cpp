#include "hostsim/hostile_args.h"

#include <cstring>

namespace hostsim {

namespace {

void* At(std::uintptr_t address) { return reinterpret_cast<void*>(address); }

void* ReleasedMemory() {
    void* p = VirtualAlloc(nullptr, HostileArgs::kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    VirtualFree(p, 0, MEM_RELEASE);
    return p;
}

}  // namespace

// Layout: page 0 read-write, page 1 read-only, page 2 no access; page 0 ends with an
// unterminated run of 'A' that reaches into page 1, whose last bytes run into page 2.
HostileArgs::HostileArgs() {
    base_ = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, 3 * kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::memset(base_, 'A', 2 * kPage);
    DWORD old;
    VirtualProtect(base_ + kPage, kPage, PAGE_READONLY, &old);
    VirtualProtect(base_ + 2 * kPage, kPage, PAGE_NOACCESS, &old);
    void* released = ReleasedMemory();
    void* unterminated = base_ + 2 * kPage - 16;
    strings_ = {
        {"null", nullptr},
        {"one", At(1)},
        {"0x1234", At(0x1234)},
        {"0xFFFF", At(0xFFFF)},
        {"released", released},
        {"no access", base_ + 2 * kPage},
        {"unterminated", unterminated},
        {"top of user space", At(0x7FFEFFF0)},
        {"kernel half", At(0x80000000)},
    };
    buffers_ = strings_;
    buffers_.push_back({"read-only", base_ + kPage});
}

HostileArgs::~HostileArgs() { VirtualFree(base_, 0, MEM_RELEASE); }

char* HostileArgs::WritablePage() const {
    base_[0] = 0x5A;
    return reinterpret_cast<char*>(base_);
}

}  // namespace hostsim
