// Loads fieldkit.asi into a fresh simulated host and binds the weapon-light switches.
#pragma once
#include <memory>

#include "common/host/entity.h"
#include "common/host/ped_state.h"
#include "hostsim/fixture.h"
#include "hostsim/keys.h"
#include "hostsim/rwengine.h"

namespace weaponlight_test {

using StateFn = int(__cdecl*)(int);

class WeaponLightHost : public hostsim::HostTest {
protected:
    void Load() {
        plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
        hostsim::ControlKeys(plugin->Module());
        light = plugin->Get<StateFn>("SetWeaponLightState");
        dark = plugin->Get<StateFn>("SetDarkInteriorsState");
    }
    void TearDown() override {
        plugin.reset();
        HostTest::TearDown();
    }
    // An armed player at the origin facing +y, the camera behind, nothing to hit.
    void ArmPlayer(int weaponType) {
        void* p = hostsim::Player();
        host::Field<std::uint8_t>(p, host::ped::kWeaponSlot) = 3;
        host::Field<std::int32_t>(p, host::ped::kWeapons + 3 * host::ped::kWeaponStride) = weaponType;
        host::Field<void*>(p, host::entity::kRenderObject) = &renderObject;
    }
    void Frame() {
        hostsim::Engine().primitives.clear();
        hostsim::Engine().pointLights.clear();
        hostsim::Engine().coronas.clear();
        hostsim::Engine().projections.clear();
        hostsim::Rec().ClearDraws();
        hostsim::RunFrame();
    }
    // Darkness indoors and the light on, with a shotgun.
    void LightIndoors() {
        Load();
        dark(1);
        light(1);
        hostsim::SetPlayerArea(3);
        ArmPlayer(25);
    }
    std::unique_ptr<hostsim::Plugin> plugin;
    StateFn light = nullptr, dark = nullptr;
    int renderObject = 0;
};

}  // namespace weaponlight_test
