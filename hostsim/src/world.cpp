/*
 * Builds the game state that host code and plug-ins read at fixed host addresses. Three PoolStore
 * objects own the entity memory, and ResetWorld publishes their headers through WriteHost, so it
 * has to run before anything is spawned. The spawn functions claim slots, FreeEntity gives them
 * back, and the setters write clock, screen and camera values straight to host memory. Walls and
 * bone settings live in WorldState instead, for the fakes to consult.
 */
#include "hostsim/world.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "common/host/camera.h"
#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/pools.h"
#include "common/host/screen.h"
#include "common/host/version.h"
#include "common/host/world.h"
#include "hostsim/image.h"
#include "hostsim/world_state.h"

namespace hostsim {

namespace {

// Method table all simulated entities point at (any address above 0x3FFFFF is live for the host).
std::uint32_t g_methodTable[64];

// Backing memory for one pool. A slot's index ties together its object bytes, flag byte and
// matrix, and bit 7 of the flag means free.
struct PoolStore {
    host::pools::Pool header{};
    std::vector<std::uint8_t> objects;
    std::vector<std::uint8_t> flags;
    std::vector<std::uint8_t> matrices;  // one 0x48-byte matrix per slot
    std::uint32_t slotSize = 0;

    void Reset(int slots, std::uint32_t slot) {
        slotSize = slot;
        objects.assign(static_cast<std::size_t>(slots) * slot, 0);
        flags.assign(slots, 0x80);
        matrices.assign(static_cast<std::size_t>(slots) * 0x48, 0);
        // The header holds raw pointers into the vectors, so it is rebuilt after they are
        // refilled.
        header = {objects.data(), flags.data(), slots};
    }

    // Takes the lowest free slot, so a freed entity's address is the next one handed out if no
    // lower slot is free. Returns null when the pool is full.
    void* Spawn(int model, host::RwV3d pos) {
        for (int i = 0; i < header.size; ++i) {
            if ((flags[i] & 0x80) == 0) continue;
            flags[i] = 0;
            std::uint8_t* e = objects.data() + static_cast<std::size_t>(i) * slotSize;
            // A reused slot still holds the previous entity's bytes, since freeing changes only
            // the flag.
            std::memset(e, 0, slotSize);
            auto* matrix = reinterpret_cast<float*>(matrices.data() + static_cast<std::size_t>(i) * 0x48);
            std::memset(matrix, 0, 0x48);
            // Each basis vector takes four floats, which puts the identity's ones at 0, 5 and 10.
            matrix[0] = 1;  // right
            matrix[5] = 1;  // forward
            matrix[10] = 1; // up
            host::Field<std::uint32_t>(e, host::entity::kMethodTable) = reinterpret_cast<std::uint32_t>(g_methodTable);
            host::Field<void*>(e, host::entity::kMatrix) = matrix;
            host::Field<std::int16_t>(e, host::entity::kModel) = static_cast<std::int16_t>(model);
            host::Field<std::uint8_t>(e, host::entity::kFlags) = 0x80;
            // Comes after the matrix pointer is stored, because SetPosition writes through it as
            // well.
            SetPosition(e, pos);
            return e;
        }
        return nullptr;
    }

