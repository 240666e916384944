// The runtime frame's host reads and writes: clock, pause and menu flags, screen size, health.
#include "zones/host_view.h"

#include <windows.h>

#include "common/host/clock.h"
#include "common/host/entity.h"
#include "common/host/screen.h"
#include "common/host/text_frame.h"

namespace mod_zones {

bool HostMenuShown() { return host::clock::IsMenuShown(); }

// The menu counts as a pause by itself, even when the host's pause flag is clear.
bool HostPausedOrInMenu() { return host::clock::IsPaused() || host::clock::IsMenuShown(); }

FrameClock ReadFrameClock() { return {host::clock::GameTimeMs(), GetTickCount(), HostPausedOrInMenu()}; }

ScreenSize ReadScreenSize() { return SaneScreenSize(host::screen::Width(), host::screen::Height()); }

void WriteFrameHealth(const PlayerRefs& refs, const ZoneFrameResult& result) {
    // The ped is not tested here, so refs must come from a SamplePlayer call that returned true.
    // The vehicle is tested because that call leaves it null when the pool check fails.
    if (result.healthWritten) host::ped::Health(refs.ped) = result.health;
    if (result.vehicleHealthWritten && refs.vehicle) host::vehicle::Health(refs.vehicle) = result.vehicleHealth;
}

void DrawFrameText() { host::text::DrawFrameText(); }

}  // namespace mod_zones
