// Start and stop of the weapon light: its version gate and the two idle-loop redirections.
#include "common/host/memory.h"
#include "common/host/sites.h"
#include "common/host/version.h"
#include "common/patch.h"
#include "frame/module.h"
#include "weaponlight/hooks.h"
#include "weaponlight/state.h"

namespace mod_weaponlight {

namespace {

// The 1.0 US version word, or an executable whose audio-service site still holds a call.
bool PassesGate() {
    return host::Read<std::uint32_t>(host::version::kWordA) == host::version::kUs10 ||
           fk::IsCallTo(host::sites::kAudioServiceCall, 0);
}

bool Start() {
    if (!PassesGate()) return false;
    InstallHooks();
    return true;
}

void Stop(fk::frame::StopCause) { RemoveHooks(); }

}  // namespace

fk::frame::Module g_module("weaponlight", fk::frame::AttachStep::kWeaponLight, fk::frame::DetachStep::kWeaponLight,
                           &Start, &Stop);

}  // namespace mod_weaponlight
