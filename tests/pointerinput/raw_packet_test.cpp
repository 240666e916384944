#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "core/raw_packet.h"

namespace pointerinput {
namespace {

RawMousePacket Move(int x, int y) { return {0, 0, 0, x, y}; }
RawMousePacket Buttons(std::uint16_t flags) { return {0, flags, 0, 0, 0}; }
RawMousePacket Wheel(int amount) {
    return {0, kWheelFlag, static_cast<std::uint16_t>(static_cast<std::int16_t>(amount)), 0, 0};
}

TEST(RawPacket, RelativeMovementsAddUp) {
    MouseRecord acc{};
    AbsolutePosition last;
    AccumulatePacket(acc, last, Move(3, 7));
    AccumulatePacket(acc, last, Move(-1, -9));
    EXPECT_EQ(acc.x, 2.0f);
    EXPECT_EQ(acc.y, -2.0f);
}

TEST(RawPacket, AbsolutePositionsBecomeDifferences) {
    MouseRecord acc{};
    AbsolutePosition last;
    AccumulatePacket(acc, last, {kMoveAbsolute, 0, 0, 30000, 20000});  // first: no previous position
    EXPECT_EQ(acc.x, 0.0f);
    EXPECT_EQ(acc.y, 0.0f);
    AccumulatePacket(acc, last, {kMoveAbsolute, 0, 0, 30010, 19990});
    AccumulatePacket(acc, last, {kMoveAbsolute, 0, 0, 30015, 19990});
    EXPECT_EQ(acc.x, 15.0f);
    EXPECT_EQ(acc.y, -10.0f);
    // Relative packets in between are movements as they are and leave the position alone.
    AccumulatePacket(acc, last, Move(4, 0));
    AccumulatePacket(acc, last, {kMoveAbsolute, 0, 0, 30016, 19990});
    EXPECT_EQ(acc.x, 20.0f);
}

TEST(RawPacket, ExtremeAbsoluteJumpsStayFinite) {
    MouseRecord acc{};
    AbsolutePosition last;
    AccumulatePacket(acc, last, {kMoveAbsolute, 0, 0, INT32_MIN, INT32_MAX});
    AccumulatePacket(acc, last, {kMoveAbsolute, 0, 0, INT32_MAX, INT32_MIN});
    EXPECT_FLOAT_EQ(acc.x, 4294967295.0f);
    EXPECT_FLOAT_EQ(acc.y, -4294967295.0f);
}

TEST(RawPacket, ButtonsKeepStateUntilAnEventChangesIt) {
    struct Case {
        std::uint8_t MouseRecord::*button;
        std::uint16_t down, up;
    };
    const Case cases[] = {{&MouseRecord::left, 0x1, 0x2},      {&MouseRecord::right, 0x4, 0x8},
                          {&MouseRecord::middle, 0x10, 0x20},  {&MouseRecord::button4, 0x40, 0x80},
                          {&MouseRecord::button5, 0x100, 0x200}};
    for (const Case& c : cases) {
        MouseRecord acc{};
        AbsolutePosition last;
        AccumulatePacket(acc, last, Buttons(c.down));
        EXPECT_EQ(acc.*c.button, 1);
        AccumulatePacket(acc, last, Buttons(0));
        EXPECT_EQ(acc.*c.button, 1) << "held without events";
        AccumulatePacket(acc, last, Buttons(c.up));
        EXPECT_EQ(acc.*c.button, 0);
        // Down and up in one packet: pressed when it was up, released when it was down.
        AccumulatePacket(acc, last, Buttons(c.down | c.up));
        EXPECT_EQ(acc.*c.button, 1);
        AccumulatePacket(acc, last, Buttons(c.down | c.up));
        EXPECT_EQ(acc.*c.button, 0);
        EXPECT_EQ(acc.left + acc.right + acc.middle + acc.button4 + acc.button5, 0);
    }
}

TEST(RawPacket, WheelSumsAndMarksDirections) {
    MouseRecord acc{};
    AbsolutePosition last;
    AccumulatePacket(acc, last, Wheel(120));
    AccumulatePacket(acc, last, Wheel(-120));
    EXPECT_EQ(acc.wheel, 0.0f);
    EXPECT_EQ(acc.wheelUp, 1);
    EXPECT_EQ(acc.wheelDown, 0);
    AccumulatePacket(acc, last, Wheel(-240));
    EXPECT_EQ(acc.wheel, -240.0f);
    EXPECT_EQ(acc.wheelDown, 1);
    // Wheel data without the wheel flag is not a wheel movement.
    AccumulatePacket(acc, last, {0, 0, 120, 0, 0});
    EXPECT_EQ(acc.wheel, -240.0f);
}

TEST(Capabilities, ButtonCountsSetTheControls) {
    struct Case {
        int buttons;
        MouseRecord expected;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {5, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MouseRecord caps{};
        AddMouseCapabilities(caps, c.buttons);
        EXPECT_EQ(0, std::memcmp(&caps, &c.expected, sizeof caps)) << c.buttons << " buttons";
    }
    MouseRecord caps{};
    AddMouseCapabilities(caps, 5);
    AddMouseCapabilities(caps, 2);  // a second, smaller mouse takes nothing away
    EXPECT_EQ(caps.button5, 1);
}

}  // namespace
}  // namespace pointerinput
