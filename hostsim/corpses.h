// Host pieces corpse handling touches: world re-insertion, skeleton settling, clump animation
// pause, water and ground queries, fires, particle effects, static ground shadows, vehicle model
// data, the time step and the game-load flag. The fakes record their arguments in CorpseRec().
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct ShadowStore {
    std::uint32_t id;
    int type;
    host::RwTexture* texture;
    host::RwV3d position;
    float frontX, frontY, sideX, sideY;
    int intensity, red, green, blue;
    float zDistance, scale, drawDistance;
    int temporary;
    float upDistance;
};

struct EffectMade {
    std::string name;
    host::RwV3d position;
    bool played;
};

struct WaterQuery {
    host::RwV3d at;
    bool answered;
    float level;
};

struct AtomicDraw {
    void* atomic;
    std::uint32_t geometryFlags;
    std::vector<std::uint32_t> colors;  // material colour words when drawn
};

// Every argument of a fire-start call besides the position (kept in `firesStarted`).
struct FireStart {
    void* manager;  // `this`
    void* creator;
    float strength;
    int trailing[3];
};

struct CorpseRecorder {
    std::vector<void*> reinserted;
    std::vector<void*> settledFirst, settledSecond;
    std::vector<void*> pausedClumps, resumedClumps;
    std::vector<WaterQuery> waterQueries;
    std::vector<host::RwV3d> groundQueries;
    std::vector<host::RwV3d> firesStarted;
    std::vector<FireStart> fireCalls;
    std::vector<int> firesRemoved;
    std::vector<EffectMade> effects;
    std::vector<ShadowStore> shadows;
    std::vector<AtomicDraw> draws;
};

CorpseRecorder& CorpseRec();

// Water: any point inside the box (x, y extent; z up to `top` + 2) answers with `level`.
void AddWater(float minX, float minY, float maxX, float maxY, float level);
// A water query that answers true with this level everywhere (for non-finite levels).
void SetWaterEverywhere(bool on, float level);
// Ground height the ground query answers; `found` false answers "no ground".
void SetGround(float height, bool found = true);

void SetTimeStep(float step);  // 1/50 s units
void SetGameLoading(bool loading);
void SetScorchTexture(bool present);

// Model info for a vehicle model: collision box (min, max) and dummies by index.
void SetVehicleModel(int model, host::RwV3d boxMin, host::RwV3d boxMax,
                     const std::vector<host::RwV3d>& dummies = {});

// A ped mesh whose first atomic has a render callback drawing `materials` colours; the skeleton
// holds `bones` with identity node matrices at the given positions.
struct MeshBone {
    int boneId;
    host::RwV3d position;
};
void GiveCorpseMesh(void* ped, const std::vector<std::uint32_t>& materialColors, const std::vector<MeshBone>& bones);
void* FirstAtomicOf(void* ped);
void* RenderCallbackOf(void* ped);
// Runs the atomic's current render callback as the host's drawing would.
void DrawPedMesh(void* ped);
// Node matrix rows of a bone (right, up, at, position, 4 floats each), null when absent.
float* BoneMatrix(void* ped, int boneId);

void MakeHeadless(void* ped, bool headless = true);
bool BleedEnded(void* ped);

}  // namespace hostsim
