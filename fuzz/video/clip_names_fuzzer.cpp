// Arbitrary file names through the clip list: which are clips, their order, look-up by name and
// the shortened names handed to scripts (each written into an exactly sized heap buffer, so a
// write past it is caught).
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "video/core/clip_list.h"

namespace {

using namespace mod_kirovideo::core;

bool SameFolded(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0: the buffer size for shortened names (2..257); the rest: names, one per line; the last
    // line is also looked up.
    if (size < 1) return 0;
    const int dstSize = data[0] + 2;
    std::vector<std::string> names(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n') {
            names.emplace_back();
        } else if (data[i] != '\0') {
            names.back() += static_cast<char>(data[i]);
        }
    }
    const std::string wanted = names.back();
    std::vector<std::string> clips;
    for (const std::string& n : names) {
        if (IsClipName(n)) clips.push_back(n);
    }
    SortClipNames(clips);
    for (std::size_t i = 1; i < clips.size(); ++i) {
        if (clips[i - 1] > clips[i]) std::abort();
    }
    const int found = FindClipIndex(clips, wanted);
    int expected = -1;
    for (std::size_t i = 0; i < clips.size() && !wanted.empty(); ++i) {
        if (SameFolded(clips[i], wanted)) {
            expected = static_cast<int>(i);
            break;
        }
    }
    if (found != expected) std::abort();

    for (const std::string& n : names) {
        auto dst = std::make_unique<char[]>(static_cast<std::size_t>(dstSize));
        WriteShortenedName(n, dst.get(), dstSize);
        const void* end = std::memchr(dst.get(), 0, static_cast<std::size_t>(dstSize));
        if (!end) std::abort();
        const std::size_t length = static_cast<const char*>(end) - dst.get();
        if (n.size() < static_cast<std::size_t>(dstSize)) {
            if (n != std::string(dst.get(), length)) std::abort();
        } else if (length != static_cast<std::size_t>(dstSize - 1)) {
            std::abort();
        }
    }
    return 0;
}
