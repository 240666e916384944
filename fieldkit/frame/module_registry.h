// The order in which fieldkit's feature modules start and stop. Each module (module.h) registers
// at fixed steps; the DLL entry walks the steps in order.
#pragma once
#include <windows.h>

namespace fk::frame {

// Attach steps, in order. Steps marked gated run only when the host version gate passes.
enum class AttachStep {
    kCorpses = 20,
    kHandcuffs = 30,
    kSecurityCameras = 40,  // gated by the entry
    kSpawner = 41,          // gated by the entry
    kSpray = 50,
    kLasers = 60,
    kZones = 70,
    kFixedCameras = 80,
    kWeaponLight = 90,
    kVideo = 100,  // nothing at start: the device hooks come with the first clip
};

// Detach steps, in order. Whether a step also runs at process termination is the module's own
// declaration (module.h).
enum class DetachStep {
    kWeaponLight = 10,
    kVideo = 11,
    kFixedCameras = 20,
    kZones = 30,
    kLasers = 40,
    kSpray = 50,
    kSpawner = 60,
    kSecurityCameras = 81,
    kHandcuffs = 82,
    kCorpses = 83,
};

class Module;
void RegisterModule(AttachStep start, DetachStep stop, Module& module);

bool IsGatedByEntry(AttachStep step);
void RunAttach(HINSTANCE instance, void* reserved);
void RunDetach(HINSTANCE instance, void* reserved);

}  // namespace fk::frame
