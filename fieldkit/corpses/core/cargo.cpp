/*
 * Decides how much a vehicle can hold and where each stored body lies in it. A model table is
 * asked first for the class, and the collision box decides for models not listed there. The class
 * then picks the capacity entry and one of three placement routines. Each routine derives a back
 * edge, a front edge, a floor height and a sideways spacing from the vehicle's dummies, or from
 * box proportions where a dummy is absent, and maps the slot number to a point between them.
 * Nothing is kept between calls, so equal input gives equal spots.
 */
#include "cargo.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace mod_rored::core {

namespace {

struct ModelClass {
    int model;
    int cargoClass;
};

// Searched from the top, so the first entry wins if a model is ever listed twice. An entry with
// kCargoNone still counts as listed, which keeps the box rule from giving that model a load space.
constexpr ModelClass kModelClasses[] = {
    {441, kCargoNone}, {457, kCargoNone}, {464, kCargoNone}, {485, kCargoNone}, {486, kCargoNone},
    {501, kCargoNone}, {530, kCargoNone}, {531, kCargoNone}, {532, kCargoNone}, {564, kCargoNone},
    {571, kCargoNone}, {572, kCargoNone}, {574, kCargoNone}, {583, kCargoNone}, {594, kCargoNone},
    {422, kCargoPickupBed}, {478, kCargoPickupBed}, {543, kCargoPickupBed}, {552, kCargoPickupBed},
    {554, kCargoPickupBed}, {600, kCargoPickupBed}, {605, kCargoPickupBed},
    {407, kCargoVan}, {408, kCargoVan}, {413, kCargoVan}, {416, kCargoVan}, {418, kCargoVan},
    {423, kCargoVan}, {427, kCargoVan}, {428, kCargoVan}, {440, kCargoVan}, {459, kCargoVan},
    {482, kCargoVan}, {483, kCargoVan}, {498, kCargoVan}, {508, kCargoVan}, {544, kCargoVan},
    {609, kCargoVan},
    {406, kCargoOpenTruck}, {433, kCargoOpenTruck}, {443, kCargoOpenTruck}, {455, kCargoOpenTruck},
    {525, kCargoOpenTruck}, {573, kCargoOpenTruck}, {578, kCargoOpenTruck},
    {403, kCargoTruck}, {414, kCargoTruck}, {456, kCargoTruck}, {499, kCargoTruck},
    {514, kCargoTruck}, {515, kCargoTruck},
};

constexpr int kWindowedModels[] = {400, 404, 413, 416, 418, 423, 440, 442, 458, 459,
                                   470, 477, 479, 482, 483, 489, 490, 495, 496, 500,
                                   505, 508, 558, 559, 561, 565, 579, 587, 589};

// Indexed directly by class value, so the rows must stay in the order of VehCargoType from
// kCargoCar to kCargoTruck. Capacity is larger than the number of placement slots in each row.
constexpr CargoLayout kLayouts[] = {
    {4, 3},   // car
    {8, 5},   // pickup bed
    {10, 6},  // van
    {12, 8},  // open truck
    {12, 8},  // truck
};

// Offsets that set a body's root beside the slot centre, by orientation.
constexpr float kTurnX = 0.093f;
constexpr float kTurnY = 0.046f;
constexpr float kRaiseZ = 0.987f;

// The offset belongs to the body's own axes. A turned body has right and forward negated, so x and
// y shift the other way while the raise stays the same.
LoadSpot Oriented(float x, float y, float z, bool turned) {
    if (turned) return {{x - kTurnX, y - kTurnY, z + kRaiseZ}, true};
    return {{x + kTurnX, y + kTurnY, z + kRaiseZ}, false};
}

LoadSpot CarSpot(const LoadSpaceInput& in, float rear, float lateral) {
    const Bounds& b = in.bounds;
    const float height = b.maxZ - b.minZ;
    const float back = rear + 0.3f;
    float front;
    bool bootUsed = false;
    const Vec3 boot = in.bootFrame;
    // A boot position outside this window is ignored, and the front edge then comes from the rear
    // seat or the box.
    if (in.hasBootFrame && IsFinite(boot) && boot.y >= -8.0f && boot.y <= 0.2f && boot.z >= -1.0f &&
        boot.z <= 3.5f) {
        // Staying at least 0.1 ahead of the back edge keeps the space from turning inside out when
        // the boot frame lies far back.
        front = std::max(boot.y - 0.1f, back + 0.1f);
        bootUsed = true;
    } else {
        front = std::max(in.hasRearSeat ? in.rearSeatY - 0.52f : b.minY + 0.92f, back + 0.1f);
    }
    const float centre = (back + front) / 2;
    float ceiling = in.hasRearLight ? in.rearLight.z - 0.36f : 0.24f * height + b.minZ;
    if (bootUsed) ceiling = std::min(ceiling, boot.z - 0.5f);
    float floor = b.minZ + 0.22f;
    // With the default box and no dummies the floor starts at -0.38 and the ceiling is -0.24, so
    // the floor rises to -0.24. If the ceiling is already below the floor, the floor stays where
    // it is.
    if (floor <= ceiling) floor = std::min(std::max(floor, b.maxZ - 0.6f), ceiling);

    float spacing = Clamp(lateral - 0.38f, 0.18f, 0.3f);
    float reach = 0.06f;
    // Windowed cars pull the two side bodies closer to the middle and set them slightly further
    // forward.
    if (in.windowed) {
        spacing = Clamp(lateral - 0.42f, 0.16f, 0.26f);
        reach = 0.1f;
    }
    const float y0 = centre + reach;
    // Slots 0 and 1 lie side by side in opposite directions, and slot 2 rests between them 0.16
    // higher. Higher slots wrap round, so slot 3 lands on slot 0.
    switch (in.slot % 3) {
        case 0: return Oriented(-spacing, y0, floor, false);
        case 1: return Oriented(spacing, y0, floor, true);
        default: return Oriented(0.0f, y0, floor + 0.16f, false);
    }
}

LoadSpot PickupSpot(const LoadSpaceInput& in, float rear, float lateral) {
    const Bounds& b = in.bounds;
    const float height = b.maxZ - b.minZ;
    const float back = rear + 0.36f;
    // The bed ends 0.74 behind the front seat, or at 44% of the box length without one, and is
    // kept at least 0.4 long.
    const float front = std::max(in.hasFrontSeat ? in.frontSeatY - 0.74f : b.minY + 0.44f * (b.maxY - b.minY),
                                 back + 0.4f);
    const float length = front - back;
    const float centre = (back + front) / 2;
    const float spacing = Clamp(lateral - 0.4f, 0.16f, 0.3f);
    const float ref = in.hasRearLight ? in.rearLight.z - 0.1f : 0.42f * height + b.minZ;
    const float floor = ref < b.minZ + 0.4f ? b.minZ + 0.4f : std::min(ref, b.maxZ - 0.44f);

    const int k = in.slot % 5;
    // The fifth body lies on top of the other four. It goes higher in a short bed because there
    // the second pair is already stacked on the first.
    if (k == 4) return Oriented(0.0f, centre, floor + (length < 2.2f ? 0.38f : 0.24f), false);
    const int row = k / 2;
    float y, z;
    // Beds shorter than 2.2 have no room for two rows, so the second pair goes 0.2 above the
    // first. In a bed of 2.5 the rows lie 0.54 from either end, 1.42 apart.
    if (length < 2.2f) {
        y = centre;
        z = floor + 0.2f * static_cast<float>(row);
    } else {
        z = floor;
        y = row == 0 ? back + 0.54f : front - 0.54f;
    }
    if (k % 2 == 0) return Oriented(-spacing, y, z, false);
    return Oriented(spacing, y, z, true);
}

LoadSpot BoxSpot(const LoadSpaceInput& in, float rear, float lateral) {
    const Bounds& b = in.bounds;
    const float height = b.maxZ - b.minZ;
    // The windowed flag matters here for vans alone; trucks with it set are placed like any other
    // truck.
    const bool windowedVan = in.windowed && in.cargoClass == kCargoVan;
    const float back = rear + (windowedVan ? 0.56f : 0.44f);
    const float front = std::max(in.hasFrontSeat ? in.frontSeatY - 0.88f : b.minY + 0.56f * (b.maxY - b.minY),
                                 back + 0.6f);
    const float length = front - back;

    float spacing, ref, floorMin, cap;
    if (in.cargoClass == kCargoOpenTruck) {
        spacing = Clamp(lateral - 0.42f, 0.24f, 0.44f);
        ref = 0.4f * height + b.minZ;
        floorMin = b.minZ + 0.5f;
        cap = b.maxZ - 0.5f;
    } else if (windowedVan) {
        spacing = Clamp(lateral - 0.46f, 0.2f, 0.34f);
        ref = 0.36f * height + b.minZ;
        floorMin = b.minZ + 0.48f;
        cap = b.maxZ - 0.52f;
    } else {
        spacing = Clamp(lateral - 0.42f, 0.24f, 0.44f);
        ref = 0.3f * height + b.minZ;
        floorMin = b.minZ + 0.45f;
        cap = b.maxZ - 0.55f;
    }
    const float floor = ref < floorMin ? floorMin : std::min(ref, cap);

    int layer, k;
    float y;
    // Length decides how many bodies make a layer: six, four or two. At length 4 the three rows
    // lie 0.56, 2.0 and 3.44 from the back edge, and slots 6 and 7 start a second layer. In the
    // shortest space slot 7 reaches layer 3, 0.66 above the floor.
    if (length >= 3.25f) {
        layer = in.slot / 6;
        k = in.slot % 6;
        y = back + 0.56f + static_cast<float>(k / 2) * (length - 1.12f) / 2;
    } else if (length >= 2.15f) {
        layer = in.slot / 4;
        k = in.slot % 4;
        y = k < 2 ? back + 0.56f : front - 0.56f;
    } else {
        layer = in.slot / 2;
        k = in.slot % 2;
        y = (back + front) / 2;
    }
    const float x = k % 2 == 1 ? spacing : -spacing;
    const float z = floor + 0.22f * static_cast<float>(layer);
    // Direction alternates both across a layer and from one layer to the next, so a body lies
    // opposite to its neighbour and to the one beneath it.
    return Oriented(x, y, z, (k % 2 + layer) % 2 != 0);
}

}  // namespace

