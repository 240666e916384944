// Per-frame cost of the cameras' and lasers' host-free work with full tables, against a floor
// that only copies the same tables. Prints figures; never fails.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "bench/seccam/camera_scene.h"
#include "lasers/core/beam_geometry.h"
#include "lasers/core/beam_mesh.h"
#include "lasers/core/crossing.h"
#include "lasers/core/laser_table.h"
#include "seccam/core/overlay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 20000;

mod_seccam::core::CameraTable g_cams, g_camsCopy;
mod_wrp::core::LaserTable g_lasers, g_lasersCopy;
mod_wrp::core::BeamMesh g_mesh;
volatile float g_sink;

void Fill() {
    seccam_scene::FillCameras(g_cams, mod_seccam::core::kMaxCameras, &g_cams);
    for (int i = 0; i < mod_wrp::core::kMaxLasers; ++i) {
        g_lasers.Set(i + 1, &g_lasers, mod_wrp::core::DecodeLaserCodes(i % 8, 2003, i % 3 ? 30 : 0, 1000 * (i % 5) + 20), 0);
    }
}

// What the game-process hook does per camera besides host calls: motion, pose, light point.
float CameraFrame(std::uint32_t now) { return seccam_scene::MoveAndPoseCameras(g_cams) + static_cast<float>(now & 1); }

// What SecCamCheckPlayer does per camera besides the sight lines: head point, cone and score.
float DetectionCheck() { return seccam_scene::CheckCameras(g_cams); }

// What the render hook does per laser besides host calls: phase, direction, mesh, hit test.
float LaserFrame(std::int32_t now) {
    using namespace mod_wrp::core;
    float acc = 0;
    const Axes axes = AxesFromPlacement({0, 0, 1}, 0.3f);
    for (int i = 0; i < g_lasers.count; ++i) {
        Laser& l = g_lasers.lasers[i];
        AdvancePhase(l.phase, l.lastTime, now, l.speed);
        const host::RwV3d d = BeamDirection(axes, l.axis, l.motion, SweepAngle(l.motion, l.sweepDeg, l.phase));
        const int alpha = BlinkAlpha(l.blinkMs, static_cast<std::uint32_t>(now));
        const host::RwV3d end{d.x * l.length, d.y * l.length, 1 + d.z * l.length};
        if (alpha > 0 && BuildBeamMesh({0, 0, 1}, end, l.width, l.rgb.r, l.rgb.g, l.rgb.b, 255, g_mesh)) {
            acc += g_mesh.vertices[g_mesh.vertexCount - 1].position.x;
        }
        acc += SegmentTouchesPed({0, 0, 1}, end, l.width, {1, 5, 1}) ? 1.0f : 0.0f;
    }
    return acc;
}

template <class Fn>
double MicrosPerFrame(Fn fn) {
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) fn(f);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
}

}  // namespace

int main() {
    Fill();
    const double floor = MicrosPerFrame([](int) {
        std::memcpy(&g_camsCopy, &g_cams, sizeof g_cams);
        std::memcpy(&g_lasersCopy, &g_lasers, sizeof g_lasers);
        g_sink = g_camsCopy.slots[7].curYaw + static_cast<float>(g_lasersCopy.lasers[7].phase);
    });
    const double cams = MicrosPerFrame([](int f) { g_sink = CameraFrame(static_cast<std::uint32_t>(f * 33)); });
    const double detect = MicrosPerFrame([](int) { g_sink = DetectionCheck(); });
    const double lasers = MicrosPerFrame([](int f) { g_sink = LaserFrame(f * 33); });
    std::printf("seccam/lasers core, %d frames, 64 cameras, 64 lasers (microseconds per frame)\n", kFrames);
    std::printf("  floor: copy both tables          %8.3f\n", floor);
    std::printf("  camera motion and pose           %8.3f\n", cams);
    std::printf("  detection cone and score         %8.3f\n", detect);
    std::printf("  laser phase, mesh and hit test   %8.3f\n", lasers);
    std::printf("  table sizes: cameras %zu bytes, lasers %zu bytes, beam mesh %zu bytes\n", sizeof g_cams,
                sizeof g_lasers, sizeof g_mesh);
    return 0;
}
