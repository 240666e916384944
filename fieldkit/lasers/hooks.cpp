/*
 * Draws the lasers from a hook on the host's bullet-trace render call. Each frame copies the table
 * in under the lock, traces and draws from that copy without the lock, then copies the results
 * back under it. A beam is either traced afresh or redrawn from its stored segment, and the hit
 * state left behind is what script hit queries read. Installing the hook chains it to the previous
 * target, which still runs first.
 */
#include "lasers/hooks.h"

#include "common/host/clock.h"
#include "common/host/pools.h"
#include "common/host/renderstate.h"
#include "common/host/sites.h"
#include "common/host/world.h"
#include "lasers/host_view.h"
#include "lasers/state.h"

namespace mod_wrp {

namespace {

namespace rs = host::renderstate;
using core::Laser;

constexpr int kAlternateTraceFrom = 9;  // with this many lasers steady beams re-trace every other frame
// A blinking beam at or below this alpha is still drawn but hits nothing.
constexpr int kHittableAlpha = 149;

struct StateValue {
    std::uint32_t state, value;
};

// Depth testing stays on so that nearer geometry hides the beam, while depth writes are off so
// that the overlapping ribbons do not cut each other out. Blending with a destination factor of
// one adds the glow to the picture.
constexpr StateValue kBeamStates[9] = {
    {rs::kZEnable, 1},           {rs::kZWriteEnable, 0},          {rs::kAlphaTestEnable, 0},
    {rs::kAlphaBlendEnable, 1},  {rs::kSrcBlend, rs::kBlendSrcAlpha}, {rs::kDestBlend, rs::kBlendOne},
    {rs::kCullMode, rs::kCullNone}, {rs::kFogEnable, 0},           {rs::kLighting, 0},
};

// The frame's working copy; a row number here also selects the kept mesh and axes of that row.
Laser g_frameLasers[core::kMaxLasers];

void ClearHit(Laser& l) {
    l.hitActive = 0;
    l.blocker = nullptr;
}

// Without an active hit there is no segment from the latest trace to rely on, so nothing is drawn.
void DrawStored(const Laser& l, int row) {
    if (l.hitActive) RenderStraightLaserBeam(row, l.segStart, l.segEnd, l.width, l.rgb, 255);
}

// Traces and draws the beam afresh; its hit state was cleared by the caller.
void ComputeAndDraw(Laser& l, int row, std::uint32_t now) {
    const int alpha = core::BlinkAlpha(l.blinkMs, now);
    // A negative alpha means the beam is dark now; returning here leaves the hit state cleared.
    if (alpha < 0) return;
    core::Axes axes{};
    if (!GetEmitterOriginAndAxes(row, l.object, &axes)) return;
    const host::RwV3d dir =
        core::BeamDirection(axes, l.axis, l.motion, core::SweepAngle(l.motion, l.sweepDeg, l.phase));
    const host::RwV3d start = axes.origin;
    host::RwV3d end{start.x + dir.x * l.length, start.y + dir.y * l.length, start.z + dir.z * l.length};
    if (!core::IsFinite(start) || !core::IsFinite(end)) return;

    void*& ignored = host::world::LineTestIgnoredEntity();
    void* const savedIgnored = ignored;
    // The trace starts at the emitter's own origin and would otherwise stop on the emitter itself.
    // The setting belongs to the host, so the old value is put back straight after the trace.
    ignored = l.object;
    host::CColPoint point{};
    void* hit = nullptr;
    const bool blocked =
        host::world::ProcessLineOfSight(start, end, point, &hit, true, true, true, true, false, false, false, false);
    ignored = savedIgnored;
    // With a non-finite hit point the beam keeps its full length.
    if (blocked && core::IsFinite(point.point)) end = point.point;

    if (alpha > kHittableAlpha) {
        l.hitActive = 1;
        l.blocker = blocked ? hit : nullptr;
    }
    l.segStart = start;
    l.segEnd = end;
    RenderStraightLaserBeam(row, start, end, l.width, l.rgb, static_cast<std::uint8_t>(alpha));
}

void RenderLaser(Laser& l, int index, int count, bool paused, std::uint32_t now) {
    // The object may have gone since the script set the laser, so its slot is checked before
    // anything is read from it.
    if (!host::pools::IsLiveObjectSlot(l.object)) {
        ClearHit(l);
        return;
    }
    // While paused the beam is neither traced nor swept, and its hit state stays as it was.
    if (paused) {
        DrawStored(l, index);
        return;
    }
    // Motion 3 counts as sweeping even with a sweep of 0 degrees.
    const bool sweeping = l.sweepDeg > 0.5f || l.motion == 3;
    const bool steady = !sweeping && l.blinkMs == 0;
    // Frame number and row together pick the half to redraw: with 9 lasers on frame 10, rows 1, 3,
    // 5 and 7 reuse their segments and the other five are traced; on frame 11 the roles swap.
    if (steady && count >= kAlternateTraceFrom && l.hitActive && ((g_renderFrameIdx + index) & 1) != 0) {
        DrawStored(l, index);
        return;
    }
    // Cleared before the trace, so that every early return in ComputeAndDraw leaves the beam
    // unable to hit.
    ClearHit(l);
    if (sweeping) core::AdvancePhase(l.phase, l.lastTime, static_cast<std::int32_t>(now), l.speed);
    ComputeAndDraw(l, index, now);
}

int CopyIn() {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return 0;
    const int n = g_lasers.count < core::kMaxLasers ? g_lasers.count : core::kMaxLasers;
    for (int i = 0; i < n; ++i) g_frameLasers[i] = g_lasers.lasers[i];
    return n;
}

void CopyOut(int n) {
    fk::frame::ModuleLock lock(g_module);
    if (!lock) return;
    for (int i = 0; i < n; ++i) {
        const Laser& from = g_frameLasers[i];
        Laser* to = g_lasers.FindFrom(i, from.id);  // copied in from row i
        // The laser was removed during the frame, so its results are dropped.
        if (!to) continue;
        // The look and the object are not copied back, so a script's change to them during the
        // frame survives.
        to->phase = from.phase;
        to->lastTime = from.lastTime;
        to->hitActive = from.hitActive;
        to->blocker = from.blocker;
        to->segStart = from.segStart;
        to->segEnd = from.segEnd;
    }
}

}  // namespace

void __cdecl Hook_RenderWrpLasers() {
    if (auto previous = reinterpret_cast<void(__cdecl*)()>(g_bulletTraceHook.prevTarget)) previous();
    if (!g_module.Started() || g_lasers.count <= 0) return;
    // While a game is starting the table is emptied and nothing is drawn.
    if (host::clock::IsStartingGame()) {
        fk::frame::ModuleLock lock(g_module);
        if (lock) g_lasers.Clear();
        return;
    }
    const int n = CopyIn();
    const bool paused = host::clock::IsPaused();
    const std::uint32_t now = host::clock::GameTimeMs();

    std::uint32_t saved[9];
    // All nine values are read before the first is changed, so the loop after drawing can restore
    // them.
    for (int i = 0; i < 9; ++i) saved[i] = rs::Get(kBeamStates[i].state);
    for (const StateValue& sv : kBeamStates) rs::Set(sv.state, sv.value);
    rs::UnbindStage0Texture();
    // Advanced once before the loop, so all rows of a frame see the same number.
    ++g_renderFrameIdx;

    for (int i = 0; i < n; ++i) RenderLaser(g_frameLasers[i], i, n, paused, now);

    for (int i = 0; i < 9; ++i) rs::Set(kBeamStates[i].state, saved[i]);
    CopyOut(n);
}

namespace {

namespace s = host::sites;

}  // namespace

void InstallHooks() {
    fk::HostAddr site = fk::FindCallStartingIn(s::kEffectsRangeStart, s::kBulletTraceScanEnd, s::kBulletTraceRender);
    // The fixed address is tried when the scan finds no call.
    if (site == 0 && fk::IsCallTo(s::kBulletTraceFallbackCall, 0)) site = s::kBulletTraceFallbackCall;
    const bool installed = site != 0 && g_bulletTraceHook.Chain(site, reinterpret_cast<void*>(&Hook_RenderWrpLasers));
    // When no site was found, the fallback address is the one reported.
    g_module.Installed(installed, site != 0 ? site : s::kBulletTraceFallbackCall);
}

void RemoveHooks() { g_bulletTraceHook.Unchain(reinterpret_cast<void*>(&Hook_RenderWrpLasers)); }

}  // namespace mod_wrp