CargoLayout LayoutOfClass(int cargoClass) {
    if (cargoClass < kCargoCar || cargoClass > kCargoTruck) return {0, 0};
    return kLayouts[cargoClass];
}

bool IsOpenBedClass(int cargoClass) { return cargoClass == kCargoPickupBed || cargoClass == kCargoOpenTruck; }

// The result says whether the model is listed, not whether it can carry anything. On false,
// cargoClass is left untouched, so the caller must not read an unset variable.
bool ClassOfListedModel(int model, int& cargoClass) {
    for (const ModelClass& entry : kModelClasses) {
        if (entry.model == model) {
            cargoClass = entry.cargoClass;
            return true;
        }
    }
    return false;
}

bool IsWindowedCargoModel(int model) {
    return std::find(std::begin(kWindowedModels), std::end(kWindowedModels), model) != std::end(kWindowedModels);
}

bool IsUsableBox(const Bounds& b) {
    const float values[] = {b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ};
    for (float v : values) {
        if (!IsFinite(v)) return false;
    }
    const float sx = b.maxX - b.minX, sy = b.maxY - b.minY, sz = b.maxZ - b.minZ;
    return sx > 0.6f && sx < 6.0f && sy > 1.8f && sy < 24.0f && sz > 0.4f && sz < 10.0f;
}

