/*
 * Runs the zone frame for the tests without a game. A step moves the clocks, asks the gate, runs
 * the effects and feeds the resulting health back into the player, so that damage and healing add
 * up over frames. Pending codes are then taken as a polling script would, and stored with their
 * game time.
 */
#include "zone_frame_sim.h"

namespace zones_test {

using namespace mod_zones;

FrameSim::FrameSim() {
    SetRuntimeActive(rt, true, clock.realNowMs);
    ApplyGoalState(rt, true);
    // Must follow ApplyGoalState, which starts the grace; cleared earlier, it would be set again.
    rt.startupGraceSec = 0;
    player.health = 100;
    player.maxHealth = 100;
}

void FrameSim::AddZone(int type, float minX, float minY, float maxX, float maxY, int color) {
    zones.push_back({type, color, minX, minY, maxX, maxY});
}

ZoneFrameResult FrameSim::Frame(std::uint32_t gameMs, std::uint32_t realMs) {
    if (!clock.paused) clock.gameNowMs += gameMs;
    clock.realNowMs += realMs;
    float dt = 0;
    ZoneFrameResult r{};
    lastGate = BeginZoneFrame(rt, static_cast<int>(zones.size()), clock, dt);
    if (lastGate == FrameGate::kRun) {
        r = RunZoneEffects(rt, zones.data(), static_cast<int>(zones.size()), fx, banners, clock, dt, player, screen);
        if (r.healthWritten) player.health = r.health;
        if (r.vehicleHealthWritten) player.vehicle.health = r.vehicleHealth;
    }
    if (polling) {
        // Stamped after the gate has run, so the watchdog measures from the previous frame's poll.
        rt.lastPollTickMs = clock.realNowMs;
        for (int code = TakePendingAction(rt); code != 0; code = TakePendingAction(rt)) {
            codes.push_back(code);
            codeTimes.push_back(clock.gameNowMs);
        }
    }
    return r;
}

ZoneFrameResult FrameSim::Frames(int n, std::uint32_t ms) {
    ZoneFrameResult r{};
    for (int i = 0; i < n; ++i) r = Frame(ms);
    return r;
}

int FrameSim::Count(int code) const {
    int n = 0;
    for (int c : codes) n += c == code;
    return n;
}

}  // namespace zones_test
