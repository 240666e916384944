// Which game executable a file is, decided by the words the plug-ins test at run time: fieldkit's
// gate (38079 at 0x82457C or 0x824588) and pointerinput's test (0x82457C US, 0x8245BC European).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace fkdoctor {

constexpr std::uint32_t kVersionWord = 38079;
constexpr std::uint32_t kUsWordAddress = 0x82457C;
constexpr std::uint32_t kUsSecondWordAddress = 0x824588;
constexpr std::uint32_t kEuropeanWordAddress = 0x8245BC;

enum class GameVersion { kUs, kEuropean, kUnsupported };

struct VersionVerdict {
    GameVersion version = GameVersion::kUnsupported;
    bool pointerInputStarts = false;  // pointerinput's own test passes
    std::string reason;               // why it is not supported, or a note on a supported one
};

VersionVerdict ClassifyExecutable(std::string_view file);

// "1.0 US", "1.0 European (only pointerinput.asi works)", "not supported".
const char* VersionName(GameVersion version);

}  // namespace fkdoctor
