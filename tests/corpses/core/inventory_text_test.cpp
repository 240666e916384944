// The trunk inventory text: exact texts, the list window, bounded writes and the name editor.
#include "corpses/core/inventory_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace mod_rored::core {
namespace {

// Checks the text that FormatTrunkInventory writes into a caller's buffer, and the number it
// returns. The fixture fills trunk tables with fake bodies, and its Format helper passes them to
// the formatter together with the rename editor and a fake keyboard. While the editor is active
// the same call also polls the keys, so typing is simulated by changing key states between calls.
// RenameKeys narrows this to one body and looks mainly at the editor's state.
struct Keyboard {
    bool down[256] = {};
    KeyReader Reader() {
        return {[](int vk, void* ctx) { return static_cast<Keyboard*>(ctx)->down[vk & 0xFF]; }, this};
    }
};

int g_fakeCorpse[32];
int g_fakeVehicle;

class InventoryText : public ::testing::Test {
protected:
    void SetUp() override {
        tables = std::make_unique<TrunkTables>();
        tables->Clear();
        editor.Clear();
    }
    // Body i gets actor id i + 1 and skin 100 + i, hence texts such as "2. Skin 101 (#2)". The
    // bodies index g_fakeCorpse, so one call may add at most 32.
    void Fill(int trunkId, int bodies, CargoLayout cargo = {12, 8}, const char* name = nullptr) {
        for (int i = 0; i < bodies; ++i) {
            ASSERT_NE(kRefused, tables->Add(trunkId, &g_fakeVehicle, i + 1, &g_fakeCorpse[i], 100 + i, name, cargo).result);
        }
    }
    // Formats into a buffer of `size` inside a larger canary-filled one; checks nothing past it.
    std::string Format(int trunkId, int capacity, int selected, int size, int* result) {
        std::vector<char> space(static_cast<std::size_t>(size) + 64, '#');
        *result = FormatTrunkInventory(*tables, editor, trunkId, capacity, selected, space.data(), size, keys.Reader());
        for (std::size_t i = static_cast<std::size_t>(size); i < space.size(); ++i) {
            EXPECT_EQ('#', space[i]) << "byte " << i << " written past a buffer of " << size;
        }
        // The texts open with '~', so a '#' still in the first byte means that nothing was
        // written, not even a terminator.
        if (size <= 0 || space[0] == '#') return "<untouched>";
        return std::string(space.data());
    }

