/*
 * Checks timing and path functions with fixed numbers, so no real clock, window or file takes
 * part. The pacing tests cover the wait before a picture, the lead kept by the sound, clock
 * conversions and the conditions for a skip; the last test covers how a clip's path is joined to
 * the executable's folder. The wait test feeds each decision back into a simulated clock, the
 * others make single calls or walk a table.
 */
#include "video/core/pacing.h"

#include <gtest/gtest.h>

#include "video/core/game_path.h"

namespace core = mod_kirovideo::core;
using core::WaitStep;

TEST(Pacing, EarlyPictureIsHeldBackInLongThenShortSleeps) {
    // A picture 20 ms early, the clock advancing by each sleep taken: two 5 ms sleeps, then 1 ms
    // sleeps from 10 ms down to 2 ms remaining.
    double elapsed = 0.0;
    const double due = 0.020;
    std::vector<WaitStep> steps;
    for (WaitStep s = core::DecideWait(due, elapsed); s != WaitStep::kPresent; s = core::DecideWait(due, elapsed)) {
        steps.push_back(s);
        elapsed += (s == WaitStep::kSleepLong ? core::kSleepLongMs : core::kSleepShortMs) / 1000.0;
        // Ends the test should DecideWait never answer kPresent, which would otherwise loop
        // forever.
        ASSERT_LT(steps.size(), 50u);
    }
    const std::vector<WaitStep> expected = {WaitStep::kSleepLong, WaitStep::kSleepLong, WaitStep::kSleepShort,
                                            WaitStep::kSleepShort, WaitStep::kSleepShort, WaitStep::kSleepShort,
                                            WaitStep::kSleepShort, WaitStep::kSleepShort, WaitStep::kSleepShort,
                                            WaitStep::kSleepShort, WaitStep::kSleepShort};
    EXPECT_EQ(expected, steps);
    // Two long and nine short sleeps add up to 19 ms, so 1 ms is left, inside the 1.5 ms at which
    // a picture is shown.
    EXPECT_LE((due - elapsed) * 1000.0, 1.5);
    EXPECT_EQ(WaitStep::kPresent, core::DecideWait(0.0015, 0.0));
    EXPECT_EQ(WaitStep::kPresent, core::DecideWait(0.0, 0.5));  // late: at once
    // The switch between the sleeps: exactly 10 ms left is still short, 10.1 ms is long.
    EXPECT_EQ(WaitStep::kSleepShort, core::DecideWait(0.010, 0.0));
    EXPECT_EQ(WaitStep::kSleepLong, core::DecideWait(0.0101, 0.0));
}

TEST(Pacing, SoundStaysAheadAndClocksScale) {
    EXPECT_TRUE(core::WantsMoreAudio(1.0, 1.3));
    EXPECT_FALSE(core::WantsMoreAudio(1.0, 1.33));
    // Sample times count 100 ns units: 25,000,000 - 10,000,000 = 15,000,000, or 1.5 s.
    EXPECT_DOUBLE_EQ(1.5, core::SampleSeconds(25000000, 10000000));
    EXPECT_DOUBLE_EQ(0.25, core::CounterSeconds(1250, 1000, 1000));
    // A counter frequency of zero must give 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(0.0, core::CounterSeconds(1250, 1000, 0));
}

TEST(Pacing, SkipNeedsPermissionTimeWindowAndKey) {
    struct Case { core::SkipInputs in; bool skip; };
    const Case cases[] = {
        {{true, 1500, 1000, true, true}, true},
        {{true, 1499, 1000, true, true}, false},   // inside the first 500 ms
        {{false, 5000, 1000, true, true}, false},  // not allowed
        {{true, 5000, 1000, false, true}, false},  // another window in front
        {{true, 5000, 1000, true, false}, false},  // no key
        {{true, 500, 1000, true, true}, false},    // clock before the start
    };
    for (const Case& c : cases) EXPECT_EQ(c.skip, core::ShouldSkip(c.in)) << c.in.nowMs;
}

TEST(GamePath, RelativePathsJoinTheExecutableFolder) {
    struct Case { const wchar_t* path; const wchar_t* exe; const wchar_t* expected; };
    // Drive and server paths stand alone and only have their slashes turned; a single leading
    // backslash still counts as relative. An executable path without a folder adds nothing.
    const Case cases[] = {
        {L"movies/intro.mp4", L"C:\\Games\\SA\\gta_sa.exe", L"C:\\Games\\SA\\movies\\intro.mp4"},
        {L"D:/clips/a.avi", L"C:\\Games\\SA\\gta_sa.exe", L"D:\\clips\\a.avi"},
        {L"//server/share/a.avi", L"C:\\g\\gta_sa.exe", L"\\\\server\\share\\a.avi"},
        {L"\\rooted.avi", L"C:/g/gta_sa.exe", L"C:/g/\\rooted.avi"},
        {L"a.avi", L"gta_sa.exe", L"a.avi"},
        {L"", L"C:\\g\\gta_sa.exe", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(std::wstring(c.expected), core::ComposeGamePath(c.path, c.exe));
}
