// The trunk inventory text and its small name editor. The text is written into the caller's
// buffer bounded by its size, in whole lines and markup tokens only: a piece that does not fit
// is left out together with everything after it.
#pragma once
#include <cstdint>

#include "trunk_table.h"

namespace mod_rored::core {

constexpr int kMinInventoryBuffer = 32;
constexpr int kMaxRenameLength = 20;
constexpr int kInventoryVisibleLines = 6;

// Pressed state of a virtual key now.
using KeyPressedFn = bool (*)(int virtualKey, void* context);
struct KeyReader {
    KeyPressedFn pressed;
    void* context;
    bool operator()(int vk) const { return pressed(vk, context); }
};

struct RenameEditor {
    std::uint8_t active;
    std::int32_t trunkId;
    std::int32_t index;
    std::int32_t length;
    char text[24];
    std::uint8_t keyDown[256];

    void Clear();
    // Starts editing record `index` of `trunkId`; keys held now do not type until released.
    void Begin(int trunkId, int index, const KeyReader& keys);
    void Cancel() { Clear(); }
    // Acts on the press edges since the last look. Ends the editor on Esc and Enter.
    void ProcessKeys(TrunkTables& tables, const KeyReader& keys);
};

// RoredRenameTrunkCorpse: starts the editor for a valid record, cancels for trunkId < 1.
void StartOrCancelRename(RenameEditor& editor, const TrunkTables& tables, int trunkId, int index,
                         const KeyReader& keys);

// RoredFormatTrunkInventoryEx: returns the body count, -1 while the name editor is shown, 0 for an
// empty trunk, a null buffer, a size below 32 or an id outside 1..200 (nothing is written for a
// null buffer or a size below 32).
int FormatTrunkInventory(TrunkTables& tables, RenameEditor& editor, int trunkId, int capacity,
                         int selected, char* buf, int size, const KeyReader& keys);

}  // namespace mod_rored::core
