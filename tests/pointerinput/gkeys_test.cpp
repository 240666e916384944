#include <gtest/gtest.h>

#include <cstring>

#include "core/frame_handover.h"
#include "core/gkey_block.h"
#include "core/key_codes.h"

namespace pointerinput {
namespace {

std::uint32_t Event(int key, bool down, int mode, bool mouse) {
    return static_cast<std::uint32_t>(key & 0xFF) | (down ? 0x100u : 0u) | (static_cast<std::uint32_t>(mode & 3) << 9) |
           (mouse ? 0x800u : 0u);
}

TEST(GKeyBlock, IndexesFollowTheLayout) {
    EXPECT_EQ(MouseButtonIndex(1), 0);
    EXPECT_EQ(MouseButtonIndex(20), 19);
    EXPECT_EQ(GKeyIndex(1, 1), 20);
    EXPECT_EQ(GKeyIndex(2, 1), 49);
    EXPECT_EQ(GKeyIndex(3, 29), 106);
    for (int bad : {0, -1, 21, 255}) EXPECT_EQ(MouseButtonIndex(bad), -1) << bad;
    for (auto [m, g] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 30}, {3, 255}}) EXPECT_EQ(GKeyIndex(m, g), -1);
}

TEST(GKeyBlock, SdkEventsSetAndClearTheirByte) {
    GKeyBlock acc{};
    ApplySdkEvent(acc, Event(1, true, 1, false));
    EXPECT_EQ(acc.bytes[20], 1);
    ApplySdkEvent(acc, Event(6, true, 0, true));
    EXPECT_EQ(acc.bytes[5], 1);
    ApplySdkEvent(acc, Event(29, true, 3, false));
    EXPECT_EQ(acc.bytes[106], 1);
    ApplySdkEvent(acc, Event(1, false, 1, false));
    EXPECT_EQ(acc.bytes[20], 0);
}

// Events naming keys outside the block touch nothing: the whole block plus guard bytes around it
// stay as they were.
TEST(GKeyBlock, OutOfRangeEventsAreIgnored) {
    struct Guarded {
        std::uint8_t before[16];
        GKeyBlock block;
        std::uint8_t after[16];
    } g;
    std::memset(&g, 0xAB, sizeof g);
    const std::uint32_t events[] = {
        Event(0, true, 1, true),    Event(21, true, 0, true),  Event(255, true, 0, true),
        Event(0, true, 1, false),   Event(30, true, 1, false), Event(255, true, 3, false),
        Event(1, true, 0, false),   0xFFFFFFFFu,               0xFFFFF7FFu,
    };
    for (std::uint32_t e : events) ApplySdkEvent(g.block, e);
    for (std::uint8_t b : g.before) EXPECT_EQ(b, 0xAB);
    for (std::uint8_t b : g.block.bytes) EXPECT_EQ(b, 0xAB);
    for (std::uint8_t b : g.after) EXPECT_EQ(b, 0xAB);
}

