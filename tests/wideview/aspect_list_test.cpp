// Aspect ratios of display-mode lists and the device requests that read and select them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/host/widescreen.h"
#include "core/aspect_list.h"

namespace {

using wideview::AspectList;
using wideview::ModeTable;

// Builds aspect lists from hand-made display-mode tables and checks the entries, the index written
// back into each mode record and the requests that read or select an entry. Modes lays out the
// records, Build reduces their sizes to ratios and fills the aspect slots, and the tests read both
// sides back. Slots hold garbage until Build has run, and they mean something only together with
// the list built from that table.
struct Mode {
    std::int32_t width, height, flags;
};

// The host's 20-byte mode records; the aspect slot at +10 starts as garbage.
class Modes {
public:
    Modes(std::initializer_list<Mode> modes) : bytes_(modes.size() * host::widescreen::kModeRecordSize, 0xAB) {
        std::size_t i = 0;
        for (const Mode& m : modes) {
            std::uint8_t* r = bytes_.data() + i++ * host::widescreen::kModeRecordSize;
            std::memcpy(r + host::widescreen::kModeWidthOffset, &m.width, 4);
            std::memcpy(r + host::widescreen::kModeHeightOffset, &m.height, 4);
            std::memcpy(r + host::widescreen::kModeFlagsOffset, &m.flags, 4);
        }
    }
    // The table points into bytes_, so it is valid only while this object lives, and Build writes
    // the slots straight into that buffer.
    ModeTable Table() { return {bytes_.data(), static_cast<std::int32_t>(bytes_.size() / host::widescreen::kModeRecordSize)}; }
    std::int16_t Slot(int i) { return wideview::ModeAspectSlot(Table(), i); }

private:
    std::vector<std::uint8_t> bytes_;
};

struct Expected {
    std::int32_t numerator, denominator;
    bool wide;
};

// A failed ASSERT leaves only this helper, and the calling test goes on. Describe also makes the
// entry it reads current, so the last entry is current afterwards.
void ExpectEntries(AspectList& list, std::initializer_list<Expected> expected) {
    ASSERT_EQ(static_cast<std::int32_t>(expected.size()), list.EntryCount());
    int i = 0;
    for (const Expected& e : expected) {
        std::uint8_t info[wideview::kAspectInfoSize] = {};
        ASSERT_TRUE(list.Describe(i, info));
        wideview::AspectRatioEntry entry;
        std::memcpy(&entry, info, sizeof entry);
        EXPECT_EQ(e.numerator, entry.numerator) << "entry " << i;
        EXPECT_EQ(e.denominator, entry.denominator) << "entry " << i;
        EXPECT_FLOAT_EQ(static_cast<float>(e.numerator) / static_cast<float>(e.denominator), entry.ratio);
        EXPECT_EQ(e.wide ? 1 : 0, info[wideview::kAspectInfoWideOffset]) << "entry " << i;
        ++i;
    }
}

TEST(AspectList, FlaggedModesOfOneRatioShareAnEntry) {
    Modes modes{{1920, 1080, 1}, {1680, 1050, 1}, {1280, 720, 1}, {1280, 1024, 1}, {640, 480, 1}};
    AspectList list;
    list.Build(modes.Table());
    // Ratios are fully reduced: 1680 x 1050 divided by 210 gives 8:5, and 1280 x 1024 divided by
    // 256 gives 5:4.
    ExpectEntries(list, {{16, 9, true}, {8, 5, true}, {5, 4, false}, {4, 3, false}});
    const std::int16_t slots[] = {0, 1, 0, 2, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slots[i], modes.Slot(i)) << "mode " << i;
}

TEST(AspectList, UnflaggedModesNeverShare) {
    Modes modes{{800, 600, 0}, {800, 600, 0}, {1024, 768, 1}, {1600, 1200, 1}};
    AspectList list;
    list.Build(modes.Table());
    // Equal ratios alone do not merge: both unflagged modes get their own entry, and the flagged
    // 1024 x 768 joins neither.
    ExpectEntries(list, {{4, 3, false}, {4, 3, false}, {4, 3, false}});
    EXPECT_EQ(0, modes.Slot(0));
    EXPECT_EQ(1, modes.Slot(1));
    EXPECT_EQ(2, modes.Slot(2));
    EXPECT_EQ(2, modes.Slot(3));  // shares with the flagged 1024 x 768 only
}

TEST(AspectList, FirstModeCreatesEntryZeroWhateverItsFlags) {
    Modes modes{{1366, 768, 0}, {2560, 1080, 5}};
    AspectList list;
    list.Build(modes.Table());
    ExpectEntries(list, {{683, 384, true}, {64, 27, true}});
    std::uint8_t info[wideview::kAspectInfoSize];
    ASSERT_TRUE(list.Describe(1, info));
    std::int32_t flags;
    // Byte 12 of the description holds the mode's flags as a whole number, so 5 must come back as
    // 5 and not as a single bit.
    std::memcpy(&flags, info + 12, 4);
    EXPECT_EQ(5, flags);
}

TEST(AspectList, ModesWithoutASizeAreSkipped) {
    Modes modes{{0, 480, 1}, {640, 0, 1}, {-640, 480, 1}, {640, 480, 1}};
    AspectList list;
    list.Build(modes.Table());
    // Skipped modes use up no entry, so the fourth mode still gets index 0, while the others have
    // their garbage slot replaced by kNoAspect.
    ExpectEntries(list, {{4, 3, false}});
    EXPECT_EQ(wideview::kNoAspect, modes.Slot(0));
    EXPECT_EQ(wideview::kNoAspect, modes.Slot(1));
    EXPECT_EQ(wideview::kNoAspect, modes.Slot(2));
    EXPECT_EQ(0, modes.Slot(3));
}

TEST(AspectList, GcdBySubtraction) {
    // By subtraction: 1920 - 1080 = 840, 1080 - 840 = 240, 840 less 240 three times is 120, and
    // 240 - 120 = 120.
    EXPECT_EQ(120, wideview::Gcd(1920, 1080));
    EXPECT_EQ(1, wideview::Gcd(1366, 767));
    EXPECT_EQ(7, wideview::Gcd(7, 7));
    EXPECT_EQ(1, wideview::Gcd(1, 4096));
}

TEST(AspectList, FreeEmptiesTheList) {
    Modes modes{{1920, 1080, 1}};
    AspectList list;
    list.Build(modes.Table());
    ASSERT_TRUE(list.Built());
    list.Free();
    EXPECT_FALSE(list.Built());
    EXPECT_EQ(0, list.EntryCount());
    std::uint8_t info[wideview::kAspectInfoSize];
    EXPECT_FALSE(list.Describe(0, info));
}

class AspectRequests : public ::testing::Test {
protected:
    void SetUp() override { list.Build(modes.Table()); }
    // These give two entries, 16:9 and 5:4, and the slots 0, 1, 0. Mode indices therefore run to 2
    // but entry indices only to 1.
    Modes modes{{1920, 1080, 1}, {1280, 1024, 1}, {1280, 720, 1}};
    AspectList list;
};

TEST_F(AspectRequests, ModeAspectInAndOutOfRange) {
    // With 20-byte records, 1 << 30 times 20 wraps to 0 in 32 bits and would land on the first
    // record, so the index itself has to be checked.
    const struct {
        std::int32_t index;
        bool ok;
        std::int32_t aspect;
    } cases[] = {{0, true, 0}, {1, true, 1}, {2, true, 0}, {-1, false, 0}, {3, false, 0}, {1 << 30, false, 0}};
    for (const auto& c : cases) {
        // 77 is no valid answer here, so finding it afterwards shows that a refused request wrote
        // nothing.
        std::int32_t out = 77;
        EXPECT_EQ(c.ok, AspectList::ModeAspect(modes.Table(), c.index, &out)) << c.index;
        EXPECT_EQ(c.ok ? c.aspect : 77, out) << c.index;
    }
}

TEST_F(AspectRequests, ModeAspectIsSignExtended) {
    Modes blank{{0, 0, 0}};
    AspectList other;
    other.Build(blank.Table());
    std::int32_t out = 0;
    ASSERT_TRUE(AspectList::ModeAspect(blank.Table(), 0, &out));
    // The 16-bit slot must widen to -1; without sign extension it would read as 65535.
    EXPECT_EQ(-1, out);
}

TEST_F(AspectRequests, DescribeOutOfRangeLeavesCurrentAndOutputAlone) {
    std::uint8_t info[wideview::kAspectInfoSize];
    ASSERT_TRUE(list.Describe(1, info));
    ASSERT_EQ(1, list.CurrentIndex());
    for (std::int32_t bad : {-1, 2, 1000}) {
        std::uint8_t untouched[wideview::kAspectInfoSize];
        // The fill pattern reveals even a partial write by a refused request.
        std::memset(untouched, 0x5A, sizeof untouched);
        EXPECT_FALSE(list.Describe(bad, untouched)) << bad;
        EXPECT_EQ(1, list.CurrentIndex());
        for (std::uint8_t b : untouched) EXPECT_EQ(0x5A, b);
    }
}

TEST_F(AspectRequests, ChooseKeepsACopyAndMakesItCurrent) {
    ASSERT_TRUE(list.Choose(1));
    EXPECT_EQ(1, list.CurrentIndex());
    EXPECT_EQ(5, list.Chosen().numerator);
    EXPECT_EQ(4, list.Chosen().denominator);
    // A refused choice keeps both the current index and the copy made earlier.
    EXPECT_FALSE(list.Choose(-1));
    EXPECT_FALSE(list.Choose(2));
    EXPECT_EQ(1, list.CurrentIndex());
    EXPECT_EQ(5, list.Chosen().numerator);
}

TEST_F(AspectRequests, SelectingAModeMakesItsAspectCurrent) {
    list.FollowMode(modes.Table(), 2);  // 1280 x 720 shares the 16:9 entry 0
    EXPECT_EQ(0, list.CurrentIndex());
    list.FollowMode(modes.Table(), 1);
    EXPECT_EQ(1, list.CurrentIndex());
    list.FollowMode(modes.Table(), 3);  // out of range: no change
    EXPECT_EQ(1, list.CurrentIndex());
    list.Free();
    // Mode 0 still carries slot 0, so following it would move the current index from 1 to 0. Free
    // itself leaves that index alone.
    list.FollowMode(modes.Table(), 0);  // no list: the slots mean nothing
    EXPECT_EQ(1, list.CurrentIndex());
}

}  // namespace
