// The zones' view of the host: the only room that reads host memory or calls host routines.
// The runtime frame's reads and draws are here; the radar's, the editors' and the HUD's are in
// host_view/radar.h, host_view/editor_io.h and host_view/hud_draw.h.
#pragma once

#include "zones/core/zone_frame.h"

namespace mod_zones {

// The game clock, real time, and whether the game is paused or shows its front-end menu.
FrameClock ReadFrameClock();
bool HostMenuShown();
bool HostPausedOrInMenu();

// The host's screen size in pixels, made sane for layout.
ScreenSize ReadScreenSize();

struct PlayerRefs {
    void* ped;
    void* vehicle;  // a live vehicle-pool slot the ped sits in, else null
};

// The player as the zone frame needs it, every pointer probed. False when there is no plausible
// player ped or no finite position.
bool SamplePlayer(PlayerSample& out, PlayerRefs& refs);

// The frame's health results written into the sampled ped and vehicle.
void WriteFrameHealth(const PlayerRefs& refs, const ZoneFrameResult& result);

// The screen tint and the failure banner through the host's 2D and text routines.
void DrawTint(const TintDraw& tint);
void DrawBanner(const BannerDraw& banner);

// The host's routine that draws this frame's queued text.
void DrawFrameText();

}  // namespace mod_zones
