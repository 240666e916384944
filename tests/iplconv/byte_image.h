// Builds little-endian byte images by hand, independently of the writer under test.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace iplconv_test {

class ByteImage {
public:
    ByteImage& Text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    ByteImage& Int(std::int64_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<unsigned char>(bits >> shift));
        }
        return *this;
    }
    ByteImage& Float(float value) { return Int(std::bit_cast<std::uint32_t>(value)); }
    // "bnry" and the 18 header fields: counts as given, everything else 0.
    ByteImage& Header(std::int32_t noii, std::int32_t nopc) {
        Text("bnry").Int(noii).Int(0).Int(0).Int(0).Int(nopc);
        for (int i = 0; i < 13; ++i) Int(0);
        return *this;
    }

    std::vector<unsigned char> bytes;
};

}  // namespace iplconv_test
