// Timing decisions of the decode thread: holding a picture back until its presentation time,
// keeping the sound ahead of the picture, and when the skip keys count.
#pragma once
#include <cstdint>

namespace mod_kirovideo::core {

enum class WaitStep { kPresent, kSleepLong, kSleepShort };

constexpr int kSleepLongMs = 5;
constexpr int kSleepShortMs = 1;
constexpr double kAudioLeadSeconds = 0.32;
constexpr std::uint64_t kSkipGuardMs = 500;
constexpr double kTicksPerSecond = 10000000.0;  // sample timestamps are in 100 ns units

// A picture due at `presentSeconds` with `elapsedSeconds` on the clip's clock: shown once at
// most 1.5 ms remain, else a 5 ms sleep while more than 10 ms remain, else a 1 ms sleep.
WaitStep DecideWait(double presentSeconds, double elapsedSeconds);

// True while the decoded sound reaches less than 0.32 s beyond the clock.
bool WantsMoreAudio(double elapsedSeconds, double newestAudioSeconds);

// Position of a sample on the clip's clock.
double SampleSeconds(std::int64_t timestamp, std::int64_t timeZero);

// Seconds on the performance counter since t0.
double CounterSeconds(std::int64_t counter, std::int64_t t0, std::int64_t frequency);

struct SkipInputs {
    bool allowed;
    std::uint64_t nowMs, startMs;
    bool gameWindowInFront;  // no game window, or it is the foreground window
    bool skipKeyDown;        // Space, Escape or Enter
};
bool ShouldSkip(const SkipInputs& in);

}  // namespace mod_kirovideo::core
