// The locale-free float reader and writer against the C library in the "C" locale: the same
// value (bit for bit, NaN sign aside) and the same number of characters read; the same text
// written.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // terminated for strtof
    float ours = -1.0f;
    const char* end = fk::ParseFloat(text.data(), text.data() + text.size(), ours);
    char* libEnd = nullptr;
    const float lib = std::strtof(text.c_str(), &libEnd);
    // strtof stops at an embedded NUL; the reader is given the whole range.
    const std::size_t visible = std::strlen(text.c_str());
    if (visible == text.size()) {
        if (end - text.data() != libEnd - text.c_str()) std::abort();
        if (end == text.data()) {
            if (ours != -1.0f) std::abort();
        } else if (std::isnan(lib) ? !std::isnan(ours) : std::memcmp(&ours, &lib, sizeof ours) != 0) {
            std::abort();
        }
    } else if (end - text.data() > static_cast<std::ptrdiff_t>(text.size())) {
        std::abort();
    }

    if (size >= 9) {
        double value;
        std::memcpy(&value, data, sizeof value);
        const int decimals = data[8] % 12;
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        char written[512];
        fk::FormatFixed(value, decimals, written, sizeof written);
        if (std::strlen(expected) < sizeof expected - 1 && std::strcmp(expected, written) != 0) std::abort();
    }
    return 0;
}
