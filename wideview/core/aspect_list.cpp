/*
 * Turns the host's raw mode records into a growing array of reduced aspect ratios and writes each
 * mode's entry index back into its record. Build has to run first: the index-based requests then
 * check their argument against the entry count, and FollowMode trusts the slots only while entries
 * exist. The current index is shared by Describe, Choose and FollowMode, so each of them can move
 * it.
 */
#include "aspect_list.h"

#include <cstdlib>
#include <cstring>

#include "common/host/widescreen.h"

namespace wideview {

namespace {

namespace hw = host::widescreen;

// The records are plain bytes, so the copy avoids any demand on alignment. The index is not
// checked here; callers compare it with the mode count first.
template <class T>
T Load(const ModeTable& modes, std::int32_t index, std::size_t offset) {
    T value;
    std::memcpy(&value, modes.records + static_cast<std::size_t>(index) * hw::kModeRecordSize + offset,
                sizeof value);
    return value;
}

void StoreSlot(const ModeTable& modes, std::int32_t index, std::int16_t slot) {
    std::memcpy(modes.records + static_cast<std::size_t>(index) * hw::kModeRecordSize + hw::kModeAspectSlotOffset,
                &slot, sizeof slot);
}

bool InRange(std::int32_t i, std::int32_t count) { return i >= 0 && i < count; }

}  // namespace

std::int32_t ModeWidth(const ModeTable& m, std::int32_t i) { return Load<std::int32_t>(m, i, hw::kModeWidthOffset); }
std::int32_t ModeHeight(const ModeTable& m, std::int32_t i) { return Load<std::int32_t>(m, i, hw::kModeHeightOffset); }
std::int32_t ModeFlags(const ModeTable& m, std::int32_t i) { return Load<std::int32_t>(m, i, hw::kModeFlagsOffset); }
std::int16_t ModeAspectSlot(const ModeTable& m, std::int32_t i) {
    return Load<std::int16_t>(m, i, hw::kModeAspectSlotOffset);
}

// For 1920 and 1080 the pair runs 840/1080, 840/240, 600/240, 360/240, 120/240, 120/120 and gives
// 120, hence 16:9.
std::int32_t Gcd(std::int32_t a, std::int32_t b) {
    while (a != b) {
        if (a > b) {
            a -= b;
        } else {
            b -= a;
        }
    }
    return a;
}

// A failed realloc leaves the old block and the count untouched, so the entries made so far stay
// valid. On success the new last entry is uninitialized until Build fills it. The block may move,
// so references from At do not survive a call.
bool AspectList::Grow() {
    void* grown = std::realloc(entries_, sizeof(AspectRatioEntry) * static_cast<std::size_t>(count_ + 1));
    if (grown == nullptr) return false;
    entries_ = static_cast<AspectRatioEntry*>(grown);
    ++count_;
    return true;
}

// Entries are appended to whatever the list holds, since the count is not reset here; call Free
// first for a fresh list.
void AspectList::Build(const ModeTable& modes) {
    for (std::int32_t i = 0; i < modes.count; ++i) {
        const std::int32_t width = ModeWidth(modes, i);
        const std::int32_t height = ModeHeight(modes, i);
        // The ratio and its reduction need a real size; the subtraction gcd never ends on zero.
        if (width <= 0 || height <= 0) {
            StoreSlot(modes, i, kNoAspect);
            continue;
        }
        const float ratio = static_cast<float>(width) / static_cast<float>(height);
        const std::int32_t flags = ModeFlags(modes, i);
        if (flags != 0) {
            bool shared = false;
            for (std::int32_t e = 0; e < count_ && !shared; ++e) {
                // Exact comparison is enough for equal shapes: 1920 x 1080 and 1280 x 720 round to
                // the same float. 1366 x 768 differs slightly and gets its own entry, 683:384.
                if (entries_[e].flags != 0 && entries_[e].ratio == ratio) {
                    StoreSlot(modes, i, static_cast<std::int16_t>(e));
                    shared = true;
                }
            }
            if (shared) continue;
        }
        if (!Grow()) return;
        const std::int32_t g = Gcd(width, height);
        entries_[count_ - 1] = {ratio, width / g, height / g, flags};
        StoreSlot(modes, i, static_cast<std::int16_t>(count_ - 1));
    }
}

// The current index and the chosen copy survive. Clearing the pointer makes Built() false and a
// second call harmless.
void AspectList::Free() {
    std::free(entries_);
    entries_ = nullptr;
    count_ = 0;
}

bool AspectList::ModeAspect(const ModeTable& modes, std::int32_t i, std::int32_t* out) {
    if (!InRange(i, modes.count)) return false;
    *out = ModeAspectSlot(modes, i);
    return true;
}

bool AspectList::Describe(std::int32_t i, std::uint8_t* out) {
    if (!InRange(i, count_)) return false;
    current_ = i;
    std::memcpy(out, &entries_[i], sizeof(AspectRatioEntry));
    // The flag goes just behind the 16 copied bytes, so the caller's buffer needs 17. 8:5 (1.6)
    // gives 1, 4:3 (about 1.333) gives 0.
    out[kAspectInfoWideOffset] = entries_[i].ratio > kWideAbove ? 1 : 0;
    return true;
}

bool AspectList::Choose(std::int32_t i) {
    if (!InRange(i, count_)) return false;
    current_ = i;
    chosen_ = entries_[i];
    return true;
}

void AspectList::FollowMode(const ModeTable& modes, std::int32_t modeIndex) {
    // Slots hold aspect indices only once the list has been built from the modes.
    if (Built() && InRange(modeIndex, modes.count)) current_ = ModeAspectSlot(modes, modeIndex);
}

}  // namespace wideview
