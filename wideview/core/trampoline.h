// Code stubs built at attach around host instructions copied from the host: the plug-in never
// has to know which register those instructions use, only that they can run anywhere.
#pragma once
#include <cstddef>
#include <cstdint>

namespace wideview {

using CodeAddr = std::uint32_t;

// The host's mode-select store: mov [currentModeIndex], reg (89 /r with a 32-bit absolute
// address), 6 bytes.
constexpr std::size_t kModeSelectStoreSize = 6;
bool IsAbsoluteStoreTo(const std::uint8_t* code, CodeAddr address);

// The head of the host's mode-list release routine: push reg; a two-byte register operation;
// mov eax, [modeList] (A1 + 32-bit address), 8 bytes.
constexpr std::size_t kReleaseHeadSize = 8;
bool IsReleaseHead(const std::uint8_t* code, CodeAddr modeList);

// A store of edx into a field of an object: mov [reg + disp32], edx (89 /r, mod 10, reg edx, no
// SIB byte), 6 bytes. Returns the object's register number (0-7, never esp), or -1 when the
// bytes are not such a store of `field`.
constexpr std::size_t kFieldStoreSize = 6;
int EdxFieldStoreBase(const std::uint8_t* code, std::uint32_t field);

constexpr std::size_t kTrampolineSize = 32;

// Runs the copied store, then calls `notify` with every register and flag kept, then jumps to
// `resume`. `at` is the address the bytes will run from. Returns the size written.
std::size_t BuildStoreThenNotify(std::uint8_t* out, CodeAddr at, const std::uint8_t* store,
                                 CodeAddr notify, CodeAddr resume);

// Calls `notify` with every register and flag kept, runs the copied head, then jumps to `resume`.
std::size_t BuildNotifyThenHead(std::uint8_t* out, CodeAddr at, const std::uint8_t* head,
                                CodeAddr notify, CodeAddr resume);

// Runs the copied field store, then copies the byte at [base + byteOffset] into `remembered`
// with every register and flag kept, then jumps to `resume`. `base` is the register of the
// store's object (EdxFieldStoreBase).
std::size_t BuildStoreThenRememberByte(std::uint8_t* out, CodeAddr at, const std::uint8_t* store, int base,
                                       std::uint8_t byteOffset, CodeAddr remembered, CodeAddr resume);

}  // namespace wideview
