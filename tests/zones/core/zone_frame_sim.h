// Drives the host-free zone frame as the hook does, one frame at a time, with a script that polls.
#pragma once
#include <vector>

#include "zones/core/zone_frame.h"

namespace zones_test {

struct FrameSim {
    mod_zones::ZoneRuntime rt;
    std::vector<mod_zones::ZoneRect> zones;
    mod_zones::EffectSettings fx;
    mod_zones::BannerTexts banners{"DANGER TEXT", "SAFE TEXT"};
    mod_zones::FrameClock clock{100000, 5000000, false};
    mod_zones::PlayerSample player{};
    mod_zones::ScreenSize screen{1280, 720};
    bool polling = true;
    std::vector<int> codes;  // every code the script polled, in order
    std::vector<std::uint32_t> codeTimes;  // game time of each polled code
    mod_zones::FrameGate lastGate = mod_zones::FrameGate::kOff;

    // Runtime on, objective on, grace over, player at the origin with 100 of 100 health.
    FrameSim();
    void PlaceAt(float x, float y) { player.x = x; player.y = y; }
    void AddZone(int type, float minX, float minY, float maxX, float maxY, int color = 0);
    // Advances both clocks (the game clock not while paused), runs the frame, writes health back
    // and, when polling, takes every pending code.
    mod_zones::ZoneFrameResult Frame(std::uint32_t ms = 33) { return Frame(ms, ms); }
    mod_zones::ZoneFrameResult Frame(std::uint32_t gameMs, std::uint32_t realMs);
    mod_zones::ZoneFrameResult Frames(int n, std::uint32_t ms = 33);
    int Count(int code) const;
};

}  // namespace zones_test
