/*
 * Steps a caller-owned meter up or down by a clamped time and level-based rates; the caller's
 * float keeps the fraction that the returned integer rounds away.
 */
#include "suspicion.h"

namespace mod_rored::core {

namespace {

struct Rates {
    float rise, fall;  // per second
};

Rates RatesForLevel(int level) {
    if (level <= 1) return {16.0f, 14.0f};
    if (level == 2) return {28.0f, 18.0f};
    return {48.0f, 22.0f};
}

int Rounded(float meter) { return static_cast<int>(meter + 0.5f); }

}  // namespace

int UpdateSuspicion(float& meter, bool gameLoading, int seen, int level, int dtMs) {
    if (gameLoading) {
        meter = 0.0f;
        return 0;
    }
    // Bounds the step: 0 ms still counts as 1, and a 2000 ms stall at level 3 adds 48 * 0.5 = 24,
    // not 96.
    const int ms = dtMs < 1 ? 1 : (dtMs > 500 ? 500 : dtMs);
    const float t = static_cast<float>(ms) * 0.001f;
    const Rates rates = RatesForLevel(level);
    if (seen != 0) {
        meter += t * rates.rise;
        if (meter > kSuspicionMax) {
            meter = kSuspicionMax;
            return 100;
        }
        return Rounded(meter);
    }
    meter -= t * rates.fall;
    if (meter < 0.0f) {
        meter = 0.0f;
        return 0;
    }
    return Rounded(meter);
}

}  // namespace mod_rored::core
