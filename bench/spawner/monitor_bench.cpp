// Per-frame cost of the spawner's monitor with 200 registered, alive actors (plus 10 vehicles
// with 20 crew and 10 stored turrets), against a bare call of an empty routine through a
// function pointer, as the host's own game-process call would be without the redirection.
// The world resolves handles through an array, as the host's handle lookup does.
#include <chrono>
#include <cstdio>
#include <vector>

#include "spawner/core/monitor.h"
#include "spawner/core/setup.h"
#include "spawner/core/turret.h"

namespace {

using namespace mod_spawner::core;

struct Object {
    float health;
    Vec3 pos;
    bool idle;
};

class ArrayWorld final : public SpawnerWorld {
public:
    std::vector<Object> objects = std::vector<Object>(1024, Object{100.0f, {0, 0, 0}, true});

    bool FindPed(std::int32_t handle, PedView& out) override {
        const Object* o = At(handle);
        if (!o) return false;
        out = {o, o->health, o->pos};
        return true;
    }
    bool FindVehicle(std::int32_t handle, VehicleView& out) override {
        const Object* o = At(handle);
        if (!o) return false;
        out = {1000.0f, o->pos};
        return true;
    }
    bool IsIdle(const void* ped) override { return static_cast<const Object*>(ped)->idle; }
    TurretCheck CheckTurret(const TurretSlot&) override { return TurretCheck::kApply; }
    void ApplyTurret(const TurretSlot&) override { ++turretsApplied; }
    PoolCounts CountPools() override { return {100, 140, 50, 110, 400, 500, 100, 200}; }

    long turretsApplied = 0;

private:
    const Object* At(std::int32_t handle) const {
        const std::int32_t i = handle >> 8;
        return i > 0 && i < static_cast<std::int32_t>(objects.size()) ? &objects[i] : nullptr;
    }
};

void __attribute__((noinline)) BareHostCall() { asm volatile(""); }

template <class Fn>
double NanosecondsPerCall(int calls, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) fn(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

}  // namespace

int main() {
    static SpawnerRecord record;
    ActorList actors;
    TurretPreview preview{};
    SpawnerState s{record, actors, preview};
    ArrayWorld world;

    Configure(s, 30);
    UpdatePlayer(s, 1, 5000, 5000, 0, 0);  // far away: no alerts fire, every rule is evaluated
    for (int i = 0; i < 200; ++i) {
        AddActorSlot(s, {static_cast<float>(i % 20) * 5.0f, static_cast<float>(i / 20) * 5.0f, 0, 0, 0, 0, 100, 0,
                         0, i % 3 == 0 ? 1 : 0, 0, 0, 1});
        RegisterPed(s, 1, i, (i + 1) << 8, 0);
    }
    for (int v = 0; v < 10; ++v) {
        const std::int32_t buf[7] = {0, 0, 0, 0, 470, 0, 28};
        AddVehSlot(s, buf);
        RegisterVeh(s, v, (300 + v) << 8, (400 + v) << 8, 1, 0, 0);
        for (int c = 0; c < 2; ++c) {
            const std::int32_t crew[10] = {v, c == 0 ? 0 : 4, 0, 0, 0, 1, 0, 0, 0, 28};
            AddCrewSlot(s, crew);
            RegisterCrew(s, v * 2 + c, (500 + v * 2 + c) << 8, 0);
        }
        const float turret[6] = {0, 0, 1, 0, 0, 0};
        SetTurretTransform(s, world, 1, (500 + v * 2 + 1) << 8, (300 + v) << 8, turret);
    }

    void (*volatile host)() = &BareHostCall;
    const int frames = 200000;
    for (int i = 0; i < 1000; ++i) RunMonitor(s, world, 1000 + i);  // warm up
    const double bare = NanosecondsPerCall(frames, [&](int) { host(); });
    const double monitored = NanosecondsPerCall(frames, [&](int i) {
        host();
        RunMonitor(s, world, 2000 + i);
    });
    std::printf("spawner monitor, %d frames\n", frames);
    std::printf("  registered actors:      %d (alive %d), vehicles %d, crew %d, turrets 10\n", s.spw.actorsRegistered,
                s.spw.actorsAlive, s.spw.vehCount, s.spw.crewCount);
    std::printf("  bare host call:         %8.1f ns/frame\n", bare);
    std::printf("  call + monitor:         %8.1f ns/frame\n", monitored);
    std::printf("  monitor cost:           %8.1f ns/frame (%.3f%% of a 16.7 ms frame)\n", monitored - bare,
                (monitored - bare) / 16.7e6 * 100.0);
    std::printf("  turret applications:    %ld\n", world.turretsApplied);
    return 0;
}
