/*
 * Turns an emitter's matrix or heading into axes, advances a sweep phase with the clock, maps that
 * phase to an angle, and swings the beam direction by it. The functions keep no state of their
 * own: the caller owns the kept axes, the phase and the last time, and passes them in to be
 * updated. SweepAngle's profiles count on the [0, 2 pi) range that AdvancePhase leaves.
 */
#include "lasers/core/beam_geometry.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "lasers/core/laser_codes.h"

namespace mod_wrp::core {

namespace {

using host::RwV3d;


RwV3d Row(const float* m) { return {m[0], m[1], m[2]}; }

}  // namespace

bool AxesFromMatrix(const float m[16], Axes* out) {
    for (const int row : {0, 4, 8, 12}) {
        if (!IsFinite(Row(m + row))) return false;
    }
    const auto unit = [](RwV3d v) { return NormalisedOrUp(v, kMinBeamVectorLength); };
    *out = {Row(m + 12), unit(Row(m)), unit(Row(m + 4)), unit(Row(m + 8))};
    return true;
}

bool KeepAxesFromMatrix(KeptAxes& kept, const float m[16], Axes* out) {
    constexpr std::size_t kRowBytes = 3 * sizeof(float);
    // The fourth float of each row is not compared, as the axes do not use it. A failed result is
    // kept too, so an unchanged bad matrix is refused without new work.
    bool same = kept.valid;
    for (int r = 0; r < 4 && same; ++r) same = std::memcmp(kept.rows + 3 * r, m + 4 * r, kRowBytes) == 0;
    if (!same) {
        for (int r = 0; r < 4; ++r) std::memcpy(kept.rows + 3 * r, m + 4 * r, kRowBytes);
        kept.ok = AxesFromMatrix(m, &kept.axes);
        kept.valid = true;
    }
    if (kept.ok) *out = kept.axes;
    return kept.ok;
}

Axes AxesFromPlacement(RwV3d position, float heading) {
    const float c = std::cos(heading), s = std::sin(heading);
    return {position, {c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
}

void AdvancePhase(double& phase, std::int32_t& lastTime, std::int32_t nowMs, int speed) {
    std::int64_t dt = static_cast<std::int64_t>(nowMs) - lastTime;
    // lastTime is set to nowMs even when dt is clamped, so time beyond 50 ms is dropped, not
    // caught up later.
    if (dt < 0) dt = 0;
    if (dt > 50) dt = 50;
    lastTime = nowMs;
    phase += SweepOmega(speed) * static_cast<double>(dt) * 0.001;
    // A phase kept in [0, 2 pi) grows by at most 0.115 a frame: below 2 pi it is its own
    // remainder, and below 4 pi the subtraction is exact, as fmod is.
    if (phase >= 0.0 && phase < kTwoPiD) return;
    if (phase >= kTwoPiD && phase < 2.0 * kTwoPiD) {
        phase -= kTwoPiD;
        return;
    }
    phase = std::fmod(phase, kTwoPiD);
    if (phase < 0.0) phase += kTwoPiD;
}

double SweepAngle(int motion, float sweepDeg, double phase) {
    if (motion == 3) return phase;
    // The negated test also turns a NaN sweep into 0. Motion 3 is handled before it because there
    // the phase itself is the angle, whatever the sweep.
    if (!(sweepDeg > 0.5f)) return 0.0;
    const double A = static_cast<double>(sweepDeg) * 0.017453292519943295;
    const double p = phase / kTwoPiD;
    switch (motion) {
        case 1:
            // Triangle wave: p = 0 gives -A, 0.25 gives 0, 0.5 gives A and 0.75 gives 0 again.
            return p < 0.5 ? A * (4.0 * p - 1.0) : A * (3.0 - 4.0 * p);
        case 2: {
            double f;
            // Rests at A for 0.15 of the cycle, eases to -A over 0.35 (p = 0.325 is the middle,
            // 0), then does the same back.
            if (p < 0.15) f = 1.0;
            else if (p < 0.5) f = std::cos((p - 0.15) / 0.35 * kPiD);
            else if (p < 0.65) f = -1.0;
            else f = -std::cos((p - 0.65) / 0.35 * kPiD);
            return A * f;
        }
        default:
            return A * std::sin(phase);
    }
}

RwV3d BeamDirection(const Axes& a, int axis, int motion, double theta) {
    RwV3d D{}, T{};
    switch (axis) {
        case 1: D = a.forward * -1.0f; T = a.right; break;
        case 2: D = a.right; T = a.forward; break;
        case 3: D = a.right * -1.0f; T = a.forward; break;
        case 4: D = a.up; T = a.right; break;
        case 5: D = a.up * -1.0f; T = a.right; break;
        default: D = a.forward; T = a.right; break;
    }
    // Axes 4 and 5 already point along `up`, so they swing toward `forward` instead; a T parallel
    // to D would not turn the beam.
    if (motion == 4) T = axis <= 3 ? a.up : a.forward;
    const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
    return NormalisedOrUp(D * c + T * s, kMinBeamVectorLength);
}

int BlinkAlpha(std::int32_t P, std::uint32_t now) {
    if (P <= 0) return 255;
    const std::uint32_t period = 2u * static_cast<std::uint32_t>(P);
    const std::uint32_t t = now % period;
    if (t < static_cast<std::uint32_t>(P)) return 255;
    // With P = 500, t = 800 leaves u = 200, slot 4, dim; t = 801 leaves 199, slot 3, off; t = 860
    // leaves 140, slot 2, dim.
    const std::uint32_t u = period - t;
    if (u > 200 || (u / 50) % 2 == 1) return -1;
    return 60;
}

}  // namespace mod_wrp::core
