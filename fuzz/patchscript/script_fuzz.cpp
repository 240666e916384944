// Any byte string as a patch file: lines stay within the text, writes stay within their bounds,
// and integers read exactly as the C library's automatic-base reading clamped to 32 bits.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "patchscript/core/numbers.h"
#include "patchscript/core/script.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

std::int32_t ClampedStrtol(std::string_view field) {
    const std::string text(field.substr(0, field.find('\0')));
    const long long value = std::strtoll(text.c_str(), nullptr, 0);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = patchscript::ScriptLines(text);
    Check(lines.size() <= patchscript::kMaxLines);
    for (std::string_view line : lines) {
        Check(line.find('\n') == std::string_view::npos && line.find('\0') == std::string_view::npos);
        Check(line.data() >= text.data() && line.data() + line.size() <= text.data() + text.size());
        const std::string_view head = line.substr(0, 40);
        Check(patchscript::ReadInteger(head) == ClampedStrtol(head));
        for (const patchscript::PatchWrite& w : patchscript::ParseLine(line)) {
            Check(!w.bytes.empty());
            Check(w.bytes.size() <= 127 || w.bytes.size() <= line.size() + 1);
        }
    }
    return 0;
}
