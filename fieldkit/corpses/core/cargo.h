// Cargo classes of vehicles, their capacities and placement slots, and where each slot of a load
// space lies in the vehicle's own frame.
#pragma once
#include "common/geom.h"

namespace mod_rored::core {

using fk::geom::Clamp;
using fk::geom::IsFinite;
using fk::geom::Vec3;

enum VehCargoType : int {
    kCargoNone = -1,
    kCargoCar = 0,
    kCargoPickupBed = 1,
    kCargoVan = 2,
    kCargoOpenTruck = 3,
    kCargoTruck = 4,
};

struct CargoLayout {
    int capacity;
    int placementSlots;
};

// Capacity and placement slots of a class; {0, 0} for kCargoNone or an unknown value.
CargoLayout LayoutOfClass(int cargoClass);
bool IsOpenBedClass(int cargoClass);

// The class the model table gives, or false when the model is not listed.
bool ClassOfListedModel(int model, int& cargoClass);
bool IsWindowedCargoModel(int model);

// Collision box: min x, y, z then max x, y, z.
struct Bounds {
    float minX, minY, minZ, maxX, maxY, maxZ;
};
constexpr Bounds kDefaultBounds{-1.0f, -2.4f, -0.6f, 1.0f, 2.4f, 0.9f};

// A box is usable when finite with size x in (0.6, 6), y in (1.8, 24), z in (0.4, 10).
bool IsUsableBox(const Bounds& box);
// Class by the box (length >= 6.4 truck, height >= 2.15 van, else car); car without a usable box.
int ClassFromBox(const Bounds* box);
// The model table first, else the box rule.
int ClassifyModel(int model, const Bounds* box);

// A dummy position is present when finite and not all components below 1e-4 in magnitude.
bool IsPresentDummy(Vec3 dummy);

struct LoadSpaceInput {
    Bounds bounds;
    int cargoClass;
    bool windowed;
    int slot;  // 0..7
    bool hasRearLight;
    Vec3 rearLight;
    bool hasFrontSeat;
    float frontSeatY;
    bool hasRearSeat;
    float rearSeatY;
    bool hasBootFrame;  // automobiles only: the boot frame's position in vehicle space
    Vec3 bootFrame;
};

struct LoadSpot {
    Vec3 local;   // x right, y forward, z up
    bool turned;  // the body lies the other way round: right and forward negated
};

LoadSpot ComputeLoadSpot(const LoadSpaceInput& in);

// Point behind a vehicle: pos + fwd × (min y − 0.72) + up × (min z + 0.65).
Vec3 RearPoint(Vec3 pos, Vec3 fwd, Vec3 up, const Bounds& bounds);

}  // namespace mod_rored::core