    // An address inside a slot maps to that slot; one outside the pool gives -1. Before Reset the
    // object store is empty, so the range check also prevents a division by a zero slotSize.
    int IndexOf(const void* e) const {
        const auto offset = static_cast<const std::uint8_t*>(e) - objects.data();
        if (offset < 0 || static_cast<std::size_t>(offset) >= objects.size()) return -1;
        return static_cast<int>(offset / slotSize);
    }
};

PoolStore g_peds, g_vehicles, g_objects;
void* g_player = nullptr;

}  // namespace

WorldState& World() {
    static WorldState state;
    return state;
}

// Starts every pool empty, which ends the life of all earlier entity pointers. Game time, pause,
// menu and player area are not written here and keep their values.
void ResetWorld() {
    g_peds.Reset(kPedSlots, host::pools::kPedSlot);
    g_vehicles.Reset(kVehicleSlots, host::pools::kVehicleSlot);
    g_objects.Reset(kObjectSlots, host::pools::kObjectSlot);
    WriteHost<host::pools::Pool*>(host::pools::kPedPool, &g_peds.header);
    WriteHost<host::pools::Pool*>(host::pools::kVehiclePool, &g_vehicles.header);
    WriteHost<host::pools::Pool*>(host::pools::kObjectPool, &g_objects.header);
    World() = WorldState{};
    SetVersionWords(host::version::kUs10, host::version::kUs10);
    SetScreenSize(1280, 720);
    SetCamera({0, -10, 2}, {0, 1, 0}, {0, 0, 1});
    // Spawned after the pools are reset, so the player takes ped slot 0 and appears in LivePeds.
    g_player = SpawnPed(0, {0, 0, 0});
}

void* SpawnPed(int model, host::RwV3d position, float health) {
    void* ped = g_peds.Spawn(model, position);
    if (ped) host::ped::Health(ped) = health;
    return ped;
}

void* SpawnVehicle(int model, host::RwV3d position, float health) {
    void* vehicle = g_vehicles.Spawn(model, position);
    if (vehicle) host::vehicle::Health(vehicle) = health;
    return vehicle;
}

void* SpawnObject(int model, host::RwV3d position) { return g_objects.Spawn(model, position); }

// Tries each pool because the pointer carries no type; only the owner finds an index. The player
// pointer is not cleared when its ped is freed.
void FreeEntity(void* entity) {
    for (PoolStore* pool : {&g_peds, &g_vehicles, &g_objects}) {
        const int index = pool->IndexOf(entity);
        if (index >= 0) pool->flags[index] |= 0x80;
    }
}

// Does not claim the slot: the next SpawnPed returns this same address. Null when all slots are
// taken.
void* FreePedSlot() {
    for (int i = 0; i < g_peds.header.size; ++i) {
        if (g_peds.flags[i] & 0x80) return g_peds.objects.data() + static_cast<std::size_t>(i) * g_peds.slotSize;
    }
    return nullptr;
}

std::vector<void*> LivePeds() {
    std::vector<void*> out;
    for (int i = 0; i < g_peds.header.size; ++i) {
        if ((g_peds.flags[i] & 0x80) == 0) out.push_back(g_peds.objects.data() + static_cast<std::size_t>(i) * g_peds.slotSize);
    }
    return out;
}

void SetPlayer(void* ped) { g_player = ped; }
void* Player() { return g_player; }

// A null vehicle takes the ped out. Bit 0 and the pointer change together, and the other flag bits
// are kept.
void PutPedInVehicle(void* ped, void* vehicle) {
    auto& flags = host::Field<std::uint8_t>(ped, host::ped::kVehicleFlags);
    flags = vehicle ? (flags | 1) : (flags & ~1);
    host::Field<void*>(ped, host::ped::kVehicle) = vehicle;
}

// Keeps both copies of the position equal, since PositionOf prefers the matrix and falls back to
// the entity's own field.
void SetPosition(void* entity, host::RwV3d position) {
    host::Field<host::RwV3d>(entity, host::entity::kPosition) = position;
    if (void* matrix = host::entity::Matrix(entity)) {
        host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition) = position;
    }
}

host::RwV3d PositionOf(const void* entity) {
    if (void* matrix = host::entity::Matrix(entity)) {
        return host::Field<host::RwV3d>(matrix, host::entity::kMatrixPosition);
    }
    return host::Field<host::RwV3d>(entity, host::entity::kPosition);
}

void SetGameTime(std::uint32_t ms) { WriteHost(host::clock::kGameTimeMs, ms); }
// The sum is stored in 32 bits and wraps: 4294967290 plus 10 gives 4.
void AdvanceGameTime(std::uint32_t ms) { SetGameTime(host::clock::GameTimeMs() + ms); }
void SetPaused(bool codePause, bool userPause) {
    WriteHost<std::uint8_t>(host::clock::kCodePause, codePause);
    WriteHost<std::uint8_t>(host::clock::kUserPause, userPause);
}
void SetMenuShown(bool shown) { WriteHost<std::uint8_t>(host::clock::kMenuShown, shown); }
void SetScreenSize(int width, int height) {
    WriteHost<std::int32_t>(host::screen::kWidth, width);
    WriteHost<std::int32_t>(host::screen::kHeight, height);
}
void SetCamera(host::RwV3d position, host::RwV3d forward, host::RwV3d up) {
    // Right is forward cross up: (0, 1, 0) and (0, 0, 1) give (1, 0, 0). Nothing is normalised, so
    // pass perpendicular unit vectors to get a unit right.
    const host::RwV3d right{forward.y * up.z - forward.z * up.y, forward.z * up.x - forward.x * up.z,
                            forward.x * up.y - forward.y * up.x};
    WriteHost(host::camera::kRight, right);
    WriteHost(host::camera::kForward, forward);
    WriteHost(host::camera::kUp, up);
    WriteHost(host::camera::kPosition, position);
}
void SetPlayerArea(std::uint32_t area) { WriteHost(host::world::kPlayerArea, area); }
void SetVersionWords(std::uint32_t a, std::uint32_t b) {
    WriteHost(host::version::kWordA, a);
    WriteHost(host::version::kWordB, b);
}

void AddWall(host::RwV3d min, host::RwV3d max, void* entity) { World().walls.push_back({min, max, entity}); }
void ClearWalls() { World().walls.clear(); }
void SetBoneOffset(int boneId, host::RwV3d offset) { World().boneOffsets[boneId] = offset; }
// Stays in force until ResetWorld replaces the state; setting an offset for the bone does not
// remove it from this set.
void SetBoneMissing(int boneId) { World().missingBones.insert(boneId); }

}  // namespace hostsim
