// Loads fieldkit.asi into a fresh simulated host and binds the security-camera exports.
#pragma once
#include <cmath>
#include <memory>

#include "common/host/entity.h"
#include "hostsim/fixture.h"
#include "hostsim/seccam.h"

namespace seccam_test {

// Load fills this struct by position, so the order of the fields must match the order of the names
// there. SetBroken and SetShootable have the same signature: swapping them would compile and call
// the wrong export.
struct Exports {
    void(__cdecl* Reset)();
    int(__cdecl* SetEnabled)(int);
    void(__cdecl* Register)(int, void*, int, int, float, float, float, float, float);
    void(__cdecl* UpdateAction)(int, int, int, float, float, float, float, float);
    void(__cdecl* Remove)(int);
    void(__cdecl* SetBroken)(int, int);
    void(__cdecl* SetShootable)(int, int);
    int(__cdecl* IsBroken)(int);
    int(__cdecl* GetViewMatrix)(int, float*);
    int(__cdecl* CheckPlayer)(void*, int, float, int*, int*);
    int(__cdecl* GetCount)();
    void(__cdecl* SetOverlay)(int, int, int, int, int, int);
    void(__cdecl* SetDesktopSlot)(int, int, int);
    int(__cdecl* GetDesktopSlot)(int, int);
};

class SecCamTest : public hostsim::HostTest {
protected:
    // The host must be set up before its clock is set, and the clock is set before the plugin
    // loads, so the plugin starts with game time at 100000 rather than at the host's default.
    void SetUp() override {
        HostTest::SetUp();
        hostsim::SetGameTime(100000);
        Load();
    }
    void TearDown() override {
        // The plugin goes first, while the host it was loaded into still stands.
        plugin_.reset();
        HostTest::TearDown();
    }

    void Load() {
        // The new plugin is built before the old one is released by the assignment, so a test that
        // loads again should call Unload first.
        plugin_ = std::make_unique<hostsim::Plugin>("fieldkit.asi");
        const hostsim::Plugin& p = *plugin_;
        x = {p.Get<decltype(x.Reset)>("SecCamReset"),
             p.Get<decltype(x.SetEnabled)>("SecCamSetEnabled"),
             p.Get<decltype(x.Register)>("SecCamRegister"),
             p.Get<decltype(x.UpdateAction)>("SecCamUpdateAction"),
             p.Get<decltype(x.Remove)>("SecCamRemove"),
             p.Get<decltype(x.SetBroken)>("SecCamSetBroken"),
             p.Get<decltype(x.SetShootable)>("SecCamSetShootable"),
             p.Get<decltype(x.IsBroken)>("SecCamIsBroken"),
             p.Get<decltype(x.GetViewMatrix)>("SecCamGetViewMatrix"),
             p.Get<decltype(x.CheckPlayer)>("SecCamCheckPlayer"),
             p.Get<decltype(x.GetCount)>("SecCamGetCount"),
             p.Get<decltype(x.SetOverlay)>("SecCamSetOverlay"),
             p.Get<decltype(x.SetDesktopSlot)>("SecCamSetDesktopSlot"),
             p.Get<decltype(x.GetDesktopSlot)>("SecCamGetDesktopSlot")};
    }
    // The pointers in x keep their old values after this and must not be called until Load has
    // bound them again.
    void Unload() { plugin_.reset(); }
    hostsim::Plugin& Dll() { return *plugin_; }

    // A camera registered with the given mode; sweep 45, speed 25, range 22, view 65.
    void* AddCamera(int id, host::RwV3d at, float heading, int action = 0, float pitch = -20.0f,
                    bool withHead = false) {
        // The caller needs the returned object to read back its heading or to pass it to other
        // host calls; the exports know the camera by its id.
        void* object = hostsim::SpawnCameraObject(at, heading, withHead);
        x.Register(id, object, 1, action, 45.0f, 25.0f, 22.0f, 65.0f, pitch);
        return object;
    }

    // Heading of a camera without head frame, from the right row its matrix was given.
    static float ObjectYaw(const void* object) {
        // The object stores a pointer to its matrix, hence the double indirection; it must have a
        // matrix before this is called. The right row is (cos, sin, 0), so a heading of 90 degrees
        // gives atan2(1, 0).
        const auto* m = *reinterpret_cast<float* const*>(static_cast<const char*>(object) + host::entity::kMatrix);
        return std::atan2(m[1], m[0]);
    }

    // The meter as the script-text pass draws it: fill width over the bar width; 0 without panel.
    static float DrawnMeter();

    Exports x{};

private:
    std::unique_ptr<hostsim::Plugin> plugin_;
};

inline float SecCamTest::DrawnMeter() {
    // Earlier rectangles have to go first, because the meter is found by its place in the list:
    // the third is the bar and the fourth the fill. A bar 200 wide with a fill of 50 gives 0.25.
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    const auto& rects = hostsim::Rec().rects;
    if (rects.size() < 4) return 0.0f;
    const float barWidth = rects[2].rect.x2 - rects[2].rect.x1;
    return (rects[3].rect.x2 - rects[3].rect.x1) / barWidth;
}

}  // namespace seccam_test
