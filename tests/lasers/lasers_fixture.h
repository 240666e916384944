// Loads fieldkit.asi into a fresh simulated host and binds the laser exports.
#pragma once
#include <memory>

#include "hostsim/fixture.h"
#include "hostsim/im3d.h"

namespace lasers_test {

// Load fills these by position, so the field order must match its initialiser list. Each field's
// type is also the type its export is fetched as.
struct Exports {
    void(__cdecl* SetLaser)(int, void*, unsigned, int, int, unsigned);
    void(__cdecl* RemoveLaser)(int);
    void(__cdecl* ClearAll)();
    int(__cdecl* GetCount)();
    int(__cdecl* CheckHit)(int, void*);
};

class LaserTest : public hostsim::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        hostsim::SetGameTime(50000);
        Load();
    }
    void TearDown() override {
        // The DLL goes before the host, because unloading writes the old call target back into
        // host memory.
        plugin_.reset();
        HostTest::TearDown();
    }
    void Load() {
        // The new plugin is built before the old pointer is released, so call Unload before
        // loading again.
        plugin_ = std::make_unique<hostsim::Plugin>("fieldkit.asi");
        const hostsim::Plugin& p = *plugin_;
        x = {p.Get<decltype(x.SetLaser)>("WrpSetLaser"), p.Get<decltype(x.RemoveLaser)>("WrpRemoveLaser"),
             p.Get<decltype(x.ClearAll)>("WrpClearAllLasers"), p.Get<decltype(x.GetCount)>("WrpGetLaserCount"),
             p.Get<decltype(x.CheckHit)>("WrpCheckHit")};
    }
    // The pointers in x are left as they were and must not be called until the next Load.
    void Unload() { plugin_.reset(); }
    hostsim::Plugin& Dll() { return *plugin_; }

    // One effects pass after `advanceMs` of game time, with fresh recordings.
    static void Render(std::uint32_t advanceMs = 33) {
        hostsim::AdvanceGameTime(advanceMs);
        hostsim::Rec().ClearDraws();
        hostsim::Im3DRec().draws.clear();
        hostsim::Im3DRec().stateSets.clear();
        hostsim::RunEffects();
    }

    Exports x{};

private:
    std::unique_ptr<hostsim::Plugin> plugin_;
};

}  // namespace lasers_test
