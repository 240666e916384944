/*
 * Builds the trunk list or the rename prompt as marked-up text and feeds key presses to the name
 * editor. Drawing and editing share one call: FormatTrunkInventory lets the editor act on the keys
 * first and then writes whichever view applies, so a rename advances only while its trunk is being
 * formatted. The editor remembers the previous state of each key and acts on new presses. A saved
 * name goes to the trunk record's label and, for named actors, to a table indexed by actor id.
 */
#include "inventory_text.h"

#include <cstdio>
#include <cstring>

namespace mod_rored::core {

namespace {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyShift = 16;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyMinus = 189;

constexpr int kLineSpaceNeeded = 25;    // record lines stop below this much space
constexpr int kFooterSpaceNeeded = 38;  // the key help line needs more than this

// Appends whole pieces while they fit with the terminator; after the first piece that does not
// fit, nothing more is written.
class BoundedText {
public:
    // Writes the terminator at once, so the buffer must hold at least one byte; the size check in
    // FormatTrunkInventory comes first for this reason.
    BoundedText(char* buf, int size) : buf_(buf), size_(size) { buf_[0] = '\0'; }

    bool Append(const char* piece) {
        if (full_) return false;
        const int n = static_cast<int>(std::strlen(piece));
        // The extra one is the terminator. With size 32 and 20 characters written, a piece of 11
        // fits and one of 12 does not.
        if (length_ + n + 1 > size_) {
            full_ = true;
            return false;
        }
        std::memcpy(buf_ + length_, piece, static_cast<std::size_t>(n) + 1);
        length_ += n;
        return true;
    }
    template <class... Args>
    bool AppendFormat(const char* format, Args... args) {
        // A formatted piece longer than 127 characters is cut here before the fit is tested.
        char piece[128];
        std::snprintf(piece, sizeof piece, format, args...);
        return Append(piece);
    }
    // Counts the byte the terminator occupies, so one less is free for text.
    int Remaining() const { return size_ - length_; }

private:
    char* buf_;
    int size_;
    int length_ = 0;
    bool full_ = false;
};

void CopyLabel(char (&dst)[kNameSize], const char* src) {
    std::snprintf(dst, sizeof dst, "%s", src);
}

// Letter and digit key codes equal their ASCII capitals and digits, and 96 to 105 are the numeric
// pad, so 98 gives '2'. Other keys give '\0'. The tilde that starts a markup token cannot be typed
// into a name.
char TypedCharacter(int vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return shift ? static_cast<char>(vk) : static_cast<char>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    if (vk >= 96 && vk <= 105) return static_cast<char>('0' + (vk - 96));
    if (vk == kKeyMinus) return shift ? '_' : '-';
    return '\0';
}

// Uses trunkId and index unchecked; FormatTrunkInventory tests the index against the current count
// just before keys are processed. An empty name restores the display name and drops the actor's
// custom one.
void Commit(RenameEditor& editor, TrunkTables& tables) {
    int length = editor.length;
    while (length > 0 && editor.text[length - 1] == ' ') --length;
    editor.text[length] = '\0';
    Trunk& trunk = tables.trunks[editor.trunkId];
    const TrunkCorpse& record = trunk.records[editor.index];
    RecordNames& names = trunk.names[editor.index];
    if (length > 0) {
        CopyLabel(names.label, editor.text);
        if (IsNamedActorId(record.actorId)) CopyLabel(tables.customNames[record.actorId], editor.text);
    } else {
        CopyLabel(names.label, names.displayName);
        if (IsNamedActorId(record.actorId)) tables.customNames[record.actorId][0] = '\0';
    }
}

// Callers must check length against kMaxRenameLength first. At 20 characters the terminator sits
// at index 20 of the 24 bytes.
void Push(RenameEditor& editor, char c) {
    editor.text[editor.length++] = c;
    editor.text[editor.length] = '\0';
}

}  // namespace

// Works because the struct holds plain data and zero means inactive. A member with its own
// constructor would break this.
void RenameEditor::Clear() { std::memset(this, 0, sizeof *this); }

void RenameEditor::Begin(int id, int recordIndex, const KeyReader& keys) {
    Clear();
    active = 1;
    trunkId = id;
    index = recordIndex;
    // Taken after Clear, which wipes the key states. Without it, an R still held from choosing the
    // rename would be typed as the first letter.
    for (int vk = 0; vk < 256; ++vk) keyDown[vk] = keys(vk) ? 1 : 0;
}

void RenameEditor::ProcessKeys(TrunkTables& tables, const KeyReader& keys) {
    bool pressedEdge[256];
    // All keys are sampled before any is acted on, so Shift is known for every letter and the
    // edges outlive a Cancel that clears keyDown.
    for (int vk = 0; vk < 256; ++vk) {
        const bool down = keys(vk);
        pressedEdge[vk] = down && !keyDown[vk];
        keyDown[vk] = down ? 1 : 0;
    }
    const bool shift = keyDown[kKeyShift] != 0;
    // Keys pressed together act in code order. Enter comes before the letters, so Enter and A seen
    // in the same look save the name without the A.
    for (int vk = 0; vk < 256 && active; ++vk) {
        if (!pressedEdge[vk]) continue;
        if (vk == kKeyEscape) {
            Cancel();
        } else if (vk == kKeyEnter) {
            Commit(*this, tables);
            Cancel();
        } else if (vk == kKeyBackspace) {
            if (length > 0) text[--length] = '\0';
        } else if (vk == kKeySpace) {
            // Leading and double spaces are refused here; a trailing one is removed when the name
            // is saved.
            if (length >= 1 && length < kMaxRenameLength && text[length - 1] != ' ') Push(*this, ' ');
        } else if (const char c = TypedCharacter(vk, shift); c != '\0') {
            if (length < kMaxRenameLength) Push(*this, c);
        }
    }
}

void StartOrCancelRename(RenameEditor& editor, const TrunkTables& tables, int trunkId, int index,
                         const KeyReader& keys) {
    if (trunkId < 1) {
        editor.Cancel();
        return;
    }
    // A bad index or an id above the range leaves a running editor as it is, unlike an id below 1,
    // which ends it.
    if (!IsTrunkId(trunkId) || index < 0 || index >= tables.trunks[trunkId].count) return;
    editor.Begin(trunkId, index, keys);
}

int FormatTrunkInventory(TrunkTables& tables, RenameEditor& editor, int trunkId, int capacity,
                         int selected, char* buf, int size, const KeyReader& keys) {
    if (!buf || size < kMinInventoryBuffer) return 0;
    BoundedText out(buf, size);
    if (!IsTrunkId(trunkId)) {
        out.Append("~y~TRUNK (0/0)~n~~w~Empty");
        return 0;
    }
    const Trunk& trunk = tables.trunks[trunkId];
    if (trunk.count <= 0) {
        editor.Cancel();
        out.AppendFormat("~y~TRUNK (0/%d)", capacity) && out.Append("~n~~w~Empty");
        return 0;
    }

    if (editor.active && editor.trunkId == trunkId) {
        if (editor.index < 0 || editor.index >= trunk.count) {
            editor.Cancel();
        } else {
            editor.ProcessKeys(tables, keys);
        }
    }
    // Tested again because the keys may just have ended the editor; the list with the new label is
    // then drawn in the same call.
    if (editor.active && editor.trunkId == trunkId) {
        out.AppendFormat("~y~RENAME BODY #%d", editor.index + 1) && out.Append("~n~~w~Type Custom Name:") &&
            out.AppendFormat("~n~~g~> %s_", editor.text) && out.Append("~n~~b~ENTER:Save  ESC:Cancel");
        return -1;
    }

    const int count = trunk.count;
    const int sel = selected < 0 ? 0 : (selected >= count ? count - 1 : selected);
    int first = 0;
    if (count > kInventoryVisibleLines) {
        // Keeps up to three lines above the selection. With 10 bodies, selection 5 shows 2 to 7
        // counted from zero, and selection 8 is pulled back to show 4 to 9.
        first = sel - 3 > 0 ? sel - 3 : 0;
        if (first >= count - 5) first = count - kInventoryVisibleLines;
    }
    const int last = count > kInventoryVisibleLines ? first + kInventoryVisibleLines : count;

    bool fits = out.AppendFormat("~y~TRUNK (%d/%d)", count, capacity);
    for (int i = first; fits && i < last; ++i) {
        if (out.Remaining() < kLineSpaceNeeded) {
            fits = false;
            break;
        }
        const char* format = i == sel ? "~n~~g~> %d. %s" : "~n~~w~  %d. %s";
        fits = out.AppendFormat(format, i + 1, trunk.names[i].label);
    }
    // Left out after a cut list, so the help line does not appear beneath missing records. The
    // count returned is the full one either way.
    if (fits && out.Remaining() > kFooterSpaceNeeded) out.Append("~n~~b~W/S:Select  R:Name  G:Take");
    return count;
}

}  // namespace mod_rored::core
