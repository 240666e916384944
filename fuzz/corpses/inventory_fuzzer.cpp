// Input: bytes driving trunk contents, names, rename key presses, selections and buffer sizes.
// Every text is written into an exactly sized heap buffer, so a write past it is caught; whole
// markup tokens are checked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "corpses/core/inventory_text.h"

namespace {

using namespace mod_rored::core;

// Fills one trunk table with random bodies, then plays random rename starts, key changes, removals
// and draws against it until the input runs out. All choices come from a single byte cursor, so a
// byte's meaning depends on the reads before it. The table, the editor and the key array carry
// over from step to step, so a draw sees whatever earlier steps left behind.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    // Past the end every read gives 0, so an operation cut short still runs, with zero operands.
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
    bool Done() const { return at >= size; }
};

bool g_keys[256];
bool KeyDown(int vk, void*) { return g_keys[vk & 0xFF]; }

int g_bodies[kMaxTrunkRecords];
int g_vehicle;

// Names here never hold '~' (their bytes are odd), so every '~' opens a whole "~x~" token.
void CheckTokens(const char* text) {
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (text[i] != '~') continue;
        // The NUL test comes first, so text[i + 2] is read only when text[i + 1] is still inside
        // the string.
        if (text[i + 1] == '\0' || text[i + 2] != '~') std::abort();
        i += 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The tables outlive one input, so they must be cleared here or records from the previous
    // input would remain.
    static auto tables = std::make_unique<TrunkTables>();
    tables->Clear();
    RenameEditor editor;
    editor.Clear();
    std::memset(g_keys, 0, sizeof g_keys);
    const KeyReader keys{&KeyDown, nullptr};
    Input in{data, size};

    const int bodies = in.Next() % (kMaxTrunkRecords + 1);
    for (int i = 0; i < bodies; ++i) {
        char name[40];
        const int length = in.Next() % 40;
        // Setting the low bit rules out both NUL and '~' (0x7E), which CheckTokens relies on.
        for (int c = 0; c < length; ++c) name[c] = static_cast<char>(in.Next() | 1);
        name[length] = '\0';
        tables->Add(1, &g_vehicle, 1 + in.Next() % 250, &g_bodies[i], in.Next(), in.Next() & 1 ? name : nullptr, {12, 8});
    }
    while (!in.Done()) {
        const std::uint8_t op = in.Next();
        if (op < 40) {
            StartOrCancelRename(editor, *tables, static_cast<int>(in.Next() % 3), static_cast<int>(in.Next() % 14) - 1, keys);
        } else if (op < 140) {
            g_keys[in.Next()] = (op & 1) != 0;
        } else if (op < 160 && tables->trunks[1].count > 0) {
            tables->RemoveAt(1, in.Next() % tables->trunks[1].count);
        } else {
            // Sizes run from 0 to 511; size 0 passes a null buffer.
            const int bufferSize = in.Next() + (in.Next() % 2) * 256;
            std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 1));
            const int result = FormatTrunkInventory(*tables, editor, static_cast<int>(in.Next() % 3),
                                                    in.Next() % 13, static_cast<int>(in.Next()) - 20,
                                                    bufferSize > 0 ? buffer.data() : nullptr, bufferSize, keys);
            if (bufferSize >= kMinInventoryBuffer) {
                if (std::memchr(buffer.data(), '\0', buffer.size()) == nullptr) std::abort();
                CheckTokens(buffer.data());
            }
            if (result < -1 || result > kMaxTrunkRecords) std::abort();
        }
    }
    return 0;
}
