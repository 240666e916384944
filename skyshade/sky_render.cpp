// The sky drawn in place of the host's: a grain-shaded front band, then an untextured ceiling and
// floor, all through the host's immediate-mode 3D buffer and its four-corner set-up.
#include <cmath>

#include "common/host/rwengine.h"
#include "common/host/screen.h"
#include "common/host/sky.h"
#include "common/host/widescreen.h"
#include "common/probes.h"
#include "core/sky_plan.h"
#include "core/sky_strip.h"
#include "exports.h"

namespace {

namespace s = host::sky;
using skyshade::Rgb;
using skyshade::Vec3;

// Hands out pointers to the host's own counters and arrays, so strip and texture-coordinate edits
// land directly in the buffer that DrawBuffer submits.
skyshade::SkyBuffer HostBuffer() {
    return {&host::At<std::int32_t>(s::kBufferVertexCount), &host::At<std::int32_t>(s::kBufferIndexCount),
            &host::At<std::uint16_t>(s::kBufferIndices), &host::At<skyshade::SkyVertex>(s::kBufferVertices)};
}

void SetState(host::rwengine::SetRenderStateFn set, int state, std::uintptr_t value) {
    if (set) set(state, value);
}

// Looks the setter up in the engine object and checks each pointer before following it. On null,
// SetState does nothing, so the sky is still drawn, under whatever render states are current.
host::rwengine::SetRenderStateFn RenderStateSetter() {
    void* engine = host::rwengine::Instance();
    if (!fk::IsPlausiblePtr(engine) || !fk::IsValidReadPtr(static_cast<std::uint8_t*>(engine) + host::rwengine::kSetRenderState, 4)) {
        return nullptr;
    }
    auto fn = host::Field<host::rwengine::SetRenderStateFn>(engine, host::rwengine::kSetRenderState);
    return fk::IsPlausiblePtr(reinterpret_cast<const void*>(fn)) ? fn : nullptr;
}

// The channels are 16-bit values at offsets 0, 2 and 4. The cast keeps the low byte, so 200 stays
// 200 but 256 would become 0.
Rgb TimeOfDayColour(host::Addr at) {
    return {static_cast<std::uint8_t>(host::Read<std::uint16_t>(at)),
            static_cast<std::uint8_t>(host::Read<std::uint16_t>(at + 2)),
            static_cast<std::uint8_t>(host::Read<std::uint16_t>(at + 4))};
}

// Camera position and horizontal forward direction (normalised by the host's routine).
void CameraView(Vec3& position, host::RwV3d& direction) {
    const auto* matrix = host::Read<const std::uint8_t*>(s::kCameraMatrixPointer);
    if (matrix && fk::IsPlausiblePtr(matrix) && fk::IsValidReadPtr(matrix, s::kMatrixPosition + 12)) {
        position = host::Field<Vec3>(matrix, s::kMatrixPosition);
        const auto forward = host::Field<host::RwV3d>(matrix, s::kMatrixForward);
        // Dropping z before normalising keeps the direction level however far the camera is
        // pitched: (0.6, 0, 0.8) becomes (0.6, 0, 0) and then (1, 0, 0).
        direction = {forward.x, forward.y, 0};
    } else {
        // Fallback when no camera matrix is readable. Heading 0 gives (0, 1, 0), and a quarter
        // turn of pi/2 gives (-1, 0, 0).
        position = host::Read<Vec3>(s::kCameraPosition);
        const float heading = host::Read<float>(s::kCameraHeading);
        direction = {-std::sin(heading), std::cos(heading), 0};
    }
    host::Routine<s::NormaliseFn>(s::kNormalise)(&direction);
}

void FourCorners(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgb top, Rgb bottom) {
    host::Routine<s::SetUpFourCornersFn>(s::kSetUpFourCorners)(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y,
                                                               d.z, top.r, top.g, top.b, bottom.r, bottom.g, bottom.b);
}

void DrawBuffer() { host::Routine<s::DrawBufferFn>(s::kDrawBuffer)(); }

}  // namespace