int ClassFromBox(const Bounds* box) {
    if (!box || !IsUsableBox(*box)) return kCargoCar;
    // Length is tested before height, so a box 7 long and 2.5 high is a truck and not a van.
    if (box->maxY - box->minY >= 6.4f) return kCargoTruck;
    if (box->maxZ - box->minZ >= 2.15f) return kCargoVan;
    return kCargoCar;
}

int ClassifyModel(int model, const Bounds* box) {
    int cargoClass;
    if (ClassOfListedModel(model, cargoClass)) return cargoClass;
    return ClassFromBox(box);
}

// A position at the origin stands for a missing dummy. One near zero on two axes, such as (0, -2,
// 0), still counts as present.
bool IsPresentDummy(Vec3 d) {
    if (!IsFinite(d)) return false;
    return !(std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f && std::fabs(d.z) < 1e-4f);
}

LoadSpot ComputeLoadSpot(const LoadSpaceInput& in) {
    const Bounds& b = in.bounds;
    const float rear = in.hasRearLight ? in.rearLight.y : b.minY;
    // The absolute value lets a light on either side serve. The default box, 2 wide, gives 0.88
    // without a light.
    const float lateral = Clamp(in.hasRearLight ? std::fabs(in.rearLight.x) : 0.44f * (b.maxX - b.minX), 0.55f, 1.3f);
    switch (in.cargoClass) {
        case kCargoPickupBed: return PickupSpot(in, rear, lateral);
        case kCargoVan:
        case kCargoOpenTruck:
        case kCargoTruck: return BoxSpot(in, rear, lateral);
        // kCargoNone and unknown values end up here too and get a car spot, so callers must check
        // the capacity themselves.
        default: return CarSpot(in, rear, lateral);
    }
}

// The distances hold only for unit axes. With the default box the point is 3.12 behind the
// vehicle's position and 0.05 above it.
Vec3 RearPoint(Vec3 pos, Vec3 fwd, Vec3 up, const Bounds& b) {
    return pos + fwd * (b.minY - 0.72f) + up * (b.minZ + 0.65f);
}

}  // namespace mod_rored::core
