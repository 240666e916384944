/*
 * Builds the populated plugin scene the frame tests measure, and drives it one frame at a time.
 * The constructor sets up the simulated world, writes the zones ini, loads the plugin and resolves
 * its exports, then fills the tables and runs warm-up frames; a failure on the way returns early
 * and leaves Ready() false. After that a frame is one host step followed by the script's calls.
 * The table sizes come from SceneSize, so the same filling code serves the full and the quarter
 * scene.
 */
#include "full_tables.h"

#include <fstream>
#include <vector>

#include "hostsim/call_counts.h"
#include "hostsim/corpses.h"
#include "hostsim/frame.h"
#include "hostsim/im3d.h"
#include "hostsim/realtime.h"
#include "hostsim/record.h"
#include "hostsim/rwtextures.h"
#include "hostsim/seccam.h"
#include "hostsim/skeleton.h"
#include "hostsim/spawner.h"
#include "hostsim/spray.h"
#include "hostsim/world.h"

namespace frame_test {

namespace {

constexpr char kIni[] = "frame.ini";
// Run inside the constructor, so work done only once is over before a test reads its first count.
// At 16 ms a frame this is 960 ms of simulated time.
constexpr int kWarmUpFrames = 60;

// Every bone the cuff pose and placement look for.
std::vector<hostsim::SkeletonNode> ArmSkeleton() {
    // Node 4 carries a quaternion of length 0.707, not 1: a 90 degree turn about z once
    // normalised.
    return {{1, {0, 0, 0}},          {2, {0, 0, 0.1f}},        {3, {0, 0, 0.3f}},
            {4, {0, 0, 0.4f}, {0, 0, 0.5f, 0.5f}},             {5, {0, 0, 0.5f}},
            {21, {-0.1f, 0, 0.4f}},  {22, {-0.15f, 0, 0.2f}},  {23, {-0.16f, 0.05f, 0.05f}},
            {24, {-0.06f, 0.25f, 0.02f}}, {25, {-0.05f, 0.3f, 0}}, {26, {-0.05f, 0.32f, 0}},
            {31, {0.1f, 0, 0.4f}},   {32, {0.15f, 0, 0.2f}},   {33, {0.15f, 0.05f, 0.03f}},
            {34, {0.05f, 0.25f, -0.01f}}, {35, {0.05f, 0.3f, 0}}, {36, {0.05f, 0.32f, 0}}};
}

// The stream closes on return, so the text is on disk before the plugin is loaded and Fill hands
// it the same relative path.
void WriteZonesIni(int zones) {
    std::ofstream ini(kIni);
    ini << "[ZONES]\nCOUNT=" << zones << "\n";
    // Zone i covers x in [100 i, 100 i + 90]; the player stands in the last one.
    for (int i = 0; i < zones; ++i)
        ini << "Z" << i << "=" << (i % 3) << "," << (i % 12) << "," << i * 100 << ",-45," << i * 100 + 90 << ",45\n";
    ini << "[OBJ_0]\nZONES_ON=1\n";
}

}  // namespace

// Exports looked up by name. The name carries no signature, so the type given to Get has to change
// together with the export and with the member below; the compiler can't notice a mismatch.
struct FullTablesScene::Calls {
    explicit Calls(const hostsim::Plugin& p)
        : zonesLoad(p.Get<void(__cdecl*)(const char*)>("Zones_LoadFromIni")),
          zonesActive(p.Get<void(__cdecl*)(int)>("Zones_SetRuntimeActive")),
          zonesGoal(p.Get<int(__cdecl*)(const char*, int)>("Zones_SyncGoalState")),
          zonesPoll(p.Get<int(__cdecl*)()>("Zones_PollAction")),
          setLaser(p.Get<void(__cdecl*)(int, void*, unsigned, int, int, unsigned)>("WrpSetLaser")),
          camEnable(p.Get<int(__cdecl*)(int)>("SecCamSetEnabled")),
          camRegister(p.Get<void(__cdecl*)(int, void*, int, int, float, float, float, float, float)>("SecCamRegister")),
          camCheck(p.Get<int(__cdecl*)(void*, int, float, int*, int*)>("SecCamCheckPlayer")),
          sprayAdd(p.Get<int(__cdecl*)(int, int, float, int, int, const float*)>("SprayAddSpot")),
          sprayProgress(p.Get<void(__cdecl*)(int, float)>("SpraySetSpotProgress")),
          sprayPreview(p.Get<void(__cdecl*)(int, int, float, int, const float*)>("SpraySetPreview")),
          cuff(p.Get<void(__cdecl*)(void*, int)>("SetPedHandcuffed")),
          configure(p.Get<int(__cdecl*)(int)>("SpawnerConfigure")),
          updatePlayer(p.Get<void(__cdecl*)(float, float, float, int)>("SpawnerUpdatePlayer")),
          addSlot(p.Get<int(__cdecl*)(float, float, float, float, int, int, int, int, int, int, int, int, int)>(
              "SpawnerAddSlot")),
          addVeh(p.Get<int(__cdecl*)(const std::int32_t*)>("SpawnerAddVehSlotBuf")),
          addCrew(p.Get<int(__cdecl*)(const std::int32_t*)>("SpawnerAddCrewSlotBuf")),
          registerPed(p.Get<void(__cdecl*)(int, int, int)>("SpawnerRegisterPed")),
          registerVeh(p.Get<void(__cdecl*)(int, int, int, int, int, int)>("SpawnerRegisterVeh")),
          registerCrew(p.Get<void(__cdecl*)(int, int, int)>("SpawnerRegisterCrew")),
          turret(p.Get<void(__cdecl*)(int, int, const float*)>("SpawnerSetTurretTransform")),
          pollAlert(p.Get<int(__cdecl*)(std::int32_t*)>("SpawnerPollAlert")),
          addTrunk(p.Get<int(__cdecl*)(int, void*, int, void*, int, const char*)>("RoredAddTrunkCorpse")),
          burnHeat(p.Get<int(__cdecl*)(void*, int, int)>("RoredTickBurnHeat")) {}

