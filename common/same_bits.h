// Bit-for-bit equality of plain records of 32-bit words (floats compared as stored: -0 differs
// from 0, a NaN equals the same NaN). Caches keyed by their inputs use it: equal bits in give
// equal bits out, which float == cannot promise. Inline word compares, no library call.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace fk {

template <class T>
inline bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0, "records of 32-bit words");
    constexpr int kWords = sizeof(T) / 4;
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    std::uint32_t differ = 0;
    for (int i = 0; i < kWords; ++i) {
        std::uint32_t wa, wb;
        std::memcpy(&wa, pa + 4 * i, 4);
        std::memcpy(&wb, pb + 4 * i, 4);
        differ |= wa ^ wb;
    }
    return differ == 0;
}

}  // namespace fk
