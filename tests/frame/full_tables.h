// fieldkit in the simulated host with every table as full as the simulator's pools allow, driven
// one whole host frame at a time as a mission script and the game would.
#pragma once
#include <memory>

#include "hostsim/plugin.h"

namespace frame_test {

// What the scene holds (the ped pool of the simulator has 140 slots, shared by handcuffs,
// spawner and corpse handling).
struct SceneSize {
    int zones = 64;
    int lasers = 64;
    int cameras = 64;
    int sprayArchive = 64;
    int spraySpots = 15;
    int cuffedPeds = 48;
    int spawnerActors = 30;
    int spawnerVehicles = 20;  // two crew each, one of them a turret gunner
    int trunkBodies = 8;
    int burningBodies = 8;

    // Every table at a quarter of the above.
    static SceneSize Quarter();
};

class FullTablesScene {
public:
    // Loads fieldkit.asi with its heap and VirtualQuery calls counted (hostsim/call_counts.h),
    // fills every table and runs frames until every picture is cached.
    explicit FullTablesScene(SceneSize size = {});
    ~FullTablesScene();
    FullTablesScene(const FullTablesScene&) = delete;
    FullTablesScene& operator=(const FullTablesScene&) = delete;

    bool Ready() const { return ready_; }
    // One host frame, then the script's calls.
    void Frame();
    // What the mission script calls every frame (zone and spawner polls, the camera check, the
    // burn heat), and the simulator's recordings cleared.
    void ScriptCalls();
    const SceneSize& Size() const { return size_; }
    hostsim::Plugin& Dll() { return *plugin_; }

private:
    struct Calls;
    void Fill();

    SceneSize size_;
    std::unique_ptr<hostsim::Plugin> plugin_;
    std::unique_ptr<Calls> calls_;
    void* player_ = nullptr;
    bool ready_ = false;
};

// Texture uploads the simulator saw: textures created and rasters locked for writing.
int TextureUploads();

}  // namespace frame_test
