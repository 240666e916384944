// Laser tripwires, as the render hook does them: the copy of the table for the render pass, per
// beam the decision to trace afresh or draw the stored segment (steady beams every other frame),
// the phase, the emitter's axes (kept while its matrix stays), direction and blink, the beam's
// kept mesh (rebuilt only when its inputs changed), the copy back by row; and a hit test per
// beam. The emitter's matrix stands in for the object pool, and the line of sight hits nothing.
#include "lasers/core/beam_geometry.h"
#include "lasers/core/beam_mesh.h"
#include "lasers/core/crossing.h"
#include "lasers/core/laser_table.h"
#include "module_work.h"

namespace frame_bench {

namespace {

using namespace mod_wrp::core;

constexpr int kAlternateTraceFrom = 9;
constexpr int kHittableAlpha = 149;

LaserTable g_lasers;
Laser g_frameLasers[kMaxLasers];
KeptBeam g_beams[kMaxLasers];
KeptAxes g_emitterAxes[kMaxLasers];
std::uint32_t g_renderFrameIdx;
int g_emitter;
// Right, forward, up and position rows of the emitter's matrix.
const float kEmitterMatrix[16] = {0.8f, 0.6f, 0, 0, -0.6f, 0.8f, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};

void Fill(int quarters) {
    g_lasers.Clear();
    for (KeptBeam& b : g_beams) b = KeptBeam{};
    for (KeptAxes& a : g_emitterAxes) a = KeptAxes{};
    for (int i = 0; i < Filled(kMaxLasers, quarters); ++i) {
        // Two of three beams sweep; lengths 20 m (6 segments).
        g_lasers.Set(i + 1, &g_emitter, DecodeLaserCodes(i % 8, 2003, i % 3 ? 30 : 0, 1000 * (i % 5) + 20), 0);
    }
}

float Draw(int row, host::RwV3d start, host::RwV3d end, const Laser& l, int alpha) {
    KeptBeam& beam = g_beams[row];
    if (!KeepBeamMesh(beam, {start, end, l.width, l.rgb.r, l.rgb.g, l.rgb.b, static_cast<std::uint8_t>(alpha)}))
        return 0;
    return beam.mesh.vertices[beam.mesh.vertexCount - 1].position.x;
}

float ComputeAndDraw(Laser& l, int row, std::uint32_t now) {
    const int alpha = BlinkAlpha(l.blinkMs, now);
    if (alpha < 0) return 0;
    Axes axes{};
    if (!KeepAxesFromMatrix(g_emitterAxes[row], kEmitterMatrix, &axes)) return 0;
    const host::RwV3d dir = BeamDirection(axes, l.axis, l.motion, SweepAngle(l.motion, l.sweepDeg, l.phase));
    const host::RwV3d start = axes.origin;
    const host::RwV3d end{start.x + dir.x * l.length, start.y + dir.y * l.length, start.z + dir.z * l.length};
    if (!IsFinite(start) || !IsFinite(end)) return 0;
    if (alpha > kHittableAlpha) {
        l.hitActive = 1;
        l.blocker = nullptr;
    }
    l.segStart = start;
    l.segEnd = end;
    return Draw(row, start, end, l, alpha);
}

float RenderLaser(Laser& l, int index, int count, std::uint32_t now) {
    const bool sweeping = l.sweepDeg > 0.5f || l.motion == 3;
    const bool steady = !sweeping && l.blinkMs == 0;
    if (steady && count >= kAlternateTraceFrom && l.hitActive && ((g_renderFrameIdx + index) & 1) != 0)
        return Draw(index, l.segStart, l.segEnd, l, 255);
    l.hitActive = 0;
    l.blocker = nullptr;
    if (sweeping) AdvancePhase(l.phase, l.lastTime, static_cast<std::int32_t>(now), l.speed);
    return ComputeAndDraw(l, index, now);
}

float Frame(std::uint32_t nowMs) {
    const int n = g_lasers.count < kMaxLasers ? g_lasers.count : kMaxLasers;
    for (int i = 0; i < n; ++i) g_frameLasers[i] = g_lasers.lasers[i];
    ++g_renderFrameIdx;
    float acc = 0;
    for (int i = 0; i < n; ++i) acc += RenderLaser(g_frameLasers[i], i, n, nowMs);
    for (int i = 0; i < n; ++i) {
        const Laser& from = g_frameLasers[i];
        if (Laser* to = g_lasers.FindFrom(i, from.id)) {
            to->phase = from.phase;
            to->lastTime = from.lastTime;
            to->hitActive = from.hitActive;
            to->blocker = from.blocker;
            to->segStart = from.segStart;
            to->segEnd = from.segEnd;
        }
    }
    // A script's hit test of every beam against one ped.
    for (int i = 0; i < n; ++i) {
        const Laser& l = g_lasers.lasers[i];
        acc += SegmentTouchesPed(l.segStart, l.segEnd, l.width, {1, 5, 1}) ? 1.0f : 0.0f;
    }
    return acc;
}

}  // namespace

const ModuleWork kLasersWork{"lasers", "64 beams (2/3 sweeping, 20 m)", &Fill, &Frame};

}  // namespace frame_bench
