/*
 * Timing arithmetic on values the caller passes in; it reads no clock and keeps no state.
 */
#include "pacing.h"

namespace mod_kirovideo::core {

WaitStep DecideWait(double presentSeconds, double elapsedSeconds) {
    // Due at 2.000 s with the clock at 1.992 s leaves 8 ms, a short sleep; a late picture gives a
    // negative value and is shown at once.
    const double remainingMs = (presentSeconds - elapsedSeconds) * 1000.0;
    if (remainingMs <= 1.5) return WaitStep::kPresent;
    return remainingMs > 10.0 ? WaitStep::kSleepLong : WaitStep::kSleepShort;
}

bool WantsMoreAudio(double elapsedSeconds, double newestAudioSeconds) {
    return elapsedSeconds + kAudioLeadSeconds > newestAudioSeconds;
}

double SampleSeconds(std::int64_t timestamp, std::int64_t timeZero) {
    return static_cast<double>(timestamp - timeZero) / kTicksPerSecond;
}

double CounterSeconds(std::int64_t counter, std::int64_t t0, std::int64_t frequency) {
    if (frequency <= 0) return 0.0;
    return static_cast<double>(counter - t0) / static_cast<double>(frequency);
}

bool ShouldSkip(const SkipInputs& in) {
    // The order matters: with nowMs below startMs the unsigned subtraction would wrap and pass the
    // guard.
    if (!in.allowed || in.nowMs < in.startMs || in.nowMs - in.startMs < kSkipGuardMs) return false;
    return in.gameWindowInFront && in.skipKeyDown;
}

}  // namespace mod_kirovideo::core
