// Aspect ratios of the host's display modes: each mode is tagged with the index of its reduced
// aspect ratio (16:9, 8:5, 4:3, ...), and callers enumerate and select aspect ratios by index.
#pragma once
#include <cstddef>
#include <cstdint>

namespace wideview {

struct AspectRatioEntry {
    float ratio;          // width / height of the mode that created the entry
    std::int32_t numerator;
    std::int32_t denominator;
    std::int32_t flags;   // copied from the mode
};
static_assert(sizeof(AspectRatioEntry) == 16, "aspect entries are 16 bytes");

// The answer of the aspect-info request: an entry followed by one byte.
constexpr std::size_t kAspectInfoSize = 17;
constexpr std::size_t kAspectInfoWideOffset = 16;
// Ratios above this count as wide (4:3 and 5:4 do not).
constexpr float kWideAbove = 1.375f;

// The host's display-mode list: `count` records laid out as common/host/widescreen.h gives
// (width, height, flags, and the aspect slot this plug-in writes).
struct ModeTable {
    std::uint8_t* records;
    std::int32_t count;
};
// Written into the aspect slot of a mode that has no ratio (zero or negative size).
constexpr std::int16_t kNoAspect = -1;

std::int32_t ModeWidth(const ModeTable& modes, std::int32_t index);
std::int32_t ModeHeight(const ModeTable& modes, std::int32_t index);
std::int32_t ModeFlags(const ModeTable& modes, std::int32_t index);
std::int16_t ModeAspectSlot(const ModeTable& modes, std::int32_t index);

// Greatest common divisor by repeated subtraction; both arguments must be positive.
std::int32_t Gcd(std::int32_t a, std::int32_t b);

class AspectList {
public:
    AspectList() = default;
    ~AspectList() { Free(); }
    AspectList(const AspectList&) = delete;
    AspectList& operator=(const AspectList&) = delete;

    bool Built() const { return entries_ != nullptr; }
    const AspectRatioEntry& At(std::int32_t i) const { return entries_[i]; }
    const AspectRatioEntry& Chosen() const { return chosen_; }

    // Builds the list from the modes and writes each mode's entry index into its aspect slot.
    // Modes with a zero or negative size get kNoAspect. Modes with non-zero flags share an entry
    // with an earlier flagged mode of exactly the same ratio; unflagged modes never share. When
    // the list cannot grow the build stops; the modes not reached keep their slots.
    void Build(const ModeTable& modes);
    // Frees the entries; the count becomes 0.
    void Free();

    // Request 23: the number of entries.
    std::int32_t EntryCount() const { return count_; }
    // Request 24: the aspect index of mode i (sign-extended); false when i is out of range.
    static bool ModeAspect(const ModeTable& modes, std::int32_t i, std::int32_t* out);
    // Request 25: the current aspect index.
    std::int32_t CurrentIndex() const { return current_; }
    // Request 26: makes entry i current and writes it with its isWide byte (kAspectInfoSize
    // bytes); false (nothing changed) when i is out of range.
    bool Describe(std::int32_t i, std::uint8_t* out);
    // Request 27: makes entry i current and keeps a copy of it; false when out of range.
    bool Choose(std::int32_t i);
    // A display mode was made current: its aspect slot becomes the current aspect index (only
    // while the list is built; before that the slots hold no aspect index).
    void FollowMode(const ModeTable& modes, std::int32_t modeIndex);

private:
    bool Grow();

    AspectRatioEntry* entries_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t current_ = 0;
    AspectRatioEntry chosen_{};
};

}  // namespace wideview
