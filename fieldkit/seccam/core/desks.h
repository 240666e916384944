// Terminal desks: per desk id, six camera ids a script remembers.
#pragma once
#include <cstdint>

namespace mod_seccam::core {

constexpr int kMaxDesks = 32;
constexpr int kDeskSlots = 6;

struct Desk {
    std::uint8_t used;
    std::int32_t deskId;
    std::int32_t camIds[kDeskSlots];
};

struct DeskTable {
    Desk desks[kMaxDesks];

    Desk* Find(int deskId, bool create);
    // Stores max(camId, 0); ignores desk ids <= 0, indexes outside 0..5 and a full table.
    void SetSlot(int deskId, int index, int camId);
    int GetSlot(int deskId, int index) const;
    void Clear();
};

}  // namespace mod_seccam::core
