// Bounded, always terminated copy of a C string into a fixed field.
#pragma once
#include <cstddef>

namespace mod_zones {

inline void CopyText(char* dst, std::size_t size, const char* src) {
    if (size == 0) return;
    std::size_t i = 0;
    if (src)
        for (; i + 1 < size && src[i]; ++i) dst[i] = src[i];
    dst[i] = '\0';
}

template <std::size_t N>
inline void CopyText(char (&dst)[N], const char* src) {
    CopyText(dst, N, src);
}

}  // namespace mod_zones
