// The kept bar painters against whole-image painting from the formulas: every pixel equal over
// all styles, fill shapes, directions, patterns and animations, while the value drains and the
// animation steps, and after any other input of the key changes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bar_images_reference.h"
#include "zones/hud/core/cavity_bar_painter.h"
#include "zones/hud/core/geo_bar_painter.h"

namespace mod_zones {

// Keys in failure messages.
std::ostream& operator<<(std::ostream& os, const GeoBarKey& k) {
    // The operator has to live in the key's own namespace: the templates that print keys find it
    // by argument-dependent lookup.
    return os << "value " << k.valueMilli << " style " << k.style << " dir " << k.direction << " pattern "
              << k.pattern << " anim " << k.anim << " step " << k.tickStep << " colours " << k.color1 << "/"
              << k.color2 << " alphas " << k.fillAlpha << "/" << k.trackAlpha << " border " << k.border;
}

// The picture is reported only as present or absent, since its address would differ between runs
// and tell nothing about the failure.
std::ostream& operator<<(std::ostream& os, const CavityBarKey& k) {
    return os << "value " << k.valueMilli << " shape " << k.shape << " dir " << k.direction << " pattern "
              << k.pattern << " anim " << k.anim << " step " << k.tickStep << " colours " << k.color1 << "/"
              << k.color2 << " alphas " << k.fillAlpha << "/" << k.trackAlpha
              << (k.fillPixels ? " picture" : "");
}

}  // namespace mod_zones

