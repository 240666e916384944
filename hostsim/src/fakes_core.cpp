// Fakes of the host routines most plug-ins share: the player, line tests, bones, entity refresh,
// text, filled rectangles, texture destroy; and the idle loop's call sites.
#include <cmath>
#include <cstring>

#include "common/host/draw2d.h"
#include "common/host/entity.h"
#include "common/host/renderware.h"
#include "common/host/sites.h"
#include "common/host/text.h"
#include "common/host/world.h"
#include "hostsim/frame.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/world.h"
#include "hostsim/world_state.h"

namespace hostsim {

namespace {

using host::CRGBA;
using host::RwV3d;

void* __cdecl FakeFindPlayerPed(int) {
    CountCall("FindPlayerPed");
    return Player();
}

// Segment against axis-aligned boxes (slab test); the nearest hit wins.
bool __cdecl FakeProcessLineOfSight(const RwV3d* from, const RwV3d* to, host::CColPoint* out,
                                    void** hitEntity, bool f0, bool f1, bool f2, bool f3, bool f4,
                                    bool f5, bool f6, bool f7) {
    CountCall("ProcessLineOfSight");
    const float o[3] = {from->x, from->y, from->z};
    const float d[3] = {to->x - from->x, to->y - from->y, to->z - from->z};
    void* ignored = host::world::LineTestIgnoredEntity();
    // Hits lie between 0 and 1 along the segment, so a start value of 2 loses to the first one
    // found.
    float best = 2.0f;
    int bestAxis = 0;
    float bestSign = 0;
    const Wall* bestWall = nullptr;
    for (const Wall& w : World().walls) {
        // The null check keeps walls without an entity in the test when no entity is being
        // ignored; otherwise null would match null and skip them.
        if (w.entity && w.entity == ignored) continue;
        const float lo[3] = {w.min.x, w.min.y, w.min.z};
        const float hi[3] = {w.max.x, w.max.y, w.max.z};
        // The part of the segment inside the box, at first the whole segment. Each axis can only
        // raise the entry and lower the exit, and the box is missed once the entry passes the
        // exit.
        float tEnter = 0, tExit = 1;
        int axis = -1;
        float sign = 0;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            // The segment runs parallel to this pair of faces, so dividing by d would be
            // meaningless; it misses if its start lies outside them and is otherwise not limited
            // by this axis.
            if (std::fabs(d[a]) < 1e-9f) {
                miss = o[a] < lo[a] || o[a] > hi[a];
                continue;
            }
            // Example: going from x = 0 to x = 10 against a box from 4 to 6 gives t1 = 0.4 and t2
            // = 0.6, so it enters at x = 4 with normal x = -1.
            float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
            float s = -1;
            // Travelling towards lower values meets the high face first, so the two are swapped
            // and the normal points the positive way.
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            // The entry face is that of the axis entered last. A segment that starts inside the
            // box never gets here, which leaves axis at -1 and sign at 0.
            if (t1 > tEnter) {
                tEnter = t1;
                axis = a;
                sign = s;
            }
            tExit = std::fmin(tExit, t2);
            miss = tEnter > tExit;
        }
        // The comparison is strict, so of two walls at the same distance the earlier one in the
        // list wins.
        if (!miss && tEnter < best) {
            best = tEnter;
            // For a start inside the box the reported point is the start itself and the normal is
            // all zero.
            bestAxis = axis < 0 ? 0 : axis;
            bestSign = sign;
            bestWall = &w;
        }
    }
    const bool hit = bestWall != nullptr;
    if (hit && out) {
        // Fields the fake does not set read as zero. On a miss the caller's structure is left
        // untouched.
        std::memset(out, 0, sizeof *out);
        out->point = {o[0] + d[0] * best, o[1] + d[1] * best, o[2] + d[2] * best};
        float n[3] = {0, 0, 0};
        n[bestAxis] = bestSign;
        out->normal = {n[0], n[1], n[2]};
    }
    // Null means either no hit or a wall that has no entity; the return value tells them apart.
    if (hitEntity) *hitEntity = hit ? bestWall->entity : nullptr;
    Rec().lineTests.push_back({*from, *to, {f0, f1, f2, f3, f4, f5, f6, f7}, hit});
    return hit;
}

void HOST_THISCALL FakeGetBonePosition(void* ped, RwV3d* out, int boneId, bool updateSkin) {
    CountCall("GetBonePosition");
    // Logged before the result is written, so the record shows what the caller had in *out on
    // entry; out must therefore be readable.
    Rec().boneQueries.push_back({ped, boneId, updateSkin, *out});
    // A bone listed as missing leaves *out as the caller set it.
    if (World().missingBones.count(boneId)) return;
    const RwV3d p = PositionOf(ped);
    // Offsets are added along the world axes, without the ped's heading: a ped at (10, 20, 3) with
    // offset (0, 0, 0.5) answers (10, 20, 3.5). A bone without an entry answers the ped's own
    // position.
    auto it = World().boneOffsets.find(boneId);
    const RwV3d off = it == World().boneOffsets.end() ? RwV3d{0, 0, 0} : it->second;
    *out = {p.x + off.x, p.y + off.y, p.z + off.z};
}

void HOST_THISCALL FakeUpdateRwMatrix(void*) { CountCall("UpdateRwMatrix"); }
void HOST_THISCALL FakeUpdateRwFrame(void*) { CountCall("UpdateRwFrame"); }

// The setters below all change this one state, which lasts from one print to the next;
// FakePrintString stores it with each string, so the setters have to run before the print they are
// meant for.
TextState& Text() { return Rec().text; }
void __cdecl FakeSetScale(float x, float y) { Text().scaleX = x; Text().scaleY = y; }
void __cdecl FakeSetColor(CRGBA c) { Text().color = c; }
void __cdecl FakeSetFontStyle(int s) { Text().font = s; }
void __cdecl FakeSetWrapX(float x) { Text().wrapX = x; }
void __cdecl FakeSetCentreSize(float s) { Text().centreSize = s; }
void __cdecl FakeSetDropColor(CRGBA c) { Text().dropColor = c; }
void __cdecl FakeSetDropShadow(int s) { Text().dropShadow = s; }
void __cdecl FakeSetOutline(int s) { Text().outline = s; }
// Just the low byte counts, here and in the two other masked setters: 0x101 stores 1 and 0x100
// stores 0.
void __cdecl FakeSetProportional(int on) { Text().proportional = on & 0xFF; }
void __cdecl FakeSetBackground(int on, int) { Text().background = on & 0xFF; }
void __cdecl FakeSetJustify(int on) { Text().justify = on & 0xFF; }
void __cdecl FakeSetAlignment(int a) { Text().alignment = a; }
void __cdecl FakePrintString(float x, float y, const char* text) {
    Rec().texts.push_back({x, y, text ? text : "", Text()});
}
void __cdecl FakeDrawQueuedText() { ++Rec().queuedTextDraws; }

void __cdecl FakeFillRect(const host::CRect* rect, const CRGBA* color) {
    Rec().rects.push_back({*rect, *color});
}

// Logs the pointer and frees nothing.
int __cdecl FakeTextureDestroy(host::RwTexture* texture) {
    Rec().destroyedTextures.push_back(texture);
    return 1;
}

void __cdecl FakeDrawScriptText(int) { CountCall("DrawScriptText"); }
void __cdecl FakeAudioService() { CountCall("AudioService"); }
void __cdecl FakeHudDraw() { CountCall("HudDraw"); }

// Runs the placed call sites instead of calling the fakes directly, so code that redirected a site
// takes part. With the sites as laid out, the counts arrive as GameProcess, WorldProcess,
// PostWorld, SecCamProcess.
void __cdecl FakeGameProcess() {
    CountCall("GameProcess");
    RunSite<void (*)()>(layout::kWorldProcessCallInGameProcess);
    RunSite<void (*)()>(layout::kSecCamCallInGameProcess);
}
void __cdecl FakeWorldProcess() {
    CountCall("WorldProcess");
    RunSite<void (*)()>(layout::kPostWorldCallInWorldProcess);
}
void __cdecl FakePostWorld() { CountCall("PostWorld"); }
void __cdecl FakeSecCamProcess() { CountCall("SecCamProcess"); }
void HOST_THISCALL FakeSkeletonUpdate(void*) { CountCall("SkeletonUpdate"); }
void __cdecl FakeBulletTraceRender() { CountCall("BulletTraceRender"); }
void __cdecl FakeSprayRender() { CountCall("SprayRender"); }

// The auto parameter takes a function pointer of whatever signature, so the table below needs no
// casts.
void Jump(Addr entry, auto fn) { PlaceJump(entry, reinterpret_cast<const void*>(fn)); }

void LayOutCore() {
    namespace t = host::text;
    namespace s = host::sites;
    Jump(host::world::kFindPlayerPed, &FakeFindPlayerPed);
    Jump(host::world::kProcessLineOfSight, &FakeProcessLineOfSight);
    Jump(host::world::kGetBonePosition, &FakeGetBonePosition);
    Jump(host::world::kUpdateRwMatrix, &FakeUpdateRwMatrix);
    Jump(host::world::kUpdateRwFrame, &FakeUpdateRwFrame);
    Jump(t::kSetScale, &FakeSetScale);
    Jump(t::kSetColor, &FakeSetColor);
    Jump(t::kSetFontStyle, &FakeSetFontStyle);
    Jump(t::kSetWrapX, &FakeSetWrapX);
    Jump(t::kSetCentreSize, &FakeSetCentreSize);
    Jump(t::kSetDropColor, &FakeSetDropColor);
    Jump(t::kSetDropShadow, &FakeSetDropShadow);
    Jump(t::kSetOutline, &FakeSetOutline);
    Jump(t::kSetProportional, &FakeSetProportional);
    Jump(t::kSetBackground, &FakeSetBackground);
    Jump(t::kSetJustify, &FakeSetJustify);
    Jump(t::kSetAlignment, &FakeSetAlignment);
    Jump(t::kPrintString, &FakePrintString);
    Jump(t::kDrawQueued, &FakeDrawQueuedText);
    Jump(host::draw2d::kFillRect, &FakeFillRect);
    Jump(host::rw::kTextureDestroy, &FakeTextureDestroy);

    // Idle loop and game process.
    PlaceCall(s::kGameProcessCall, s::kGameProcessBody);
    // The call site targets the host address, and the jump there leads to the fake. This keeps
    // both places usable: the site can be redirected, or the routine's entry can.
    Jump(s::kGameProcessBody, &FakeGameProcess);
    // FakeGameProcess runs this site and the next, so both must be placed before it is called.
    PlaceCall(layout::kWorldProcessCallInGameProcess, s::kWorldProcess);
    PlaceCall(layout::kSecCamCallInGameProcess, s::kSecCamProcessRoutine);
    Jump(s::kWorldProcess, &FakeWorldProcess);
    PlaceCall(layout::kPostWorldCallInWorldProcess, s::kPostWorldRoutine);
    Jump(s::kPostWorldRoutine, &FakePostWorld);
    Jump(s::kSecCamProcessRoutine, &FakeSecCamProcess);
    // These three sites call the fakes without a host routine address in between.
    PlaceHostCall(s::kAudioServiceCall, reinterpret_cast<const void*>(&FakeAudioService));
    PlaceHostCall(s::kHudDrawCall, reinterpret_cast<const void*>(&FakeHudDraw));
    PlaceHostCall(s::kDrawScriptText, reinterpret_cast<const void*>(&FakeDrawScriptText));

    // Ped pre-render calls the skeleton update, whose entry starts with whole instructions
    // (push ebp; mov ebp, esp; pop ebp; nop) before the jump to the fake body.
    PlaceCall(layout::kSkeletonCallInPedPreRender, s::kSkeletonUpdate);
    // The lengths are 1 + 2 + 1 + 1 = 5 bytes, exactly the size of a near jump, so a patch of that
    // size over the entry replaces whole instructions. The push and pop cancel out, and the fake
    // body sees the stack as the caller left it.
    const std::uint8_t prologue[] = {0x55, 0x8B, 0xEC, 0x5D, 0x90};
    WriteHostBytes(s::kSkeletonUpdate, prologue, sizeof prologue);
    Jump(s::kSkeletonUpdate + sizeof prologue, &FakeSkeletonUpdate);

    // Effects rendering.
    PlaceCall(layout::kBulletTraceRenderCall, layout::kBulletTraceRender);
    Jump(layout::kBulletTraceRender, &FakeBulletTraceRender);
    PlaceCall(layout::kSprayRenderCall, layout::kSprayRender);
    Jump(layout::kSprayRender, &FakeSprayRender);
}

// Constructing this global registers the layout function; nothing else in the file calls it.
LayoutRegistrar g_core(0, &LayOutCore);

}  // namespace

}  // namespace hostsim
