#include "search.h"

#include <cstring>

namespace entrylocator {

namespace {

// push ebp; mov ebp, esp; push esi; push edi; push ebx; mov esi, esp; [xor eax, eax;]
// push [ebp+14h]; push [ebp+10h]; push [ebp+0Ch]; call [ebp+8]; mov esp, esi; pop ebx; pop edi;
// pop esi; pop ebp; ret 10h
constexpr unsigned char kPlain[29] = {0x55, 0x8B, 0xEC, 0x56, 0x57, 0x53, 0x8B, 0xF4, 0xFF, 0x75,
                                      0x14, 0xFF, 0x75, 0x10, 0xFF, 0x75, 0x0C, 0xFF, 0x55, 0x08,
                                      0x8B, 0xE6, 0x5B, 0x5F, 0x5E, 0x5D, 0xC2, 0x10, 0x00};
constexpr unsigned char kClearingEax[31] = {0x55, 0x8B, 0xEC, 0x56, 0x57, 0x53, 0x8B, 0xF4, 0x33, 0xC0, 0xFF,
                                            0x75, 0x14, 0xFF, 0x75, 0x10, 0xFF, 0x75, 0x0C, 0xFF, 0x55, 0x08,
                                            0x8B, 0xE6, 0x5B, 0x5F, 0x5E, 0x5D, 0xC2, 0x10, 0x00};

// PE layout: offset of the PE header, then within it the section count, the optional header's
// size, and where the section table starts after it; per section its virtual size and address.
constexpr std::size_t kPeHeaderOffsetField = 0x3C;
constexpr std::uint32_t kPeSignature = 0x00004550;
constexpr std::size_t kSectionCountField = 6;
constexpr std::size_t kOptionalHeaderSizeField = 20;
constexpr std::size_t kOptionalHeaderStart = 24;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kVirtualSizeField = 8;
constexpr std::size_t kVirtualAddressField = 12;

template <class T>
T ReadAt(const unsigned char* base, std::size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

}  // namespace

const tSearchSequence kCallDllMainSequences[kCallDllMainSequenceCount] = {
    {sizeof kPlain, kPlain},
    {sizeof kClearingEax, kClearingEax},
};

std::uintptr_t SearchRange(const tSearchSequence* sequences, std::size_t count, const void* start,
                           unsigned long length) {
    const auto* bytes = static_cast<const unsigned char*>(start);
    for (std::size_t s = 0; s < count; ++s) {
        const tSearchSequence& seq = sequences[s];
        if (seq.length < kUncomparedPrologue) continue;
        const unsigned long compared = seq.length - kUncomparedPrologue;
        if (compared > length) continue;
        for (unsigned long p = 0; p <= length - compared; ++p) {
            if (std::memcmp(bytes + p, seq.bytes + kUncomparedPrologue, compared) == 0) {
                return reinterpret_cast<std::uintptr_t>(start) + p - kUncomparedPrologue;
            }
        }
    }
    return 0;
}

std::uintptr_t SearchImage(const tSearchSequence* sequences, std::size_t count, const void* imageBase) {
    const auto* base = static_cast<const unsigned char*>(imageBase);
    const auto peHeader = ReadAt<std::uint32_t>(base, kPeHeaderOffsetField);
    if (ReadAt<std::uint32_t>(base, peHeader) != kPeSignature) return 0;
    const auto sections = ReadAt<std::uint16_t>(base, peHeader + kSectionCountField);
    const auto optionalSize = ReadAt<std::uint16_t>(base, peHeader + kOptionalHeaderSizeField);
    const std::size_t table = peHeader + kOptionalHeaderStart + optionalSize;
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t header = table + i * kSectionHeaderSize;
        const auto size = ReadAt<std::uint32_t>(base, header + kVirtualSizeField);
        const auto address = ReadAt<std::uint32_t>(base, header + kVirtualAddressField);
        const std::uintptr_t found = SearchRange(sequences, count, base + address, size);
        if (found != 0) return found;
    }
    return 0;
}

}  // namespace entrylocator
