// Laser tripwires: per beam the phase, direction and blink, the ribbon mesh into the one shared
// buffer, the copy out to the render pass and back by row, and a hit test.
#include "lasers/core/beam_geometry.h"
#include "lasers/core/beam_mesh.h"
#include "lasers/core/crossing.h"
#include "lasers/core/laser_table.h"
#include "module_work.h"

namespace frame_bench {

namespace {

using namespace mod_wrp::core;

LaserTable g_lasers, g_frameLasers;
BeamMesh g_mesh;
int g_emitter;

void Fill(int quarters) {
    g_lasers.Clear();
    for (int i = 0; i < Filled(kMaxLasers, quarters); ++i) {
        // Two of three beams sweep; lengths 20 m (6 segments).
        g_lasers.Set(i + 1, &g_emitter, DecodeLaserCodes(i % 8, 2003, i % 3 ? 30 : 0, 1000 * (i % 5) + 20), 0);
    }
}

float Frame(std::uint32_t nowMs) {
    const int n = g_lasers.count;
    for (int i = 0; i < n; ++i) g_frameLasers.lasers[i] = g_lasers.lasers[i];
    float acc = 0;
    const Axes axes = AxesFromPlacement({0, 0, 1}, 0.3f);
    for (int i = 0; i < n; ++i) {
        Laser& l = g_frameLasers.lasers[i];
        AdvancePhase(l.phase, l.lastTime, static_cast<std::int32_t>(nowMs), l.speed);
        const host::RwV3d d = BeamDirection(axes, l.axis, l.motion, SweepAngle(l.motion, l.sweepDeg, l.phase));
        const int alpha = BlinkAlpha(l.blinkMs, nowMs);
        const host::RwV3d end{d.x * l.length, d.y * l.length, 1 + d.z * l.length};
        l.segStart = {0, 0, 1};
        l.segEnd = end;
        if (alpha > 0 && BuildBeamMesh({0, 0, 1}, end, l.width, l.rgb.r, l.rgb.g, l.rgb.b, 255, g_mesh)) {
            acc += g_mesh.vertices[g_mesh.vertexCount - 1].position.x;
        }
        acc += SegmentTouchesPed({0, 0, 1}, end, l.width, {1, 5, 1}) ? 1.0f : 0.0f;
    }
    for (int i = 0; i < n; ++i) {
        const Laser& from = g_frameLasers.lasers[i];
        if (Laser* to = g_lasers.FindFrom(i, from.id)) {
            to->phase = from.phase;
            to->lastTime = from.lastTime;
            to->segEnd = from.segEnd;
        }
    }
    return acc;
}

}  // namespace

const ModuleWork kLasersWork{"lasers", "64 beams (2/3 sweeping, 20 m)", &Fill, &Frame};

}  // namespace frame_bench
