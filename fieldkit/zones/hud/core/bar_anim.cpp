/*
 * Animates bar colours in two stages: time is first reduced to a few frame values, then each
 * pixel's colour is changed from those values and its place. The shorter ApplyBarAnimPixel works
 * out the waves itself and calls the longer one, which takes them ready-made. AnimTimeInputs and
 * AnimReadsPixelPlace describe what the switch in the longer one reads, so a changed or added
 * animation must be matched in both.
 */
#include "bar_anim.h"

#include <bit>
#include <cmath>

#include "hud_config_model.h"

namespace mod_zones {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Floor keeps the result in range for negative input too: -0.25 gives 0.75.
double Frac(double v) { return v - std::floor(v); }
float Clamp255(float v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

// Each beat is half a sine wave over 0.14 of the cycle, the second at three quarters of the
// height. Phase 0.07 gives 1, phase 0.29 gives 0.75, and phase 0.18 lies in the gap and gives 0.
float HeartbeatAt(double t) {
    const double p = Frac(1.15 * t);
    if (p < 0.14) return float(std::sin(kPi * p / 0.14));
    if (p > 0.22 && p < 0.36) return float(0.75 * std::sin(kPi * (p - 0.22) / 0.14));
    return 0.0f;
}

BarAnimFrame MakeBarAnimFrame(double t) {
    BarAnimFrame f;
    f.pulse = float(0.5 + 0.5 * std::sin(4.2 * t));
    f.beat = HeartbeatAt(t);
    // For t from 0 up this runs from -0.25 to just under 1.25, so the shimmer, tilt included, is
    // wholly off the bar when it jumps back.
    f.sweep = float(std::fmod(0.65 * t, 1.5) - 0.25);
    const double tri = std::fmod(0.95 * t, 2.0);
    f.scan = float(tri < 1 ? tri : 2 - tri);
    f.time = float(t);
    const long long n = static_cast<long long>(16 * t);
    f.glitchOn = n % 7 == 0 || n % 13 == 0;
    f.glitchLine = int((37 * n) % 9);
    return f;
}

float PlasmaColumnWave(const BarAnimFrame& frame, float x) { return std::sin(14 * x - 5 * frame.time); }
float FireColumnWave(const BarAnimFrame& frame, float x) { return std::sin(18 * x + 9 * frame.time); }
float FireRowWave(const BarAnimFrame& frame, float y) { return std::cos(11 * y - 7.5f * frame.time); }

void ApplyBarAnimPixel(int anim, const BarAnimFrame& frame, int row, float u, float x, float y, float& r, float& g,
                       float& b) {
    // Only the chosen animation's waves are computed; the others stay 0 and are not read.
    BarAnimWaves waves{0, 0, 0};
    if (anim == kAnimPlasma) waves.plasmaX = PlasmaColumnWave(frame, x);
    if (anim == kAnimFireHeat) waves = {0, FireColumnWave(frame, x), FireRowWave(frame, y)};
    ApplyBarAnimPixel(anim, frame, row, u, x, y, waves, r, g, b);
}

void ApplyBarAnimPixel(int anim, const BarAnimFrame& frame, int row, float u, float x, float y,
                       const BarAnimWaves& waves, float& r, float& g, float& b) {
    const float t = frame.time;
    switch (anim) {
        case kAnimShimmer: {
            // The (y - 0.5) term slants the highlight across the bar's height. Brightness falls
            // off with the square: 135 at the centre, 33.75 at half the width.
            const float d = std::fabs(u - frame.sweep - (y - 0.5f) * 0.14f);
            if (d < 0.14f) {
                const float k = 1 - d / 0.14f;
                const float add = 135 * k * k;
                r += add;
                g += add;
                b += add;
            }
            break;
        }
        case kAnimPulseGlow: {
            const float m = 0.78f + 0.36f * frame.pulse, add = 18 * frame.pulse;
            r = r * m + add;
            g = g * m + add;
            b = b * m + add;
            break;
        }
        case kAnimHeartbeat:
            r += 115 * frame.beat;
            g += 0.7f * 115 * frame.beat;
            b += 0.7f * 115 * frame.beat;
            break;
        case kAnimPlasma: {
            const float v = 28 * (waves.plasmaX + std::cos(9 * y + 6 * x + 3.4f * t));
            r += v;
            g += 0.9f * v;
            b += 1.15f * v;
            break;
        }
        case kAnimScanline: {
            const float d = std::fabs(u - frame.scan);
            if (d < 0.045f) {
                const float add = 185 * (1 - d / 0.045f);
                r += add;
                g += add;
                b += add;
            }
            // Darkening every fourth row comes after the scan line is added, so the line is dimmed
            // on those rows as well.
            if (row % 4 == 0) {
                r *= 0.84f;
                g *= 0.84f;
                b *= 0.84f;
            }
            break;
        }
        case kAnimFireHeat: {
            // Heat is highest at y = 0. With both waves 0 it is 0.225 + 0.7 = 0.925 there and
            // 0.225 at y = 1. Green uses its square and blue its cube, so they fade faster than
            // red as heat drops.
            float heat = (0.5f + 0.5f * waves.fireX * waves.fireY) * 0.45f + 0.7f * (1 - y);
            heat = heat < 0 ? 0 : (heat > 1 ? 1 : heat);
            r = 0.45f * r + 255 * heat;
            g = 0.35f * g + 195 * heat * heat;
            b = 50 * heat * heat * heat + 0.2f * b;
            break;
        }
        case kAnimRainbow: {
            // h is a hue in six sectors. At t = 0 and u = 0.5 it is 2.55, so sector 2 gives green
            // 235 and blue 235 * 0.55 = 129.25.
            const float h = float(Frac(0.35 * t + 0.85 * u) * 6);
            const float ramp = 235 * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
            float cr = 0, cg = 0, cb = 0;
            // The remainder sends an h rounded up to 6 back to sector 0.
            switch (int(h) % 6) {
                case 0: cr = 235; cg = ramp; break;
                case 1: cr = ramp; cg = 235; break;
                case 2: cg = 235; cb = ramp; break;
                case 3: cg = ramp; cb = 235; break;
                case 4: cr = ramp; cb = 235; break;
                default: cr = 235; cb = ramp; break;
            }
            r = cr + 0.22f * r;
            g = cg + 0.22f * g;
            b = cb + 0.22f * b;
            break;
        }
        case kAnimGlitch:
            if (frame.glitchOn && (row / 5) % 9 == frame.glitchLine) {
                r += 120;
                g -= 40;
                b += 150;
            }
            break;
        default:  // static, scroll flow
            break;
    }
    // The cases above may overshoot either end, as the glitch does with green, so clamping waits
    // until the switch is done.
    r = Clamp255(r);
    g = Clamp255(g);
    b = Clamp255(b);
}

BarAnimTimeInputs AnimTimeInputs(int anim, const BarAnimFrame& frame) {
    BarAnimTimeInputs in;
    switch (anim) {
        case kAnimShimmer: in.valueBits = std::bit_cast<std::uint32_t>(frame.sweep); break;
        case kAnimPulseGlow: in.valueBits = std::bit_cast<std::uint32_t>(frame.pulse); break;
        case kAnimHeartbeat: in.valueBits = std::bit_cast<std::uint32_t>(frame.beat); break;
        case kAnimScanline: in.valueBits = std::bit_cast<std::uint32_t>(frame.scan); break;
        case kAnimPlasma:
        case kAnimFireHeat:
        case kAnimRainbow: in.valueBits = std::bit_cast<std::uint32_t>(frame.time); break;
        // While off, the line is reported as -1, so off frames compare equal even though their
        // computed lines differ.
        case kAnimGlitch: in.glitchLine = frame.glitchOn ? frame.glitchLine : -1; break;
        default: break;  // static, scroll flow: nothing
    }
    return in;
}

bool AnimReadsPixelPlace(int anim) {
    return anim == kAnimShimmer || anim == kAnimPlasma || anim == kAnimScanline || anim == kAnimFireHeat ||
           anim == kAnimGlitch;
}

}  // namespace mod_zones