    std::unique_ptr<TrunkTables> tables;
    RenameEditor editor;
    Keyboard keys;
};

const char* const kFooter = "~n~~b~W/S:Select  R:Name  G:Take";

// The returned number is the body count, not the number of lines listed: trunk 3 returns 12 with
// six shown. Selection 9 in a trunk of one falls back to the first body, and ids outside the table
// give 0/0 whatever the capacity.
TEST_F(InventoryText, TextsOfEmptyOneAndFullTrunks) {
    Fill(2, 1, {4, 3});
    Fill(3, 12);
    struct Case {
        int trunkId, capacity, selected;
        std::string text;
        int result;
    } cases[] = {
        {1, 4, 0, "~y~TRUNK (0/4)~n~~w~Empty", 0},
        {2, 4, 0, std::string("~y~TRUNK (1/4)~n~~g~> 1. Skin 100 (#1)") + kFooter, 1},
        {2, 4, 9, std::string("~y~TRUNK (1/4)~n~~g~> 1. Skin 100 (#1)") + kFooter, 1},
        {3, 12, 0,
         std::string("~y~TRUNK (12/12)~n~~g~> 1. Skin 100 (#1)~n~~w~  2. Skin 101 (#2)~n~~w~  3. Skin 102 (#3)"
                     "~n~~w~  4. Skin 103 (#4)~n~~w~  5. Skin 104 (#5)~n~~w~  6. Skin 105 (#6)") + kFooter,
         12},
        {0, 4, 0, "~y~TRUNK (0/0)~n~~w~Empty", 0},
        {201, 4, 0, "~y~TRUNK (0/0)~n~~w~Empty", 0},
        {-1, 4, 0, "~y~TRUNK (0/0)~n~~w~Empty", 0},
    };
    for (const Case& c : cases) {
        int result = 99;
        EXPECT_EQ(c.text, Format(c.trunkId, c.capacity, c.selected, 400, &result)) << "trunk " << c.trunkId;
        EXPECT_EQ(c.result, result) << "trunk " << c.trunkId;
    }
}

// Selections count from 0, the expected bodies from 1. The figures fit a window starting at
// selection - 3, held between 0 and count - 6: selection 4 starts at 1 and shows bodies 2 to 7,
// while 7 would start at 4 but is held at 2 and shows 3 to 8.
TEST_F(InventoryText, WindowOfSixFollowsSelection) {
    Fill(5, 8);
    struct Case {
        int selected, firstShown, lastShown;
    } cases[] = {{7, 3, 8}, {2, 1, 6}, {0, 1, 6}, {5, 3, 8}, {4, 2, 7}, {-4, 1, 6}, {100, 3, 8}};
    for (const Case& c : cases) {
        int result = 0;
        const std::string text = Format(5, 12, c.selected, 600, &result);
        EXPECT_EQ(8, result);
        for (int body = 1; body <= 8; ++body) {
            const bool shown = text.find(" " + std::to_string(body) + ". ") != std::string::npos;
            EXPECT_EQ(body >= c.firstShown && body <= c.lastShown, shown) << "selection " << c.selected << " body " << body;
        }
    }
}

TEST_F(InventoryText, SmallBuffersWriteNothingOrWholeLines) {
    Fill(2, 1, {4, 3}, "A corpse name of thirty-one ch.");  // 31 characters
    struct Case {
        int size;
        std::string text;
        int result;
    } cases[] = {
        {0, "<untouched>", 0},
        {1, "<untouched>", 0},
        {31, "<untouched>", 0},
        // The header leaves 18 bytes: below 25, no record line.
        {32, "~y~TRUNK (1/4)", 1},
        // 26 bytes left, but the 42-character line does not fit: left out whole.
        {40, "~y~TRUNK (1/4)", 1},
        {57, "~y~TRUNK (1/4)~n~~g~> 1. A corpse name of thirty-one ch.", 1},
        {200, std::string("~y~TRUNK (1/4)~n~~g~> 1. A corpse name of thirty-one ch.") + kFooter, 1},
    };
    for (const Case& c : cases) {
        int result = 99;
        EXPECT_EQ(c.text, Format(2, 4, 0, c.size, &result)) << "size " << c.size;
        EXPECT_EQ(c.result, result) << "size " << c.size;
    }
    EXPECT_EQ(0, FormatTrunkInventory(*tables, editor, 2, 4, 0, nullptr, 100, keys.Reader()));
}

// The full text is 16 + 6 * 24 + 32 = 192 characters, so the sweep runs from buffers with room for
// the header alone to ones with bytes to spare.
TEST_F(InventoryText, FullTrunkInMinimumBufferNeverSplitsAToken) {
    Fill(3, 12);
    for (int size = 32; size < 260; ++size) {
        int result = 0;
        const std::string text = Format(3, 12, 0, size, &result);
        EXPECT_EQ(12, result);
        ASSERT_LT(static_cast<int>(text.size()), size);
        // Every '~' opens a complete token "~x~".
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '~') continue;
            ASSERT_LT(i + 2, text.size()) << "size " << size << ": " << text;
            ASSERT_EQ('~', text[i + 2]) << "size " << size << ": " << text;
            // Moves to the closing '~', which the loop's ++i then passes, so that it isn't taken
            // for the start of another token.
            i += 2;
        }
        // Whole lines: the text ends with a complete record line or the footer.
        EXPECT_TRUE(text.ends_with("(12/12)") || text.ends_with(")") || text.ends_with("Take")) << text;
    }
}

// The first window gives 16 + 6 * 42 + 32 = 300 characters. The last one holds bodies 10 to 12,
// whose extra digits add 3; with the terminator that is 304 bytes.
TEST_F(InventoryText, LongestTextFitsThreeHundredTwentyBytes) {
    Fill(3, 12, {12, 8}, "Thirty-one characters of name..");
    for (int selected = 0; selected < 12; ++selected) {
        int small = 0, large = 0;
        EXPECT_EQ(Format(3, 12, selected, 1000, &large), Format(3, 12, selected, 320, &small));
        EXPECT_TRUE(Format(3, 12, selected, 320, &small).ends_with("G:Take"));
    }
}

TEST_F(InventoryText, RenamedBodiesAndCustomNamesSurviveReAdding) {
    Fill(4, 2);
    StartOrCancelRename(editor, *tables, 4, 1, keys.Reader());
    int result = 0;
    EXPECT_EQ("~y~RENAME BODY #2~n~~w~Type Custom Name:~n~~g~> _~n~~b~ENTER:Save  ESC:Cancel",
              Format(4, 12, 0, 200, &result));
    EXPECT_EQ(-1, result);
    for (int vk : {'B', 'O', 'B'}) {
        keys.down[vk] = true;
        Format(4, 12, 0, 200, &result);
        keys.down[vk] = false;
        Format(4, 12, 0, 200, &result);
    }
    EXPECT_EQ("~y~RENAME BODY #2~n~~w~Type Custom Name:~n~~g~> bob_~n~~b~ENTER:Save  ESC:Cancel",
              Format(4, 12, 0, 200, &result));
    // Enter acts in the call that first sees it down, so this call already returns the list.
    keys.down[13] = true;
    const std::string after = Format(4, 12, 1, 200, &result);
    EXPECT_EQ(2, result);
    EXPECT_EQ(std::string("~y~TRUNK (2/12)~n~~w~  1. Skin 100 (#1)~n~~g~> 2. bob") + kFooter, after);
    EXPECT_STREQ("bob", tables->customNames[2]);

    // customNames is indexed by actor id, not by record, so the name outlives the removal and is
    // found again in another trunk. Only the label takes it; displayName is still built from the
    // new skin.
    tables->RemoveAt(4, 1);
    ASSERT_NE(kRefused, tables->Add(6, &g_fakeVehicle, 2, &g_fakeCorpse[1], 5, nullptr, {4, 3}).result);
    EXPECT_STREQ("bob", tables->trunks[6].names[0].label);
    EXPECT_STREQ("Skin 5 (#2)", tables->trunks[6].names[0].displayName);
}

