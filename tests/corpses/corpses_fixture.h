// Corpse handling on the real fieldkit.asi in the host simulator: the plug-in, its Rored exports
// and frames whose time step matches the game time they advance.
#pragma once
#include <memory>

#include "common/host/types.h"
#include "hostsim/corpses.h"
#include "hostsim/fixture.h"

namespace corpses_test {

struct Exports {
    void(__cdecl* setCarrySync)(void*, void*);
    void(__cdecl* lockCarryControls)(int);
    int(__cdecl* goalState)(int, int);
    void(__cdecl* reset)();
    void(__cdecl* tickPhysics)(int);
    int(__cdecl* isOpenBed)(void*);
    int(__cdecl* getCarCapacity)(void*);
    int(__cdecl* getRearPoint)(void*, host::RwV3d*);
    int(__cdecl* getTrunkCount)(int);
    int(__cdecl* addTrunkCorpse)(int, void*, int, void*, int, const char*);
    void(__cdecl* removeTrunkCorpse)(int, int);
    int(__cdecl* getActorTrunkVeh)(int);
    int(__cdecl* getTrunkLastActor)(int);
    int(__cdecl* getTrunkActorAt)(int, int);
    void(__cdecl* renameTrunkCorpse)(int, int);
    int(__cdecl* formatTrunkInventory)(int, void*, char*, int);
    int(__cdecl* formatTrunkInventoryEx)(int, void*, int, char*, int);
    void(__cdecl* launchThrow)(int, void*, void*);
    int(__cdecl* pollThrowLanded)(int*);
    int(__cdecl* isEntityInWater)(void*);
    int(__cdecl* canPlayerReach)(void*, void*, int);
    int(__cdecl* canGuardSeeCorpse)(void*, void*, int);
    int(__cdecl* updateSuspicion)(int, int, int);
    int(__cdecl* startBurn)(void*, int);
    int(__cdecl* tickBurnHeat)(void*, int, int);
};

class CorpseTest : public hostsim::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads fieldkit.asi (the host image may be changed first to test site selection).
    void Load();
    void Unload();
    // One host frame of `ms` game milliseconds with the matching host time step.
    void Frame(unsigned ms = 50);
    void Frames(int count, unsigned ms = 50);
    // One frame of exactly 1/16 s of module time (host step 3.125), so that timelines land on
    // predictable frames.
    void SixteenthFrame();

    std::unique_ptr<hostsim::Plugin> plugin;
    Exports rored{};
    bool loadInSetUp = true;
};

// A ped's matrix rows.
host::RwV3d ForwardOf(const void* entity);
host::RwV3d UpOf(const void* entity);
bool IsEntityVisible(const void* entity);

}  // namespace corpses_test
