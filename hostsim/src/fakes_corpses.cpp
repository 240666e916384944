// Fakes of the host routines corpse handling calls, recording their arguments.
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "common/host/clock.h"
#include "common/host/effects.h"
#include "common/host/fire.h"
#include "common/host/ground.h"
#include "common/host/memory.h"
#include "common/host/ped_body.h"
#include "common/host/physical.h"
#include "common/host/skeleton.h"
#include "common/host/timestep.h"
#include "common/host/vehicle_cargo.h"
#include "common/host/water.h"
#include "hostsim/corpses.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/skeleton.h"

namespace hostsim {

namespace {

namespace sk = host::skeleton;

// An upright area without a depth limit: edges count as inside, and the height of the query is not
// compared.
struct WaterBox {
    float minX, minY, maxX, maxY, level;
};

// The answers the fakes give, set through the functions at the end of the file. It also owns the
// records that host memory refers to by raw pointer, so they live only as long as their entries
// here.
struct CorpseWorld {
    std::vector<WaterBox> water;
    bool waterEverywhere = false;
    float everywhereLevel = 0;
    float groundHeight = 0;
    bool groundFound = true;
    int nextFireIndex = 3;
    std::map<int, std::unique_ptr<std::uint8_t[]>> modelInfos;  // model -> info record
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks;          // collision models, dummies, materials
};

// Built on first use, so it exists no matter which global is constructed first.
CorpseWorld& Corpses() {
    static CorpseWorld world;
    return world;
}

// Effects handed out by the particle fake; one byte each, the address is the identity.
std::uint8_t g_effects[64];
// The scorch texture the host would hold.
std::uint8_t g_scorchTexture[16];

void HOST_THISCALL FakeReinsert(void* entity) { CorpseRec().reinserted.push_back(entity); }
void HOST_THISCALL FakeSettleFirst(void* ped) { CorpseRec().settledFirst.push_back(ped); }
void HOST_THISCALL FakeSettleSecond(void* ped) { CorpseRec().settledSecond.push_back(ped); }
void __cdecl FakePauseAnims(void* clump) { CorpseRec().pausedClumps.push_back(clump); }
void __cdecl FakeResumeAnims(void* clump) { CorpseRec().resumedClumps.push_back(clump); }

// A matching box overrides the everywhere level, and the last matching box wins. With everywhere
// at 0 and a box from (0, 0) to (10, 10) at level 5, the point (5, 5) answers 5 and (20, 5)
// answers 0.
bool __cdecl FakeWaterLevel(float x, float y, float z, float* level, int, int) {
    bool answered = false;
    float found = *level;
    if (Corpses().waterEverywhere) {
        answered = true;
        found = Corpses().everywhereLevel;
    }
    for (const WaterBox& w : Corpses().water) {
        if (x >= w.minX && x <= w.maxX && y >= w.minY && y <= w.maxY) {
            answered = true;
            found = w.level;
        }
    }
    // Without water the caller's level stays as it was. The query is logged after this step, so
    // the record holds the level the caller ends up with.
    if (answered) *level = found;
    CorpseRec().waterQueries.push_back({{x, y, z}, answered, *level});
    return answered;
}

// The height is returned even when found is set to false, so a caller has to check the flag. The
// position is only logged.
float __cdecl FakeGroundHeight(float x, float y, float z, bool* found, void*) {
    CorpseRec().groundQueries.push_back({x, y, z});
    *found = Corpses().groundFound;
    return Corpses().groundHeight;
}

// Indices count up from 3 after each layout and are not reused after a removal. Both lists get one
// entry per call, so entry i of each describes the same fire.
int HOST_THISCALL FakeStartFire(void* manager, const host::RwV3d* position, void* creator, float strength, int a,
                                int b, int c) {
    CorpseRec().firesStarted.push_back(*position);
    CorpseRec().fireCalls.push_back({manager, creator, strength, {a, b, c}});
    return Corpses().nextFireIndex++;
}

void HOST_THISCALL FakeRemoveFire(void*, std::int16_t index) { CorpseRec().firesRemoved.push_back(index); }

// The handle is the address of a byte in g_effects, chosen by creation order. There are 64, so the
// 65th effect shares its handle with the first.
void* HOST_THISCALL FakeCreateEffect(void*, const char* name, const host::RwV3d* position, void*, int) {
    auto& effects = CorpseRec().effects;
    effects.push_back({name ? name : "", *position, false});
    return &g_effects[(effects.size() - 1) % sizeof g_effects];
}

void HOST_THISCALL FakePlayAndKill(void* effect) {
    // The handle's offset in g_effects gives back the slot, so the pointer must be one that
    // FakeCreateEffect returned.
    const auto index = static_cast<std::size_t>(static_cast<std::uint8_t*>(effect) - g_effects);
    auto& effects = CorpseRec().effects;
    // Searches from the newest, so a shared handle means its latest effect: with 70 effects, slot
    // 2 finds effect 66 and not effect 2. Testing before the decrement ends the loop at zero
    // without wrapping, also for an empty list.
    for (std::size_t i = effects.size(); i-- > 0;) {
        if (i % sizeof g_effects == index) {
            effects[i].played = true;
            break;
        }
    }
}

void __cdecl FakeStoreShadow(std::uint32_t id, int type, host::RwTexture* texture, const host::RwV3d* position,
                             float frontX, float frontY, float sideX, float sideY, int intensity, int red, int green,
                             int blue, float zDistance, float scale, float drawDistance, int temporary,
                             float upDistance) {
    // The values are matched to the record's fields by position, so this order must follow the
    // order of its declaration.
    CorpseRec().shadows.push_back({id, type, texture, *position, frontX, frontY, sideX, sideY, intensity, red, green,
                                   blue, zDistance, scale, drawDistance, temporary, upDistance});
}

// Notes the geometry flags and material colours as they are during the draw, so a caller that
// changes them for one draw and restores them afterwards can still be checked.
void* __cdecl FakeAtomicRender(void* atomic) {
    AtomicDraw draw{atomic, 0, {}};
    void* geometry = sk::AtomicGeometry(atomic);
    draw.geometryFlags = host::Field<std::uint32_t>(geometry, sk::kGeometryFlags);
    auto* const* materials = host::Field<std::uint8_t**>(geometry, sk::kGeometryMaterials);
    const int count = host::Field<std::int32_t>(geometry, sk::kGeometryMaterialCount);
    for (int i = 0; i < count; ++i) draw.colors.push_back(host::Field<std::uint32_t>(materials[i], sk::kMaterialColor));
    CorpseRec().draws.push_back(draw);
    return atomic;
}

void Jump(Addr entry, auto fn) { PlaceJump(entry, reinterpret_cast<const void*>(fn)); }

void LayOutCorpses() {
    // Each layout starts from an empty record and default answers. Everywhere level needs no
    // reset, since it is read only while the switch is on and SetWaterEverywhere sets both.
    CorpseRec() = CorpseRecorder{};
    Corpses().water.clear();
    Corpses().waterEverywhere = false;
    Corpses().groundHeight = 0;
    Corpses().groundFound = true;
    Corpses().nextFireIndex = 3;
    // This releases the model records and blocks, so vehicle models and corpse meshes have to be
    // set up again after a layout.
    Corpses().modelInfos.clear();
    Corpses().blocks.clear();
    Jump(host::physical::kReinsertIntoWorld, &FakeReinsert);
    Jump(host::pedbody::kSettleSkeletonFirst, &FakeSettleFirst);
    Jump(host::pedbody::kSettleSkeletonSecond, &FakeSettleSecond);
    Jump(sk::kPauseClumpAnimations, &FakePauseAnims);
    Jump(sk::kResumeClumpAnimations, &FakeResumeAnims);
    Jump(host::water::kWaterLevelAt, &FakeWaterLevel);
    Jump(host::ground::kGroundHeightBelow, &FakeGroundHeight);
    Jump(host::fire::kStartFire, &FakeStartFire);
    Jump(host::fire::kRemoveFire, &FakeRemoveFire);
    Jump(host::effects::kCreateParticleEffect, &FakeCreateEffect);
    Jump(host::effects::kPlayAndKillEffect, &FakePlayAndKill);
    Jump(host::effects::kStoreStaticShadow, &FakeStoreShadow);
    SetScorchTexture(true);
}

LayoutRegistrar g_corpses(40, &LayOutCorpses);

// Returns zeroed memory that lives until the next layout. Growth of the list moves the owning
// pointers but not the arrays, so addresses handed out earlier stay valid.
std::uint8_t* NewBlock(std::size_t size) {
    Corpses().blocks.push_back(std::make_unique<std::uint8_t[]>(size));
    std::uint8_t* block = Corpses().blocks.back().get();
    std::memset(block, 0, size);
    return block;
}

}  // namespace

CorpseRecorder& CorpseRec() {
    static CorpseRecorder recorder;
    return recorder;
}

void AddWater(float minX, float minY, float maxX, float maxY, float level) {
    Corpses().water.push_back({minX, minY, maxX, maxY, level});
}

void SetWaterEverywhere(bool on, float level) {
    Corpses().waterEverywhere = on;
    Corpses().everywhereLevel = level;
}

void SetGround(float height, bool found) {
    Corpses().groundHeight = height;
    Corpses().groundFound = found;
}

void SetTimeStep(float step) { WriteHost(host::timestep::kTimeStep, step); }
// The host's flag is written as a single byte, leaving its neighbours alone.
void SetGameLoading(bool loading) { WriteHost<std::uint8_t>(host::clock::kStartingGame, loading ? 1 : 0); }
void SetScorchTexture(bool present) {
    WriteHost<void*>(host::effects::kScorchTexture, present ? g_scorchTexture : nullptr);
}

void SetVehicleModel(int model, host::RwV3d boxMin, host::RwV3d boxMax, const std::vector<host::RwV3d>& dummies) {
    namespace vc = host::vehicle_cargo;
    auto info = std::make_unique<std::uint8_t[]>(0x100);
    std::memset(info.get(), 0, 0x100);
    auto* box = reinterpret_cast<float*>(NewBlock(0x40));
    // Minimum corner first, then maximum, as six floats at the start of the block.
    const float values[6] = {boxMin.x, boxMin.y, boxMin.z, boxMax.x, boxMax.y, boxMax.z};
    std::memcpy(box, values, sizeof values);
    host::Field<void*>(info.get(), host::collision::kModelInfoColModel) = box;
    // With no dummies the pointer stays null from the clearing above.
    if (!dummies.empty()) {
        std::uint8_t* block = NewBlock(dummies.size() * sizeof(host::RwV3d));
        std::memcpy(block, dummies.data(), dummies.size() * sizeof(host::RwV3d));
        host::Field<void*>(info.get(), vc::kModelInfoVehicleStruct) = block;
    }
    // The table holds one pointer per model, so with 4-byte pointers model 400 is at byte offset
    // 1600. The entry is written before the move below, which may free an earlier record of the
    // same model; the host table then already points at the new one.
    WriteHost<void*>(vc::kModelInfoTable + sizeof(void*) * static_cast<Addr>(model), info.get());
    Corpses().modelInfos[model] = std::move(info);
}

void GiveCorpseMesh(void* ped, const std::vector<std::uint32_t>& materialColors, const std::vector<MeshBone>& bones) {
    std::vector<SkeletonNode> nodes;
    for (const MeshBone& b : bones) nodes.push_back({b.boneId, b.position});
    // Must come first: it creates the clump and node matrices that the rest of this function fills
    // in.
    GiveSkeleton(ped, nodes);
    for (const MeshBone& b : bones) {
        float* m = BoneMatrix(ped, b.boneId);
        // An unrotated matrix in rows of four: right, up, at, position. The matrices start zeroed,
        // so without this the bones would have no position.
        const float rows[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, b.position.x, b.position.y, b.position.z, 1};
        std::memcpy(m, rows, sizeof rows);
    }
    void* atomic = FirstAtomicOf(ped);
    void* geometry = sk::AtomicGeometry(atomic);
    // The extra slot leaves a null pointer after the last material and keeps the array from being
    // empty when there are no colours.
    auto** materials = reinterpret_cast<std::uint8_t**>(NewBlock(sizeof(void*) * (materialColors.size() + 1)));
    for (std::size_t i = 0; i < materialColors.size(); ++i) {
        materials[i] = NewBlock(0x20);
        host::Field<std::uint32_t>(materials[i], sk::kMaterialColor) = materialColors[i];
    }
    host::Field<void*>(geometry, sk::kGeometryMaterials) = materials;
    host::Field<std::int32_t>(geometry, sk::kGeometryMaterialCount) = static_cast<std::int32_t>(materialColors.size());
    // From here on DrawPedMesh ends in the recorder, unless the callback is replaced.
    sk::RenderCallback(atomic) = &FakeAtomicRender;
}

void* FirstAtomicOf(void* ped) {
    void* clump = sk::Clump(ped);
    return clump ? sk::FirstAtomic(clump) : nullptr;
}

void* RenderCallbackOf(void* ped) {
    void* atomic = FirstAtomicOf(ped);
    return atomic ? reinterpret_cast<void*>(sk::RenderCallback(atomic)) : nullptr;
}

// Calls whatever callback the atomic holds at that moment, so a replacement installed after
// GiveCorpseMesh is run too. A ped without a clump, or a null callback, draws nothing.
void DrawPedMesh(void* ped) {
    void* atomic = FirstAtomicOf(ped);
    if (atomic && sk::RenderCallback(atomic)) sk::RenderCallback(atomic)(atomic);
}

// Gives write access to the matrix in place; null when the ped has no such bone.
float* BoneMatrix(void* ped, int boneId) { return const_cast<float*>(NodeMatrixOf(ped, boneId)); }

void MakeHeadless(void* ped, bool headless) {
    // A reference into the ped, so the assignment below changes its real flags; only the headless
    // bit differs afterwards.
    auto& flags = host::pedbody::StateFlags(ped);
    flags = headless ? (flags | host::pedbody::kHeadlessBit) : (flags & ~host::pedbody::kHeadlessBit);
}

bool BleedEnded(void* ped) { return host::pedbody::HasBleedEnded(ped); }

}  // namespace hostsim
