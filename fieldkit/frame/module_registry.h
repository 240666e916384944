// The order in which fieldkit's feature modules start and stop. Each module registers its start
// and stop work at fixed steps; the DLL entry walks the steps in order.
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
};

// Detach steps, in order. Steps up to kSpawnerReset also run at process termination
// (reserved != null); later steps only on an unload.
enum class DetachStep {
    kWeaponLight = 10,
    kVideo = 11,
    kFixedCameras = 20,
    kZones = 30,
    kLasers = 40,
    kSpray = 50,
    kSpawnerReset = 60,
    kSpawnerRemove = 80,
    kSecurityCameras = 81,
    kHandcuffs = 82,
    kCorpses = 83,
};

using ModuleMain = BOOL (*)(HINSTANCE instance, DWORD reason, void* reserved);

struct AttachRegistration {
    AttachRegistration(AttachStep step, ModuleMain start);
};
struct DetachRegistration {
    DetachRegistration(DetachStep step, ModuleMain stop);
};

bool IsGatedByEntry(AttachStep step);
void RunAttach(HINSTANCE instance, void* reserved);
void RunDetach(HINSTANCE instance, void* reserved);

}  // namespace fk::frame