    // Checked before Fill, so one missing export leaves the scene not ready instead of ending in a
    // call through a null pointer.
    bool All() const {
        return zonesLoad && zonesActive && zonesGoal && zonesPoll && setLaser && camEnable && camRegister && camCheck &&
               sprayAdd && sprayProgress && sprayPreview && cuff && configure && updatePlayer && addSlot && addVeh &&
               addCrew && registerPed && registerVeh && registerCrew && turret && pollAlert && addTrunk && burnHeat;
    }

    void(__cdecl* zonesLoad)(const char*);
    void(__cdecl* zonesActive)(int);
    int(__cdecl* zonesGoal)(const char*, int);
    int(__cdecl* zonesPoll)();
    void(__cdecl* setLaser)(int, void*, unsigned, int, int, unsigned);
    int(__cdecl* camEnable)(int);
    void(__cdecl* camRegister)(int, void*, int, int, float, float, float, float, float);
    int(__cdecl* camCheck)(void*, int, float, int*, int*);
    int(__cdecl* sprayAdd)(int, int, float, int, int, const float*);
    void(__cdecl* sprayProgress)(int, float);
    void(__cdecl* sprayPreview)(int, int, float, int, const float*);
    void(__cdecl* cuff)(void*, int);
    int(__cdecl* configure)(int);
    void(__cdecl* updatePlayer)(float, float, float, int);
    int(__cdecl* addSlot)(float, float, float, float, int, int, int, int, int, int, int, int, int);
    int(__cdecl* addVeh)(const std::int32_t*);
    int(__cdecl* addCrew)(const std::int32_t*);
    void(__cdecl* registerPed)(int, int, int);
    void(__cdecl* registerVeh)(int, int, int, int, int, int);
    void(__cdecl* registerCrew)(int, int, int);
    void(__cdecl* turret)(int, int, const float*);
    int(__cdecl* pollAlert)(std::int32_t*);
    int(__cdecl* addTrunk)(int, void*, int, void*, int, const char*);
    int(__cdecl* burnHeat)(void*, int, int);
    // Peds in the order Fill made them. ScriptCalls derives the id 101 + i from the position here,
    // so the order must not change.
    std::vector<void*> burning;
};

// Integer division rounds down: 15 spray spots become 3 and 30 actors become 7. The initialiser is
// positional, so its order must follow the fields of SceneSize.
SceneSize SceneSize::Quarter() {
    SceneSize full;
    return {full.zones / 4,         full.lasers / 4,        full.cameras / 4,         full.sprayArchive / 4,
            full.spraySpots / 4,    full.cuffedPeds / 4,    full.spawnerActors / 4,   full.spawnerVehicles / 4,
            full.trunkBodies / 4,   full.burningBodies / 4};
}

FullTablesScene::FullTablesScene(SceneSize size) : size_(size) {
    hostsim::SetGameTime(100000);
    hostsim::SetTimeStep(0.5f);
    hostsim::SetCamera({0, -10, 2}, {0, 1, 0});
    hostsim::AddWall({-60, 5, -10}, {60, 6, 30});  // the wall the tags are sprayed on
    // With 64 zones the last one spans x 6300 to 6390, which puts x 6345 in its middle.
    player_ = hostsim::SpawnPed(0, {6345, 0, 0});
    hostsim::SetPlayer(player_);
    WriteZonesIni(size_.zones);

    plugin_ = std::make_unique<hostsim::Plugin>("fieldkit.asi");
    if (!plugin_->Loaded()) return;
    hostsim::ControlRealTime(plugin_->Module());
    // Has to come before Fill: CountersTest expects the allocations made while filling to be in
    // the count.
    if (!hostsim::CountPlatformCalls(plugin_->Module())) return;
    calls_ = std::make_unique<Calls>(*plugin_);
    if (!calls_->All()) return;
    Fill();
    // Frame dereferences calls_, so it may run only once the exports are resolved. The same holds
    // for callers, who check Ready() first.
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    ready_ = true;
}

// Defined here because unique_ptr needs the complete type of Calls to delete it, and the header
// only declares it.
FullTablesScene::~FullTablesScene() = default;

// At full size this spawns 48 cuffed peds, 30 actors, 40 crew, 8 trunk bodies and 8 burning ones;
// with the player that is 135 of the simulator's 140 ped slots, so there is room for 5 more.
void FullTablesScene::Fill() {
    Calls& c = *calls_;
    c.zonesLoad(kIni);
    c.zonesActive(1);
    c.zonesGoal(kIni, 0);

    for (int i = 0; i < size_.lasers; ++i) {
        void* emitter = hostsim::SpawnObject(1000, {-32.0f + static_cast<float>(i), 0, 1});
        // The arguments cycle at different lengths to mix the records: i = 7 passes 7, 30 and
        // 2020, while i = 9 passes 1, 0 and 4020.
        c.setLaser(i + 1, emitter, i % 8, 2003, i % 3 ? 30 : 0, 1000 * (i % 5) + 20);
    }

    c.camEnable(1);
    for (int i = 0; i < size_.cameras; ++i) {
        void* cam = hostsim::SpawnCameraObject({-32.0f + static_cast<float>(i), 30, 4}, 3.1f, true);
        c.camRegister(i + 1, cam, 1, i % 4, 45, 25, 22, 65, -20);
    }

    // Tags on the wall at y = 5: re-placing finished spot 1 archives it, 64 times over.
    auto wallHit = [](float x, float z) {
        // Static, so the returned pointer outlives the call. The next call overwrites it, so one
        // argument list can't hold two different hits.
        static float hit[6];
        const float h[6] = {x, 5, z, 0, -1, 0};
        for (int k = 0; k < 6; ++k) hit[k] = h[k];
        return hit;
    };
    // One round more than the archive size, since the first placement has no finished tag to
    // archive. Tags go 16 to a row: k = 17 lands at x -17.5, z 3, and k = 64 at x -20, z 9, still
    // on the wall.
    for (int k = 0; k <= size_.sprayArchive; ++k) {
        c.sprayAdd(1, k % 4, 1.0f, 0, 0, wallHit(-20.0f + static_cast<float>(k % 16) * 2.5f, 1.0f + static_cast<float>(k / 16) * 2.0f));
        c.sprayProgress(1, 1.0f);
    }
    for (int s = 0; s < size_.spraySpots; ++s) {
        c.sprayAdd(s, s % 4, 1.5f, 1, 0, wallHit(-20.0f + static_cast<float>(s) * 2.6f, 11.0f));
        // Half progress keeps these spots unfinished. Their row at z 11 lies above the archived
        // tags, and the preview at z 14 above both.
        c.sprayProgress(s, 0.5f);
    }
    c.sprayPreview(1, 0, 1.0f, 1, wallHit(0, 14.0f));

    for (int i = 0; i < size_.cuffedPeds; ++i) {
        void* ped = hostsim::SpawnPed(50, {static_cast<float>(i), -5, 0});
        hostsim::GiveSkeleton(ped, ArmSkeleton());
        c.cuff(ped, 1);
    }

    c.configure(30);
    c.updatePlayer(5000, 5000, 0, 0);  // far away: no alert fires, every rule is evaluated
    for (int i = 0; i < size_.spawnerActors; ++i) {
        void* ped = hostsim::SpawnPed(7, {static_cast<float>(i), 60, 0});
        c.addSlot(static_cast<float>(i), 60, 0, 0, 7, 0, 100, 0, 0, i % 3 == 0 ? 1 : 0, 0, 0, 1);
        // The return value of addSlot is ignored: i is taken as the slot's index, so slots must be
        // added from 0 upwards without a gap. Vehicles and crew below are paired the same way.
        c.registerPed(i, hostsim::ScriptHandleOf(ped), 0);
    }
    for (int v = 0; v < size_.spawnerVehicles; ++v) {
        void* vehicle = hostsim::SpawnVehicle(470, {static_cast<float>(v) * 6.0f, 80, 0});
        const std::int32_t buf[7] = {0, 0, 0, 0, 470, 0, 28};
        c.addVeh(buf);
        c.registerVeh(v, hostsim::ScriptHandleOf(vehicle), 0, 1, 0, 0);
        for (int k = 0; k < 2; ++k) {
            void* crew = hostsim::SpawnPed(102, {static_cast<float>(v) * 6.0f, 80, 1});
            hostsim::PutPedInVehicle(crew, vehicle);
            const std::int32_t cbuf[10] = {v, k == 0 ? 0 : 4, 0, 0, 0, 1, 0, 0, 0, 28};
            c.addCrew(cbuf);
            // Two crew per vehicle give consecutive indexes: vehicle 3 owns crew 6 and 7, and 7 is
            // the gunner.
            c.registerCrew(v * 2 + k, hostsim::ScriptHandleOf(crew), 0);
            if (k == 1) {
                const float transform[6] = {0, 0, 1, 0, 0, 0};
                c.turret(hostsim::ScriptHandleOf(crew), hostsim::ScriptHandleOf(vehicle), transform);
            }
        }
    }

    void* truck = hostsim::SpawnVehicle(403, {0, -40, 0});
    for (int b = 0; b < size_.trunkBodies; ++b)
        c.addTrunk(1, truck, b + 1, hostsim::SpawnPed(20, {0, 0, 0}, 0.0f), 20, nullptr);
    for (int i = 0; i < size_.burningBodies; ++i) {
        c.burning.push_back(hostsim::SpawnPed(21, {static_cast<float>(i), -20, 0}, 0.0f));
        // The last argument is 1 in this first call and 0 in the calls ScriptCalls makes each
        // frame; the ped and its id stay the same.
        c.burnHeat(c.burning.back(), 101 + i, 1);
    }
}

void FullTablesScene::Frame() {
    // Real time moves by the same 16 ms that the host frame is given, so the two clocks stay in
    // step.
    hostsim::AdvanceRealTimeMs(16);
    hostsim::RunFrame(16);
    ScriptCalls();
}

void FullTablesScene::ScriptCalls() {
    Calls& c = *calls_;
    // Polls until the queue reports 0, so nothing left over from one frame is carried into the
    // next.
    while (c.zonesPoll() != 0) {
    }
    std::int32_t alert[2];
    while (c.pollAlert(alert) != 0) {
    }
    int camera = 0, percent = 0;
    c.camCheck(player_, 0, 0.016f, &camera, &percent);
    for (int i = 0; i < static_cast<int>(c.burning.size()); ++i) c.burnHeat(c.burning[i], 101 + i, 0);
    // The recordings of the simulator grow with every frame; only the counts matter here.
    hostsim::Rec().ClearDraws();
    hostsim::Im3DRec().draws.clear();
    hostsim::Im3DRec().stateSets.clear();
    hostsim::StageRec().sets.clear();
    hostsim::StageRec().bound.clear();
    // Only the sprites are cleared. The texturesCreated and locks counters must keep running,
    // because TextureUploads is read before and after a stretch of frames and subtracted.
    hostsim::TexRec().sprites.clear();
    hostsim::SecCamRec().coronas.clear();
    hostsim::SecCamRec().colModelsSet.clear();
    hostsim::CorpseRec() = hostsim::CorpseRecorder{};
}

// A running total, not a count per frame; take the difference of two readings.
int TextureUploads() { return hostsim::TexRec().texturesCreated + hostsim::TexRec().locks; }

}  // namespace frame_test
