// Cargo classes, capacities and the load-space layout.
#include "corpses/core/cargo.h"

#include <gtest/gtest.h>

namespace mod_rored::core {
namespace {

// Checks how a vehicle becomes a place for a body: model and box give a cargo class, the class
// gives capacity and placement slots, and class, box, optional dummies and slot number give a
// local position and a turned flag. Expected positions are written as sums of their parts, so that
// each term of the layout rule can be recognised. The constants 0.093, 0.046 and 0.987 recur in
// all classes as the final shift of the body within its place. Both horizontal shifts change sign
// for a turned body, while the height shift does not.
TEST(Cargo, CapacitiesOfModelsAndBoxes) {
    // Bounds lists the three minima, then the three maxima. This box is 2 wide, 4.6 long and 1.4
    // high.
    const Bounds car{-1, -2.3f, -0.6f, 1, 2.3f, 0.8f};
    const Bounds tall{-1.1f, -2.8f, -1.0f, 1.1f, 2.8f, 1.3f};
    const Bounds longBox{-1.3f, -3.4f, -1.0f, 1.3f, 3.4f, 1.6f};
    // Only 0.4 wide, so the box is not usable and the model ends up as a car, just as it would
    // with no box at all.
    const Bounds tooThin{-0.2f, -2.0f, -0.5f, 0.2f, 2.0f, 0.5f};
    // Listed models are decided by number alone: 441 stays without cargo although its box would
    // make an unlisted model a truck.
    struct Case {
        int model;
        const Bounds* box;
        int cargoClass, capacity, slots;
        bool openBed;
    } cases[] = {
        {403, nullptr, kCargoTruck, 12, 8, false},
        {441, &longBox, kCargoNone, 0, 0, false},
        {594, nullptr, kCargoNone, 0, 0, false},
        {422, nullptr, kCargoPickupBed, 8, 5, true},
        {605, nullptr, kCargoPickupBed, 8, 5, true},
        {498, nullptr, kCargoVan, 10, 6, false},
        {433, nullptr, kCargoOpenTruck, 12, 8, true},
        {515, nullptr, kCargoTruck, 12, 8, false},
        {400, &car, kCargoCar, 4, 3, false},
        {401, &tall, kCargoVan, 10, 6, false},
        {402, &longBox, kCargoTruck, 12, 8, false},
        {404, &tooThin, kCargoCar, 4, 3, false},
        {405, nullptr, kCargoCar, 4, 3, false},
    };
    for (const Case& c : cases) {
        const int cls = ClassifyModel(c.model, c.box);
        EXPECT_EQ(c.cargoClass, cls) << "model " << c.model;
        EXPECT_EQ(c.capacity, LayoutOfClass(cls).capacity) << "model " << c.model;
        EXPECT_EQ(c.slots, LayoutOfClass(cls).placementSlots) << "model " << c.model;
        EXPECT_EQ(c.openBed, IsOpenBedClass(cls)) << "model " << c.model;
    }
    // Class numbers 5 and -7 yield capacity 0, the same answer as kCargoNone.
    EXPECT_EQ(0, LayoutOfClass(5).capacity);
    EXPECT_EQ(0, LayoutOfClass(-7).capacity);
}

TEST(Cargo, UsableBoxLimits) {
    // The rows change one side at a time around a box that passes. A length of 23.8 is still
    // accepted, and a NaN or infinite maximum is refused.
    struct Case {
        Bounds box;
        bool usable;
    } cases[] = {
        {kDefaultBounds, true},
        {{-0.3f, -2, -0.5f, 0.3f, 2, 0.5f}, false},      // width 0.6 is not above 0.6
        {{-3, -2, -0.5f, 3, 2, 0.5f}, false},            // width 6
        {{-1, -0.9f, -0.5f, 1, 0.9f, 0.5f}, false},      // length 1.8
        {{-1, -11.9f, -0.5f, 1, 11.9f, 0.5f}, true},
        {{-1, -2, -0.2f, 1, 2, 0.2f}, false},            // height 0.4
        {{-1, -2, -0.5f, 1, 2, __builtin_nanf("")}, false},
        {{-1, -2, -0.5f, 1, 2, __builtin_inff()}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.usable, IsUsableBox(c.box));
}

TEST(Cargo, WindowedModelsAndDummies) {
    EXPECT_TRUE(IsWindowedCargoModel(400));
    EXPECT_TRUE(IsWindowedCargoModel(589));
    EXPECT_FALSE(IsWindowedCargoModel(403));
    EXPECT_FALSE(IsPresentDummy({0, 0, 0}));
    // Coordinates are compared by size with a small threshold: 0.00005 still counts as zero, while
    // 0.0002 on a single axis is enough to be present.
    EXPECT_FALSE(IsPresentDummy({0.00005f, -0.00005f, 0}));
    EXPECT_TRUE(IsPresentDummy({0, 0.0002f, 0}));
    // One NaN makes the whole dummy absent, even though the other two coordinates are well away
    // from zero.
    EXPECT_FALSE(IsPresentDummy({__builtin_nanf(""), 1, 1}));
}

LoadSpaceInput Car(int slot) {
    // Value-initialised, so the optional light, boot, seat and window inputs stay off until a test
    // switches them on.
    LoadSpaceInput in{};
    in.bounds = {-1, -2.5f, -0.6f, 1, 2.5f, 0.9f};
    in.cargoClass = kCargoCar;
    in.slot = slot;
    return in;
}

TEST(LoadSpace, CarWithoutDummiesUsesTheBox) {
    // back = -2.5 + 0.3 = -2.2; front = max(-2.5 + 0.92, -2.1) = -1.58; centre -1.89; y0 = -1.83.
    // ceiling = 0.24·1.5 - 0.6 = -0.24; floor -0.38 <= ceiling -> min(max(-0.38, 0.3), -0.24) = -0.24.
    // lateral = clamp(0.88, 0.55, 1.3); spacing = clamp(0.5, 0.18, 0.3) = 0.3.
    struct Case {
        int slot;
        Vec3 local;
        bool turned;
    } cases[] = {
        {0, {-0.3f + 0.093f, -1.83f + 0.046f, -0.24f + 0.987f}, false},
        {1, {0.3f - 0.093f, -1.83f - 0.046f, -0.24f + 0.987f}, true},
        {2, {0.093f, -1.83f + 0.046f, -0.24f + 0.16f + 0.987f}, false},
        {5, {0.093f, -1.83f + 0.046f, -0.24f + 0.16f + 0.987f}, false},
    };
    for (const Case& c : cases) {
        const LoadSpot spot = ComputeLoadSpot(Car(c.slot));
        EXPECT_NEAR(c.local.x, spot.local.x, 1e-5f) << c.slot;
        EXPECT_NEAR(c.local.y, spot.local.y, 1e-5f) << c.slot;
        EXPECT_NEAR(c.local.z, spot.local.z, 1e-5f) << c.slot;
        EXPECT_EQ(c.turned, spot.turned) << c.slot;
    }
}

TEST(LoadSpace, CarBootFrameAndDummies) {
    LoadSpaceInput in = Car(0);
    in.hasRearLight = true;
    // The light replaces the box as reference: its y plus 0.3 gives the back, its x of 0.7 the
    // lateral reach, and its height less 0.36 a ceiling.
    in.rearLight = {0.7f, -2.3f, 0.2f};
    in.hasBootFrame = true;
    in.bootFrame = {0, -1.2f, 0.5f};
    // A windowed model spreads bodies less: the spacing stops at 0.26 here instead of 0.3.
    in.windowed = true;
    // back -2.0, front max(-1.3, -1.9) = -1.3, centre -1.65, y0 = -1.55 (windowed reach 0.1).
    // ceiling min(0.2 - 0.36, 0.5 - 0.5) = -0.16; floor -0.38 -> min(max(-0.38, 0.3), -0.16) = -0.16.
    // lateral 0.7 -> windowed spacing clamp(0.28, 0.16, 0.26) = 0.26.
    const LoadSpot spot = ComputeLoadSpot(in);
    EXPECT_NEAR(-0.26f + 0.093f, spot.local.x, 1e-5f);
    EXPECT_NEAR(-1.55f + 0.046f, spot.local.y, 1e-5f);
    EXPECT_NEAR(-0.16f + 0.987f, spot.local.z, 1e-5f);

    // hasBootFrame stays true, so it is the position that gets this frame ignored and not a
    // missing flag.
    in.bootFrame = {0, 0.5f, 0.5f};  // out of range: the rear seat rule instead
    in.hasRearSeat = true;
    // The front becomes -0.8 - 0.52 = -1.32. The back stays at -2.0, because the rear light is
    // still set.
    in.rearSeatY = -0.8f;
    // front = max(-1.32, -1.9) = -1.32, centre -1.66, y0 = -1.56; ceiling -0.16.
    const LoadSpot seat = ComputeLoadSpot(in);
    EXPECT_NEAR(-1.56f + 0.046f, seat.local.y, 1e-5f);
    EXPECT_NEAR(-0.16f + 0.987f, seat.local.z, 1e-5f);
}

TEST(LoadSpace, PickupRowsAndMiddle) {
    LoadSpaceInput in{};
    // The length of 5.6 gives a bed of 2.104, below the 2.2 noted below, so every slot checked
    // lies at the same centre y and only side and height vary.
    in.bounds = {-1.1f, -2.8f, -0.8f, 1.1f, 2.8f, 1.0f};
    in.cargoClass = kCargoPickupBed;
    // back -2.44, front = max(-2.8 + 2.464, -2.04) = -0.336, L = 2.104 < 2.2, centre -1.388.
    // lateral clamp(0.968) -> spacing clamp(0.568, 0.16, 0.3) = 0.3.
    // ref = 0.42·1.8 - 0.8 = -0.044 >= -0.4 -> floor min(-0.044, 0.56) = -0.044.
    struct Case {
        int slot;
        Vec3 local;
        bool turned;
    } cases[] = {
        {0, {-0.3f + 0.093f, -1.388f + 0.046f, -0.044f + 0.987f}, false},
        {1, {0.3f - 0.093f, -1.388f - 0.046f, -0.044f + 0.987f}, true},
        {2, {-0.3f + 0.093f, -1.388f + 0.046f, -0.044f + 0.2f + 0.987f}, false},
        {4, {0.093f, -1.388f + 0.046f, -0.044f + 0.38f + 0.987f}, false},
    };
    for (const Case& c : cases) {
        in.slot = c.slot;
        const LoadSpot spot = ComputeLoadSpot(in);
        EXPECT_NEAR(c.local.x, spot.local.x, 1e-4f) << c.slot;
        EXPECT_NEAR(c.local.y, spot.local.y, 1e-4f) << c.slot;
        EXPECT_NEAR(c.local.z, spot.local.z, 1e-4f) << c.slot;
        EXPECT_EQ(c.turned, spot.turned) << c.slot;
    }
}

TEST(LoadSpace, TruckGridLayers) {
    LoadSpaceInput in{};
    // The bed is 4.04 long, enough for rows along its length: the first row lies 0.56 in front of
    // the back, at y = -3.0, and the next 1.46 further on, at -1.54.
    in.bounds = {-1.3f, -4.0f, -1.0f, 1.3f, 4.0f, 2.0f};
    in.cargoClass = kCargoTruck;
    // back -3.56, front max(-4 + 4.48, -2.96) = 0.48, L = 4.04 >= 3.25.
    // spacing clamp(1.144 - 0.42, 0.24, 0.44) = 0.44; ref 0.9 - 1 = -0.1 >= -0.55 -> min(-0.1, 1.45).
    struct Case {
        int slot;
        float x, y, z;
        bool turned;
    } cases[] = {
        {0, -0.44f + 0.093f, -3.56f + 0.56f + 0.046f, -0.1f + 0.987f, false},
        {1, 0.44f - 0.093f, -3.56f + 0.56f - 0.046f, -0.1f + 0.987f, true},
        {2, -0.44f + 0.093f, -3.56f + 0.56f + 1.46f + 0.046f, -0.1f + 0.987f, false},
        {6, -0.44f - 0.093f, -3.56f + 0.56f - 0.046f, -0.1f + 0.22f + 0.987f, true},
        {7, 0.44f + 0.093f, -3.56f + 0.56f + 0.046f, -0.1f + 0.22f + 0.987f, false},
    };
    for (const Case& c : cases) {
        in.slot = c.slot;
        const LoadSpot spot = ComputeLoadSpot(in);
        EXPECT_NEAR(c.x, spot.local.x, 1e-4f) << c.slot;
        EXPECT_NEAR(c.y, spot.local.y, 1e-4f) << c.slot;
        EXPECT_NEAR(c.z, spot.local.z, 1e-4f) << c.slot;
        EXPECT_EQ(c.turned, spot.turned) << c.slot;
    }
}

TEST(LoadSpace, RearPointBehindTheBox) {
    // With forward along +y and up along +z the point lies 0.72 behind the rear of the default box
    // and 0.65 above its bottom: y = 16.88 and z = 3.05. The vehicle's x is kept.
    const Vec3 p = RearPoint({10, 20, 3}, {0, 1, 0}, {0, 0, 1}, kDefaultBounds);
    EXPECT_NEAR(10.0f, p.x, 1e-5f);
    EXPECT_NEAR(20.0f - 2.4f - 0.72f, p.y, 1e-5f);
    EXPECT_NEAR(3.0f - 0.6f + 0.65f, p.z, 1e-5f);
}

}  // namespace
}  // namespace mod_rored::core