extern "C" {

// Null except around the shaded draw in skyshade_RenderSkyPolys; skyshade_SelectShaders reads them
// on each pass through the submit hook.
void* _rwD3D9CustomVertexShader = nullptr;
void* _rwD3D9CustomPixelShader = nullptr;
void* _rwD3D9VSCustomWorldMatrix = nullptr;
float* _rxD3D9PixelShaderConstants = nullptr;

// Supplies only the two new corners of a band, so a four-corner set-up must already have started
// the strip.
void __cdecl skyshade_SetUpNthSkyPoly(host::CVector q1, host::CVector q2, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b) {
    skyshade::ExtendStrip(HostBuffer(), {q1.x, q1.y, q1.z}, {q2.x, q2.y, q2.z}, {r, g, b});
}

void __cdecl skyshade_FixUpOneSkyPoly(float u0, float v0, float u1, float v1, float u2, float v2, float u3,
                                      float v3) {
    const float uv[8] = {u0, v0, u1, v1, u2, v2, u3, v3};
    skyshade::FixUpLast(HostBuffer(), uv, 4);
}

void __cdecl skyshade_FixUpNthSkyPoly(float u0, float v0, float u1, float v1) {
    const float uv[4] = {u0, v0, u1, v1};
    skyshade::FixUpLast(HostBuffer(), uv, 2);
}

void __cdecl skyshade_RenderSkyPolys() {
    namespace rs = s::rs;
    const auto set = RenderStateSetter();
    // With depth test and depth writes off, the sky is painted over what is there and leaves no
    // depth behind that could hide geometry drawn later.
    SetState(set, rs::kZTest, 0);
    SetState(set, rs::kZWrite, 0);
    SetState(set, rs::kSrcBlend, rs::kBlendSrcAlpha);
    SetState(set, rs::kDestBlend, rs::kBlendInvSrcAlpha);
    SetState(set, rs::kVertexAlpha, 0);
    SetState(set, rs::kFog, 0);
    SetState(set, rs::kCull, rs::kCullNone);
    // Empties the shared buffer, dropping leftovers; the strip helpers work from these counts, so
    // this must precede the first corner.
    host::At<std::int32_t>(s::kBufferVertexCount) = 0;
    host::At<std::int32_t>(s::kBufferIndexCount) = 0;

    skyshade::SkyInputs in{};
    host::RwV3d direction{};
    CameraView(in.position, direction);
    in.direction = {direction.x, direction.y, direction.z};
    in.fieldOfView = host::Read<float>(host::widescreen::kCurrentFov);
    in.top = TimeOfDayColour(s::kSkyTopRgb);
    in.bottom = TimeOfDayColour(s::kSkyBottomRgb);
    const auto below = host::Read<host::CRGBA>(s::kBelowHorizonRgba);
    in.belowHorizon = {below.r, below.g, below.b};
    // Read as an integer so that the bit pattern reaches PlanSky unchanged.
    in.floorFactorBits = host::Read<std::uint32_t>(s::kFloorFactorBytes);
    in.screenWidth = host::screen::Width();
    in.screenHeight = host::screen::Height();
    in.aspectRatio = host::Read<float>(host::widescreen::kAspectRatio);
    const skyshade::SkyPlan p = skyshade::PlanSky(in);

    // Nearest filtering keeps the grain texels distinct instead of blending neighbours into a
    // smoother pattern.
    SetState(set, rs::kTextureRaster, reinterpret_cast<std::uintptr_t>(skyshade_GrainRaster8));
    SetState(set, rs::kTextureFilter, rs::kFilterNearest);

    // The front band is one strip in three parts: top edge to horizon, horizon to low edge, low
    // edge to bottom edge. Its v coordinate runs 0, 0.5, 0.6 and 0.8 times p.v, so p.v = 10 gives
    // 0, 5, 6 and 8. Each fix-up must directly follow its own set-up, because it addresses the
    // vertices added last.
    FourCorners(p.frontTopLeft, p.frontTopRight, p.horizonLeft, p.horizonRight, p.top, p.bottom);
    skyshade_FixUpOneSkyPoly(0, 0, p.u, 0, 0, 0.5f * p.v, p.u, 0.5f * p.v);
    skyshade_SetUpNthSkyPoly({p.lowLeft.x, p.lowLeft.y, p.lowLeft.z}, {p.lowRight.x, p.lowRight.y, p.lowRight.z},
                             p.bottom.r, p.bottom.g, p.bottom.b);
    skyshade_FixUpNthSkyPoly(0, 0.6f * p.v, p.u, 0.6f * p.v);
    skyshade_SetUpNthSkyPoly({p.bottomLeft.x, p.bottomLeft.y, p.bottomLeft.z},
                             {p.bottomRight.x, p.bottomRight.y, p.bottomRight.z}, p.floor.r, p.floor.g, p.floor.b);
    skyshade_FixUpNthSkyPoly(0, 0.8f * p.v, p.u, 0.8f * p.v);

    // The handles are set only around this draw. Left in place, they would make the submit hook
    // apply the sky shaders to other unlit geometry too; once they are null, the next submit sees
    // the difference and switches the device back.
    _rwD3D9VSCustomWorldMatrix = nullptr;
    _rwD3D9CustomVertexShader = skyshade_VSSkyShade;
    _rwD3D9CustomPixelShader = skyshade_PSSkyShade;
    DrawBuffer();
    _rwD3D9CustomVertexShader = nullptr;
    _rwD3D9CustomPixelShader = nullptr;

    SetState(set, rs::kTextureRaster, 0);
    SetState(set, rs::kTextureFilter, rs::kFilterLinear);
    // The ceiling and floor start from the front band's top and bottom edges and use the same
    // colours there, so they join it without a step. Each has one flat colour.
    FourCorners(p.frontTopLeft, p.frontTopRight, p.backTopLeft, p.backTopRight, p.top, p.top);
    FourCorners(p.bottomLeft, p.bottomRight, p.backBottomLeft, p.backBottomRight, p.floor, p.floor);
    DrawBuffer();
}

host::CVector __cdecl skyshade_NegateVector(const host::CVector& v) { return {-v.x, -v.y, -v.z}; }

}  // extern "C"
