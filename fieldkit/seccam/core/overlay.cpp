/*
 * Paints the detection meter and the CCTV terminal view as rectangles and text on a CctvCanvas.
 * Sizes derive from the screen size, many through sx and sy, which are 1 at 1280 x 720. The
 * terminal view is layered from back to front: tint and static, scan lines, the rolling band, the
 * bars, then brackets and text. The caller owns the noise seed, so the static goes on changing
 * from frame to frame.
 */
#include "seccam/core/overlay.h"

#include <cmath>
#include <cstdio>

namespace mod_seccam::core {

namespace {

constexpr Rgba kMeterCalm{65, 185, 255, 255};
constexpr Rgba kMeterWary{255, 195, 40, 255};
constexpr Rgba kMeterAlarm{245, 55, 65, 255};
constexpr Rgba kLabelLive{225, 242, 238, 245};
constexpr Rgba kLabelOffline{245, 95, 95, 245};
constexpr Rgba kBracket{210, 235, 230, 170};
constexpr Rgba kCross{210, 235, 230, 110};
constexpr Rgba kBarEdge{140, 205, 195, 95};
constexpr int kStaticBands = 48;

// The upper limit, 0.8, is also where DrawDetectionMeter switches its text to SPOTTED, so the two
// have to change together.
Rgba MeterColor(float s) {
    if (s < 0.45f) return kMeterCalm;
    if (s < 0.8f) return kMeterWary;
    return kMeterAlarm;
}

void DrawStatic(CctvCanvas& c, float W, float H, std::uint32_t& seed) {
    std::uint32_t x = seed;
    for (int i = 0; i < kStaticBands; ++i) {
        // Three draws per band give its top, height and grey: height runs from 1.5 to 8.5 and grey
        // from 40 to 124. The last draw is stored back as the seed, so the next band and the next
        // frame continue the sequence.
        const std::uint32_t o = x = NextNoise(x);
        const std::uint32_t t = x = NextNoise(x);
        const std::uint32_t b = x = NextNoise(x);
        seed = b;
        const float y = static_cast<float>(o % 1000) / 1000.0f * H;
        const float height = static_cast<float>(t % 8) + 1.5f;
        const auto grey = static_cast<std::uint8_t>(b % 85 + 40);
        c.Rect(0, y, W, y + height, {grey, grey, grey, 88});
    }
}

// Each corner is two strips, 2 units thick and L long, set in by F from the sides and by G from
// top and bottom.
void DrawBrackets(CctvCanvas& c, float W, float H, float F, float G, float L) {
    c.Rect(F, G, F + L, G + 2, kBracket);
    c.Rect(F, G, F + 2, G + L, kBracket);
    c.Rect(W - F - L, G, W - F, G + 2, kBracket);
    c.Rect(W - F - 2, G, W - F, G + L, kBracket);
    c.Rect(F, H - G - 2, F + L, H - G, kBracket);
    c.Rect(F, H - G - L, F + 2, H - G, kBracket);
    c.Rect(W - F - L, H - G - 2, W - F, H - G, kBracket);
    c.Rect(W - F - 2, H - G - L, W - F, H - G, kBracket);
}

void DrawCross(CctvCanvas& c, float cx, float cy) {
    c.Rect(cx - 14, cy - 0.8f, cx - 5, cy + 0.8f, kCross);
    c.Rect(cx + 5, cy - 0.8f, cx + 14, cy + 0.8f, kCross);
    c.Rect(cx - 0.8f, cy - 14, cx + 0.8f, cy - 5, kCross);
    c.Rect(cx - 0.8f, cy + 5, cx + 0.8f, cy + 14, kCross);
}

}  // namespace

void DrawDetectionMeter(CctvCanvas& c, float W, float H, float suspicion) {
    // The negated comparison makes NaN draw nothing as well.
    if (!(suspicion > 0.01f)) return;
    const float s = suspicion > 1.0f ? 1.0f : suspicion;
    const float sx = W / 1280.0f, sy = H / 720.0f;
    const Rgba state = MeterColor(s);
    // The panel is anchored by its right edge at 95.5% of the width: at 1280 x 720 it spans x
    // 982.4 to 1222.4 and y 162 to 216.
    const float x1 = 0.955f * W - 240.0f * sx, y1 = 0.225f * H;
    const float x2 = x1 + 240.0f * sx, y2 = y1 + 54.0f * sy;
    c.Rect(x1, y1, x2, y2, {12, 16, 22, 232});
    c.Rect(x1, y1, x2, y1 + 3.0f * sy, state);
    const float bx = x1 + 18.0f * sx, by = y1 + 32.0f * sy, bw = 204.0f * sx, bh = 10.0f * sy;
    c.Rect(bx, by, bx + bw, by + bh, {26, 34, 46, 240});
    c.Rect(bx, by, bx + bw * s, by + bh, state);
    for (int i = 1; i <= 3; ++i) {
        const float cx = bx + bw * static_cast<float>(i) * 0.25f;
        c.Rect(cx - sx, by, cx + sx, by + bh, {10, 14, 20, 225});
    }
    char text[40];
    std::snprintf(text, sizeof text, s >= 0.8f ? "SPOTTED - %d%%" : "DETECTION - %d%%", static_cast<int>(s * 100.0f));
    c.Text(x1 + 120.0f * sx, y1 + 9.0f * sy, 0.42f * sx, 0.88f * sy, kAlignCentre, state, text);
    c.FlushText();
}

void DrawCctvOverlay(CctvCanvas& c, float W, float H, std::uint32_t now, const OverlayState& o, ClockTime clock,
                     std::uint32_t& noiseSeed) {
    const float sx = W / 1280.0f, sy = H / 720.0f;
    const float an = 0.062f * H, F = 0.042f * W, G = 0.092f * H, L = 0.028f * W;
    const bool live = o.live != 0;

    c.Rect(0, 0, W, H, {8, 18, 22, static_cast<std::uint8_t>(live ? 26 : 195)});
    if (!live) DrawStatic(c, W, H, noiseSeed);

    const float step = H >= 900.0f ? 4.0f : 3.0f;
    // A height of 1080 uses step 4 and gets 270 lines; 720 uses step 3 and gets 240.
    for (int i = 0; static_cast<float>(i) * step < H; ++i) {
        const float y = static_cast<float>(i) * step;
        c.Rect(0, y, W, y + 1, {0, 0, 0, 22});
    }

    // The band moves 0.11 units per millisecond and wraps at H + 90. The shift of 45 lets it start
    // above the screen and leave fully below it, about 7.4 seconds per pass at H = 720.
    const float roll = std::fmod(static_cast<float>(now) * 0.11f, H + 90.0f);
    c.Rect(0, roll - 45.0f, W, roll - 45.0f + 22.0f, {160, 220, 215, 9});

    c.Rect(0, 0, W, an, {4, 8, 10, 175});
    c.Rect(0, an, W, an + 1, kBarEdge);
    c.Rect(0, H - an - 1, W, H - an, kBarEdge);
    c.Rect(0, H - an, W, H, {4, 8, 10, 180});

    DrawBrackets(c, W, H, F, G, L);

    if (live) {
        DrawCross(c, W / 2, H / 2);
        if ((now / 600) % 2 == 0) {
            c.Rect(F + 4, 0.3f * an, F + 4 + 11.0f * sx, 0.3f * an + 11.0f * sy, {235, 35, 35, 240});
        }
    }

    char label[96];
    std::snprintf(label, sizeof label, live ? "REC   CAM 0%d   |   LIVE" : "OFFLINE   CAM 0%d", o.camNo);
    c.Text(F + 22.0f * sx, 0.19f * an, 0.5f * sx, 1.02f * sy, kAlignLeft, live ? kLabelLive : kLabelOffline, label);

    char time[32];
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", static_cast<unsigned>(clock.hours),
                  static_cast<unsigned>(clock.minutes), static_cast<unsigned>((now / 1000) % 60));
    c.Text(W - F, 0.19f * an, 0.5f * sx, 1.02f * sy, kAlignRight, kLabelLive, time);

    if (!live) {
        c.Text(W / 2, 0.45f * H, 0.9f * sx, 1.8f * sy, kAlignCentre, {245, 75, 75, 250}, "NO SIGNAL");
        c.Text(W / 2, 0.52f * H, 0.44f * sx, 0.9f * sy, kAlignCentre, {210, 220, 220, 225},
               "CAMERA OFFLINE OR DESTROYED");
    }

    char help[128];
    // A camCount below 2 is shown as 1, so the total does not read 0.
    std::snprintf(help, sizeof help,
                  "TERMINAL #%d   |   CAM %d / %d   |   [LEFT/RIGHT] SWITCH   |   [F / ENTER] EXIT", o.terminalNo,
                  o.camNo, o.camCount > 1 ? o.camCount : 1);
    c.Text(W / 2, H - 0.78f * an, 0.42f * sx, 0.88f * sy, kAlignCentre, {205, 225, 222, 230}, help);
    c.FlushText();
}

}  // namespace mod_seccam::core