// The title uses 17 of the 32 bytes and the next line needs 23, so it is left out whole. The
// result stays -1, as for any open editor.
TEST_F(InventoryText, RenameEditorInMinimumBufferShowsWholeLinesOnly) {
    Fill(4, 1);
    StartOrCancelRename(editor, *tables, 4, 0, keys.Reader());
    int result = 0;
    EXPECT_EQ("~y~RENAME BODY #1", Format(4, 12, 0, 32, &result));
    EXPECT_EQ(-1, result);
}

class RenameKeys : public InventoryText {
protected:
    void SetUp() override {
        InventoryText::SetUp();
        Fill(7, 1);
    }
    // The second Look shows the editor the key up; without it, repeated taps of one key would look
    // like a single long hold.
    void Tap(int vk) {
        keys.down[vk] = true;
        Look();
        keys.down[vk] = false;
        Look();
    }
    void Look() { FormatTrunkInventory(*tables, editor, 7, 12, 0, buf, sizeof buf, keys.Reader()); }
    char buf[256];
};

TEST_F(RenameKeys, ShiftTypesCapitalsAndMinusUnderscore) {
    StartOrCancelRename(editor, *tables, 7, 0, keys.Reader());
    keys.down[16] = true;
    Tap('A');
    Tap('B');
    Tap(189);
    keys.down[16] = false;
    Tap(189);
    Tap('C');
    Tap(96 + 7);
    Tap('3');
    EXPECT_STREQ("AB_-c73", editor.text);
}

// Opening takes the key reader so that keys already down are noted as held. A Look with the key up
// must come before a press counts.
TEST_F(RenameKeys, KeyHeldWhenOpenedTypesOnlyAfterRelease) {
    keys.down[int{'Q'}] = true;
    StartOrCancelRename(editor, *tables, 7, 0, keys.Reader());
    Look();
    Look();
    EXPECT_STREQ("", editor.text);
    keys.down[int{'Q'}] = false;
    Look();
    Tap('Q');
    EXPECT_STREQ("q", editor.text);
}

TEST_F(RenameKeys, SpacesLengthLimitBackspaceAndEnter) {
    StartOrCancelRename(editor, *tables, 7, 0, keys.Reader());
    Tap(' ');
    EXPECT_STREQ("", editor.text);  // no leading space
    Tap('X');
    Tap(' ');
    Tap(' ');
    EXPECT_STREQ("x ", editor.text);  // no double space
    // The text already holds 2 characters, so 18 of these 30 taps land and the rest are dropped.
    for (int i = 0; i < 30; ++i) Tap('Y');
    EXPECT_EQ(20, editor.length);
    Tap(' ');
    EXPECT_EQ(20, editor.length);
    for (int i = 0; i < 19; ++i) Tap(8);
    EXPECT_STREQ("x", editor.text);
    // Leaves "x " in the editor; saving drops the trailing space.
    Tap(' ');
    Tap(13);
    EXPECT_FALSE(editor.active);
    EXPECT_STREQ("x", tables->trunks[7].names[0].label);
    EXPECT_STREQ("x", tables->customNames[1]);

    // Saving with nothing typed clears the custom name and brings the generated label back.
    StartOrCancelRename(editor, *tables, 7, 0, keys.Reader());
    Tap(13);
    EXPECT_STREQ("Skin 100 (#1)", tables->trunks[7].names[0].label);
    EXPECT_STREQ("", tables->customNames[1]);
}

TEST_F(RenameKeys, EscapeCancelsAndInvalidStartsDoNothing) {
    StartOrCancelRename(editor, *tables, 7, 0, keys.Reader());
    Tap('Z');
    Tap(27);
    EXPECT_FALSE(editor.active);
    EXPECT_STREQ("Skin 100 (#1)", tables->trunks[7].names[0].label);

    StartOrCancelRename(editor, *tables, 7, 1, keys.Reader());  // no record 1
    EXPECT_FALSE(editor.active);
    StartOrCancelRename(editor, *tables, 201, 0, keys.Reader());
    EXPECT_FALSE(editor.active);
    StartOrCancelRename(editor, *tables, 7, 0, keys.Reader());
    StartOrCancelRename(editor, *tables, 0, 0, keys.Reader());  // trunk id < 1 cancels
    EXPECT_FALSE(editor.active);
}

// RemoveAt doesn't get the editor, so it is the next format call that closes it; that call already
// returns the body count instead of -1.
TEST_F(RenameKeys, RemovedRecordCancelsTheEditor) {
    Fill(8, 2);
    StartOrCancelRename(editor, *tables, 8, 1, keys.Reader());
    tables->RemoveAt(8, 1);
    int result = 0;
    Format(8, 12, 0, 200, &result);
    EXPECT_EQ(1, result);
    EXPECT_FALSE(editor.active);
}

}  // namespace
}  // namespace mod_rored::core