TEST(KeyCodes, CodesAndNames) {
    EXPECT_EQ(GKeyCode(1, 1), 0x4C470101u);
    EXPECT_EQ(MouseButtonCode(6), 0x4C478006u);
    char name[16];
    struct Case {
        std::uint32_t code;
        const char* name;
    };
    const Case cases[] = {{0x4C470101u, "G1/M1"},      {0x4C478006u, "MOUSE BTN 6"},
                          {0x4C478014u, "MOUSE BTN 20"}, {0x4C47031Du, "G29/M3"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(FormatCodeName(c.code, name, sizeof name));
        EXPECT_STREQ(name, c.name);
    }
    for (std::uint32_t none : {0x420u, 0x4C478000u, 0x4C478015u, 0x4C4780FFu, 0x4C470001u, 0x4C470401u,
                               0x4C47011Eu, 0x4C46011Eu}) {
        EXPECT_FALSE(FormatCodeName(none, name, sizeof name)) << std::hex << none;
    }
}

TEST(KeyCodes, KeyTestsReadOnlyTheirByte) {
    GKeyBlock now{};
    now.bytes[MouseButtonIndex(7)] = 1;
    now.bytes[GKeyIndex(2, 5)] = 1;
    EXPECT_TRUE(CodeIsPressed(MouseButtonCode(7), now));
    EXPECT_FALSE(CodeIsPressed(MouseButtonCode(8), now));
    EXPECT_FALSE(CodeIsPressed(GKeyCode(2, 5), now));  // G-keys are tested by the G-key test
    EXPECT_FALSE(CodeIsReleased(MouseButtonCode(7), now));
    EXPECT_TRUE(CodeIsReleased(MouseButtonCode(8), now));
    EXPECT_TRUE(CodeIsReleased(GKeyCode(2, 5), now));
    EXPECT_TRUE(CodeIsGKeyDown(GKeyCode(2, 5), now));
    EXPECT_FALSE(CodeIsGKeyDown(GKeyCode(2, 6), now));
    EXPECT_FALSE(CodeIsGKeyDown(MouseButtonCode(7), now));
    // Codes from stored bindings that name no key of the block: every test says no.
    for (std::uint32_t bad : {0x4C4780FFu, 0x4C478000u, 0x4C477F1Du, 0x4C470000u, 0x4C4704FFu, 1056u}) {
        EXPECT_FALSE(CodeIsPressed(bad, now));
        EXPECT_FALSE(CodeIsReleased(bad, now));
        EXPECT_FALSE(CodeIsGKeyDown(bad, now));
    }
}

TEST(KeyCodes, RedefinitionPicksTheFirstNewPress) {
    GKeyBlock now{}, before{};
    EXPECT_EQ(NewExtraButtonCode(now, before), 0u);
    now.bytes[MouseButtonIndex(9)] = 1;
    now.bytes[MouseButtonIndex(12)] = 1;
    before.bytes[MouseButtonIndex(9)] = 1;  // held, not new
    now.bytes[MouseButtonIndex(5)] = 1;     // standard buttons are the host's
    EXPECT_EQ(NewExtraButtonCode(now, before), MouseButtonCode(12));

    EXPECT_EQ(RedefinitionCode(kHostNoKey, now, before), kHostNoKey);
    now.bytes[GKeyIndex(2, 3)] = 1;
    now.bytes[GKeyIndex(1, 29)] = 1;
    EXPECT_EQ(RedefinitionCode(kHostNoKey, now, before), GKeyCode(1, 29));
    EXPECT_EQ(RedefinitionCode(0x41, now, before), 0x41u) << "the host's key wins";
}

TEST(HandOver, MovesAccumulatorToNewAndNewToOld) {
    MouseRecord acc{}, now{}, before{};
    acc.left = 1;
    acc.wheelUp = 1;
    acc.wheel = 120;
    acc.x = 2;
    acc.y = 5;
    now.right = 1;
    HandOverMouse(acc, now, before, {false, false, false});
    EXPECT_EQ(before.right, 1);
    EXPECT_EQ(now.left, 1);
    EXPECT_EQ(now.x, 2.0f);
    EXPECT_EQ(now.wheelUp, 1);
    EXPECT_EQ(acc.x, 0.0f);
    EXPECT_EQ(acc.y, 0.0f);
    EXPECT_EQ(acc.wheel, 0.0f);
    EXPECT_EQ(acc.wheelUp, 0);
    EXPECT_EQ(acc.left, 1) << "buttons keep their state";
}

TEST(HandOver, InversionUnlessSuppressed) {
    struct Case {
        HandOverInput input;
        float x, y;
    };
    const Case cases[] = {{{true, false, false}, -5, 3},
                          {{false, true, false}, 5, -3},
                          {{true, true, false}, -5, -3},
                          {{true, true, true}, 5, 3}};
    for (const Case& c : cases) {
        MouseRecord acc{}, now{}, before{};
        acc.x = 5;
        acc.y = 3;
        HandOverMouse(acc, now, before, c.input);
        EXPECT_EQ(now.x, c.x);
        EXPECT_EQ(now.y, c.y);
    }
}

TEST(HandOver, UseDetection) {
    GKeyBlock keys{};
    MouseRecord idle{};
    EXPECT_FALSE(MouseWasUsed(idle, keys));
    MouseRecord moved{};
    moved.y = -1;
    EXPECT_TRUE(MouseWasUsed(moved, keys));
    MouseRecord wheel{};
    wheel.wheelDown = 1;
    EXPECT_TRUE(MouseWasUsed(wheel, keys));
    keys.bytes[MouseButtonIndex(5)] = 1;  // not an extra button
    EXPECT_FALSE(MouseWasUsed(idle, keys));
    keys.bytes[GKeyIndex(3, 2)] = 1;
    EXPECT_TRUE(MouseWasUsed(idle, keys));
    GKeyBlock acc{}, now{}, before{};
    acc.bytes[20] = 1;
    HandOverGKeys(acc, now, before);
    EXPECT_EQ(now.bytes[20], 1);
    HandOverGKeys(acc, now, before);
    EXPECT_EQ(before.bytes[20], 1);
}

}  // namespace
}  // namespace pointerinput