namespace {

using namespace mod_zones;

// The base lies above 2^24 = 16,777,216, where a float no longer holds every whole number, so the
// runs cover large step counts and not just small ones near zero.
constexpr std::uint32_t kTickBase = 25'000'000;  // GetTickCount / 40 after about 11.6 days

// Compares as many bytes as the wanted image has, so the painter's buffer must be at least that
// large. The key is formatted only on failure, which keeps the many passing paints cheap.
template <class Key>
::testing::AssertionResult SamePixels(const std::uint8_t* got, const std::vector<std::uint8_t>& want, int width,
                                      const Key& key) {
    if (std::memcmp(got, want.data(), want.size()) == 0) return ::testing::AssertionSuccess();
    // The scan needs no bound, because memcmp has already found a difference within the size.
    std::size_t i = 0;
    while (got[i] == want[i]) ++i;
    // Four bytes make a pixel. With a width of 160, byte 1287 is channel 3 of pixel 321, which is
    // column 1 of row 2.
    const std::size_t pixel = i / 4;
    // The casts to int print numbers; a streamed std::uint8_t would appear as a character.
    return ::testing::AssertionFailure() << "pixel (" << pixel % width << ", " << pixel / width << ") channel "
                                         << i % 4 << ": " << int(got[i]) << " instead of " << int(want[i])
                                         << " for " << key;
}

// One painter serves a whole test, so each image is built on whatever the painter kept from the
// keys before it. A fresh painter per key would not reveal pixels left over from an earlier state.
struct GeoRun {
    std::unique_ptr<GeoBarPainter> painter = std::make_unique<GeoBarPainter>();
    std::vector<std::uint8_t> want = std::vector<std::uint8_t>(kGeoImageSide * kGeoImageSide * 4);
    ::testing::AssertionResult Paint(const GeoBarKey& key) {
        painter->Paint(key);
        // The reference gets the same key but works from the formulas alone, so an outdated pixel
        // in the kept image shows up as a difference.
        ReferenceGeoBarImage(key, want.data());
        return SamePixels(painter->Pixels(), want, kGeoImageSide, key);
    }
};

// Works like the geometric run, with a picture passed beside the key. Callers set the key's
// fillPixels to the same pointer as the picture, so that both describe one input.
struct CavityRun {
    std::unique_ptr<CavityBarPainter> painter = std::make_unique<CavityBarPainter>();
    std::vector<std::uint8_t> want = std::vector<std::uint8_t>(kCavityImageWidth * kCavityImageHeight * 4);
    ::testing::AssertionResult Paint(const CavityBarKey& key, const FillPicture& fill) {
        painter->Paint(key, fill);
        ReferenceCavityBarImage(key, fill, want.data());
        return SamePixels(painter->Pixels(), want, kCavityImageWidth, key);
    }
};

// Values a draining bar passes through after `from`: small steps (whole pixels of a fill), steps
// that keep the value, and the ends where the fill is all or nothing.
std::vector<int> DrainingValues(int from, std::mt19937& rng) {
    std::vector<int> values{from};
    // Each step takes off 0 to 8 thousandths, so the six steps remove at most 48. A step of 0
    // repeats the key's value, and the lower bound stops at empty.
    for (int k = 0; k < 6; ++k) values.push_back(std::max(0, values.back() - int(rng() % 9)));
    // The tail first jumps up to full, then drops from 998 to 2 in one go, and finally refills
    // from 0 to 500, so growing fills and large changes are covered as well.
    for (int v : {1000, 999, 998, 2, 1, 0, 500}) values.push_back(v);
    return values;
}

// The value and tick step stay 0 until the caller sets them. Two different colours and alphas
// below 255 make a wrong colour choice or blend visible in the bytes.
GeoBarKey GeoKey(int style, int direction, int border, int pattern, int anim) {
    GeoBarKey k{};
    k.style = style;
    k.direction = direction;
    k.border = border;
    k.pattern = pattern;
    k.anim = anim;
    k.color1 = 3;
    k.color2 = 7;
    k.fillAlpha = 245;
    k.trackAlpha = 200;
    return k;
}

TEST(GeoBarPainter, EveryStyleAndDirectionWhileTheValueDrains) {
    GeoRun run;
    std::mt19937 rng(7);
    for (int style = kStyleRing; style <= kStyleHexagon; ++style)
        for (int direction = 0; direction < 4; ++direction) {
            // The painter is shared by all 24 combinations, so apart from the first, each starts
            // on the image its predecessor left at value 500. The border varies along, taking four
            // of its five widths per style.
            GeoBarKey key = GeoKey(style, direction, (style + direction) % 5, kPatternGradient, kAnimStatic);
            for (int v : DrainingValues(400 + int(rng() % 500), rng)) {
                key.valueMilli = v;
                ASSERT_TRUE(run.Paint(key));
            }
        }
}

TEST(GeoBarPainter, EveryPatternAndAnimationWhileTheValueDrainsAndTheStepsRun) {
    GeoRun run;
    std::mt19937 rng(11);
    int n = 0;
    for (int anim = 0; anim <= 10; ++anim)  // 10: no such animation
        for (int pattern = 0; pattern <= 4; ++pattern, ++n) {
            // One counter picks style, direction and border, which avoids a full product of loops.
            // For n = 17 (animation 3, pattern 2) it gives kStyleRing + 5, direction 1 and border
            // 4.
            GeoBarKey key = GeoKey(kStyleRing + n % 6, n % 4, n % 3 * 2, pattern, anim);
            std::uint32_t step = kTickBase + rng() % 1000;
            for (int v : DrainingValues(300 + int(rng() % 600), rng)) {
                key.valueMilli = v;
                step += rng() % 3;  // 0: the value alone moves
                // A static bar's key does not depend on time, so its step is held at 0 while the
                // value moves.
                key.tickStep = anim ? step : 0;
                ASSERT_TRUE(run.Paint(key));
            }
        }
}

TEST(GeoBarPainter, AnyInputChangingInARandomWalk) {
    GeoRun run;
    std::mt19937 rng(3);
    GeoBarKey key = GeoKey(kStyleHexagon, 0, 2, kPatternHazard, kAnimScrollFlow);
    key.valueMilli = 700;
    key.tickStep = kTickBase;
    for (int k = 0; k < 300; ++k) {
        // Cases 0 to 9 replace one input; the six remaining numbers let the bar drain and the
        // animation advance, so such ordinary frames fall between the larger changes.
        switch (rng() % 16) {
            case 0: key.style = kStyleRing + int(rng() % 6); break;
            case 1: key.direction = int(rng() % 4); break;
            case 2: key.border = int(rng() % 5); break;
            case 3: key.pattern = int(rng() % 5); break;
            case 4: key.anim = int(rng() % 10); break;
            case 5: key.color1 = int(rng() % 12); break;
            case 6: key.color2 = int(rng() % 12); break;
            case 7: key.fillAlpha = 20 + int(rng() % 236); break;
            case 8: key.trackAlpha = int(rng() % 256); break;
            case 9: key.valueMilli = int(rng() % 1001); break;
            default:
                // The change runs from -8 to +4, so the value falls by 2 on average but sometimes
                // rises. The cast comes before the subtraction, which would otherwise wrap in
                // unsigned arithmetic.
                key.valueMilli = std::clamp(key.valueMilli + int(rng() % 13) - 8, 0, 1000);
                key.tickStep += rng() % 4;
                break;
        }
        // Restores the rule that static keys carry step 0. An animation chosen after a static
        // phase then gets a large step again from the next line.
        if (!key.anim) key.tickStep = 0;
        if (key.anim && !key.tickStep) key.tickStep = kTickBase + k;
        // The assertion ends the walk at the first difference, since later images would build on
        // the same kept state.
        ASSERT_TRUE(run.Paint(key)) << "after " << k << " changes";
    }
}

// The picture pointer starts out null, so a caller that passes a picture has to set it in the key.
CavityBarKey CavityKey(int shape, int direction, int pattern, int anim) {
    CavityBarKey k{};
    k.shape = shape;
    k.direction = direction;
    k.pattern = pattern;
    k.anim = anim;
    k.color1 = 0;
    k.color2 = 5;
    k.fillAlpha = 230;
    k.trackAlpha = 180;
    return k;
}

// A 16 x 8 picture with varying colours and alphas.
std::vector<std::uint8_t> FillPixels() {
    std::vector<std::uint8_t> px(16 * 8 * 4);
    // The cast keeps the low byte: index 3 gives 111 and index 7 gives 270 - 256 = 14, so
    // neighbouring pixels differ in alpha as well as in colour.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(i * 37 + i / 4 * 11);
    return px;
}

TEST(CavityBarPainter, EveryShapeAndDirectionWhileTheValueDrains) {
    CavityRun run;
    std::mt19937 rng(5);
    for (int shape = 0; shape <= 6; ++shape)
        for (int direction = 0; direction < 4; ++direction) {
            CavityBarKey key = CavityKey(shape, direction, (shape + direction) % 5, kAnimStatic);
            for (int v : DrainingValues(300 + int(rng() % 700), rng)) {
                key.valueMilli = v;
                // No picture is needed here, because the patterns only run from 0 to 4; key and
                // argument both say there is none.
                ASSERT_TRUE(run.Paint(key, {}));
            }
        }
}

TEST(CavityBarPainter, EveryPatternAndAnimationWhileTheValueDrainsAndTheStepsRun) {
    CavityRun run;
    std::mt19937 rng(13);
    const std::vector<std::uint8_t> picture = FillPixels();
    int n = 0;
    for (int anim = 0; anim <= 10; ++anim)
        for (int pattern = 0; pattern <= 6; ++pattern, ++n) {  // 6: the fill picture as pattern 5
            // Pattern 5 itself runs without a picture, and 6 is mapped to the custom fill with
            // one, so both situations are painted for each animation.
            const bool withPicture = pattern == 6;
            const FillPicture fill = withPicture ? FillPicture{picture.data(), 16, 8} : FillPicture{};
            CavityBarKey key = CavityKey(n % 7, n % 4, withPicture ? kPatternCustomFill : pattern, anim);
            key.fillPixels = fill.pixels;
            std::uint32_t step = kTickBase + rng() % 1000;
            for (int v : DrainingValues(300 + int(rng() % 600), rng)) {
                key.valueMilli = v;
                step += rng() % 3;
                key.tickStep = anim ? step : 0;
                ASSERT_TRUE(run.Paint(key, fill));
            }
        }
}

TEST(CavityBarPainter, AnyInputChangingInARandomWalk) {
    CavityRun run;
    std::mt19937 rng(17);
    const std::vector<std::uint8_t> picture = FillPixels();
    CavityBarKey key = CavityKey(0, 0, kPatternSolid, kAnimPulseGlow);
    // The walk starts animated, so it needs a nonzero step from the beginning.
    key.valueMilli = 800;
    key.tickStep = kTickBase;
    for (int k = 0; k < 400; ++k) {
        switch (rng() % 16) {
            case 0: key.shape = int(rng() % 7); break;
            case 1: key.direction = int(rng() % 4); break;
            case 2: key.pattern = int(rng() % 6); break;
            case 3: key.anim = int(rng() % 10); break;
            case 4: key.color1 = int(rng() % 12); break;
            case 5: key.color2 = int(rng() % 12); break;
            case 6: key.fillAlpha = 20 + int(rng() % 236); break;
            case 7: key.trackAlpha = int(rng() % 256); break;
            case 8: key.valueMilli = int(rng() % 1001); break;
            default:
                key.valueMilli = std::clamp(key.valueMilli + int(rng() % 13) - 8, 0, 1000);
                key.tickStep += rng() % 4;
                break;
        }
        if (!key.anim) key.tickStep = 0;
        if (key.anim && !key.tickStep) key.tickStep = kTickBase + k;
        // While the custom pattern stays selected, the picture is present on odd k and absent on
        // even k, so it comes and goes between paints.
        const FillPicture fill =
            key.pattern == kPatternCustomFill && k % 2 ? FillPicture{picture.data(), 16, 8} : FillPicture{};
        // Set after the switch, because the pattern decides whether there is a picture; the
        // painter must see its arrival or loss in the key.
        key.fillPixels = fill.pixels;
        ASSERT_TRUE(run.Paint(key, fill)) << "after " << k << " changes";
    }
}

}  // namespace
