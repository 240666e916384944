// Fakes of the engine instance's 2D drawing and render states, screen projection, point lights
// and lamp coronas.
#include <cmath>

#include "common/host/camera.h"
#include "common/host/corona.h"
#include "common/host/lighting.h"
#include "common/host/screen.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/rwengine.h"

namespace hostsim {

namespace {

// Holds the fake routines' addresses at the host's offsets. A caller reads the instance pointer,
// then the slot, then calls the fake.
std::uint8_t g_instance[0x40];
float g_projectionFov = 70.0f;

// The value is pointer-sized, so a state can carry a pointer as well as a flag.
int __cdecl FakeSetRenderState(int state, std::uintptr_t value) {
    Engine().renderStates[state] = value;
    ++Engine().stateSets;
    return 1;
}

int __cdecl FakeGetRenderState(int state, void* value) {
    *static_cast<std::uintptr_t*>(value) = Engine().renderStates[state];
    // The write above is pointer-sized even for a simple flag, so the caller must supply that much
    // room.
    return 1;
}

// Copies the vertices together with all render states at this moment, so later state changes do
// not affect the recorded primitive.
int __cdecl FakeIm2DRenderPrimitive(int type, host::rwengine::Im2DVertex* vertices, int count) {
    Engine().primitives.push_back({type, {vertices, vertices + count}, Engine().renderStates});
    return 1;
}

// A pinhole projection along the camera's axes, which are taken to be perpendicular unit vectors.
// With a width of 640 and a field of view of 90 degrees, scale is 320; a point 10 ahead and 5 to
// the right lands at x = 480, with w and h of 32.
bool __cdecl FakeProjectToScreen(const host::RwV3d* world, host::RwV3d* screen, float* w, float* h, bool flagA,
                                 bool flagB) {
    // Recorded before the depth test, so points that are turned down appear as well.
    Engine().projections.push_back({*world, flagA, flagB});
    const host::RwV3d c = host::camera::Position(), f = host::camera::Forward(), r = host::camera::Right(),
                      u = host::camera::Up();
    const float dx = world->x - c.x, dy = world->y - c.y, dz = world->z - c.z;
    const float depth = dx * f.x + dy * f.y + dz * f.z;
    // Rejects points behind or almost at the camera, which also keeps the divisions below away
    // from zero. The outputs are left unwritten.
    if (depth <= 0.01f) return false;
    const float width = static_cast<float>(host::screen::Width()), height = static_cast<float>(host::screen::Height());
    // Dividing by 360 instead of 180 halves the angle while turning degrees into radians. The
    // angle spans the width; the same scale serves the height, so pixels are square.
    const float scale = (width / 2) / std::tan(g_projectionFov * 3.14159265f / 360.0f);
    screen->x = width / 2 + (dx * r.x + dy * r.y + dz * r.z) / depth * scale;
    screen->y = height / 2 - (dx * u.x + dy * u.y + dz * u.z) / depth * scale;
    // Distance along the view direction in world units, not a normalised depth.
    screen->z = depth;
    *w = *h = scale / depth;
    return true;
}

void __cdecl FakeAddPointLight(int type, float x, float y, float z, float dx, float dy, float dz, float radius,
                               float red, float green, float blue, int fogType, bool generateShadows,
                               void* castingEntity) {
    Engine().pointLights.push_back(
        {type, {x, y, z}, {dx, dy, dz}, radius, red, green, blue, fogType, generateShadows, castingEntity});
}

void __cdecl FakeRegisterLampCorona(std::uint32_t id, void* a2, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                    std::uint8_t alpha, const host::RwV3d* point, float radius, float a9, int a10,
                                    int a11, int a12, int a13, int a14, float a15, int a16, float nearClip, int a18,
                                    float a19, int a20, int a21) {
    // Turned into an int so that it can head the list of the remaining integer arguments; the
    // floats go into a list of their own.
    const int zero = static_cast<int>(reinterpret_cast<std::uintptr_t>(a2));
    Engine().coronas.push_back({id, r, g, b, alpha, *point, radius, nearClip, {a9, a15, a19},
                                {zero, a10, a11, a12, a13, a14, a16, a18, a20, a21}});
}

void LayOutEngine() {
    Engine() = EngineRecord{};
    g_projectionFov = 70.0f;
    auto at = [](std::uint32_t offset) { return reinterpret_cast<void**>(g_instance + offset); };
    *reinterpret_cast<float*>(g_instance + host::rwengine::kNearScreenZ) = 0.5f;
    *at(host::rwengine::kSetRenderState) = reinterpret_cast<void*>(&FakeSetRenderState);
    *at(host::rwengine::kGetRenderState) = reinterpret_cast<void*>(&FakeGetRenderState);
    *at(host::rwengine::kIm2DRenderPrimitive) = reinterpret_cast<void*>(&FakeIm2DRenderPrimitive);
    // Written on each layout, which also undoes an earlier ClearEngineInstance.
    WriteHost<void*>(host::rwengine::kInstance, g_instance);
    PlaceJump(host::lighting::kProjectToScreen, reinterpret_cast<const void*>(&FakeProjectToScreen));
    PlaceJump(host::lighting::kAddPointLight, reinterpret_cast<const void*>(&FakeAddPointLight));
    PlaceJump(host::corona::kRegisterLampCorona, reinterpret_cast<const void*>(&FakeRegisterLampCorona));
}

LayoutRegistrar g_engine(10, &LayOutEngine);

}  // namespace

EngineRecord& Engine() {
    static EngineRecord record;
    return record;
}

// Clears only the pointer in the host image; the table behind it stays filled.
void ClearEngineInstance() { WriteHost<void*>(host::rwengine::kInstance, nullptr); }
// Applies from the next projection on and lasts until the layout restores 70 degrees.
void SetProjectionFov(float degrees) { g_projectionFov = degrees; }

}  // namespace hostsim
