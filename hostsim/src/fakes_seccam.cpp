// Fakes for the security cameras: corona registration, collision attachment, frame refresh;
// camera objects with render frames and the model-information records.
#include <cmath>
#include <cstring>
#include <deque>
#include <map>

#include "common/host/collision.h"
#include "common/host/corona.h"
#include "common/host/entity.h"
#include "common/host/object.h"
#include "common/host/rwframe.h"
#include "common/host/worldclock.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/seccam.h"
#include "hostsim/world.h"

namespace hostsim {

namespace {

namespace fr = host::rwframe;
using host::RwV3d;

struct Frame {
    std::uint8_t bytes[0xA0];
};
struct RenderObject {
    std::uint8_t bytes[0x10];
};

// Frames and render objects are kept in deques because their raw addresses are stored in other
// blocks and serve as map keys, so they must not move when more are added.
struct SimCameras {
    std::deque<Frame> frames;
    std::deque<RenderObject> renderObjects;
    std::map<const void*, void*> heads;        // object -> head frame
    std::map<const void*, const void*> owner;  // frame -> object
    // Index 0 belongs to the security camera and index 1 to the terminal desk, in this array and
    // the next.
    std::uint8_t modelInfo[2][0x40];
    std::uint8_t originalCol[2][0x30];
};

SimCameras& Sim() {
    static SimCameras sim;
    return sim;
}

// Gives a reference into the raw block, so the same call serves for reading and for assignment.
RwV3d& V(void* base, std::uint32_t offset) { return host::Field<RwV3d>(base, offset); }

// Applies only the rotation; the caller adds the position where it is needed. For an object turned
// by a quarter, the right row is (0, 1, 0), so the local vector (1, 0, 0) becomes (0, 1, 0).
RwV3d Rotate(const float* m, RwV3d v) {
    // Object matrix rows: right (0), forward (4), up (8).
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// World matrix of a child frame: the object's matrix applied to the frame's local matrix.
void RefreshWorld(void* frame) {
    auto it = Sim().owner.find(frame);
    // A frame that NewFrame did not make has no owner and is left as it is.
    if (it == Sim().owner.end()) return;
    // Read again on each refresh, so a move of the object since the last one is taken into
    // account.
    const float* m = static_cast<const float*>(host::entity::Matrix(it->second));
    const RwV3d local = V(frame, fr::kLocalPosition);
    const RwV3d p = Rotate(m, local);
    V(frame, fr::kWorldRight) = Rotate(m, V(frame, fr::kLocalRight));
    V(frame, fr::kWorldUp) = Rotate(m, V(frame, fr::kLocalUp));
    V(frame, fr::kWorldAt) = Rotate(m, V(frame, fr::kLocalAt));
    // Only the position takes the object's translation; the axes are directions. For an unturned
    // object at (10, 20, 5), a local position of (0, 0.12, 0.05) becomes (10, 20.12, 5.05). Parent
    // frames play no part: local values are relative to the object itself.
    V(frame, fr::kWorldPosition) = {m[12] + p.x, m[13] + p.y, m[14] + p.z};
}

void* NewFrame(const void* object, RwV3d localPos) {
    Frame& f = Sim().frames.emplace_back();
    std::memset(f.bytes, 0, sizeof f.bytes);
    V(f.bytes, fr::kLocalRight) = {1, 0, 0};
    V(f.bytes, fr::kLocalUp) = {0, 1, 0};
    V(f.bytes, fr::kLocalAt) = {0, 0, 1};
    V(f.bytes, fr::kLocalPosition) = localPos;
    // Must come before the refresh, which looks the owner up and would otherwise return with the
    // world matrix still zero.
    Sim().owner[f.bytes] = object;
    RefreshWorld(f.bytes);
    return f.bytes;
}

void __cdecl FakeRegisterCorona(std::uint32_t id, void* a2, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                std::uint8_t alpha, const RwV3d* point, float radius, float a9, int a10, int a11,
                                int a12, int a13, int a14, float a15, int a16, float a17, int a18, float a19, int a20,
                                int a21) {
    const int zero = static_cast<int>(reinterpret_cast<std::uintptr_t>(a2));
    const Corona c{id, r, g, b, alpha, *point, radius, {a9, a15, a17, a19},
                   {zero, a10, a11, a12, a13, a14, a16, a18, a20, a21}};
    SecCamRec().coronas.push_back(c);
}

// Changes the stored pointer and logs it in call order, so a swap and its later restoration can
// both be seen.
void HOST_THISCALL FakeSetColModel(void* modelInfo, void* colModel, int) {
    host::collision::ColModelOf(modelInfo) = colModel;
    SecCamRec().colModelsSet.push_back(colModel);
}

// Refreshes only the frame passed in, not its children or siblings. After a change to the head's
// local matrix, the call has to name the head itself.
void* __cdecl FakeFrameUpdateObjects(void* frame) {
    ++SecCamRec().frameUpdates;
    RefreshWorld(frame);
    return frame;
}

// Frames from an earlier layout are gone after this, along with the lookups that point to them.
void LayOutSecCam() {
    SecCamRec() = SecCamRecord{};
    SimCameras& sim = Sim();
    sim.frames.clear();
    sim.renderObjects.clear();
    sim.heads.clear();
    sim.owner.clear();
    std::memset(sim.modelInfo, 0, sizeof sim.modelInfo);
    std::memset(sim.originalCol, 0, sizeof sim.originalCol);
    // Has to follow the memset, which would wipe the pointers again.
    for (int i = 0; i < 2; ++i) host::collision::ColModelOf(sim.modelInfo[i]) = sim.originalCol[i];
    WriteHost<void*>(host::collision::kSecurityCameraModelInfo, sim.modelInfo[0]);
    WriteHost<void*>(host::collision::kTerminalDeskModelInfo, sim.modelInfo[1]);
    PlaceJump(host::corona::kRegisterCorona, reinterpret_cast<const void*>(&FakeRegisterCorona));
    PlaceJump(host::collision::kSetColModel, reinterpret_cast<const void*>(&FakeSetColModel));
    PlaceJump(fr::kFrameUpdateObjects, reinterpret_cast<const void*>(&FakeFrameUpdateObjects));
}

LayoutRegistrar g_seccam(20, &LayOutSecCam);

}  // namespace

SecCamRecord& SecCamRec() {
    static SecCamRecord record;
    return record;
}

// Creates an object turned about the vertical axis by heading, in radians. At a quarter turn its
// right row is (0, 1, 0) and its forward row (-1, 0, 0). Returns null if the object cannot be
// spawned.
void* SpawnCameraObject(RwV3d position, float heading, bool withHead, int model) {
    void* object = SpawnObject(model, position);
    if (!object) return nullptr;
    auto* m = static_cast<float*>(host::entity::Matrix(object));
    const float c = std::cos(heading), s = std::sin(heading);
    // Must be set before the frames are made, because NewFrame derives their world matrices from
    // it. The position in elements 12 to 14 is not touched.
    m[0] = c, m[1] = s, m[2] = 0;
    m[4] = -s, m[5] = c, m[6] = 0;
    m[8] = 0, m[9] = 0, m[10] = 1;
    SetObjectHealth(object, 1000.0f);
    // Without a head, no frames are made and HeadFrameOf returns null for the object.
    if (!withHead) return object;
    RenderObject& ro = Sim().renderObjects.emplace_back();
    std::memset(ro.bytes, 0, sizeof ro.bytes);
    void* root = NewFrame(object, {0, 0, 0});
    void* mount = NewFrame(object, {0, 0.02f, 0.1f});  // local y too small for a head
    void* head = NewFrame(object, {0, 0.12f, 0.05f});
    // The root's first child is the mount, and the head is the mount's sibling. A search that
    // looks only at the first child therefore does not reach the head.
    host::Field<void*>(root, fr::kFirstChild) = mount;
    host::Field<void*>(mount, fr::kNextSibling) = head;
    host::Field<void*>(ro.bytes, fr::kRenderObjectFrame) = root;
    host::Field<void*>(object, host::entity::kRenderObject) = ro.bytes;
    Sim().heads[object] = head;
    return object;
}

// Only looks up what SpawnCameraObject stored; null for objects spawned without a head.
void* HeadFrameOf(const void* object) {
    auto it = Sim().heads.find(object);
    return it == Sim().heads.end() ? nullptr : it->second;
}

void SetObjectHealth(void* object, float health) { host::Field<float>(object, host::object::kHealth) = health; }

void SetCrouching(void* ped, bool crouching) {
    auto& flags = host::Field<std::uint8_t>(ped, host::pedstance::kStanceFlags);
    // Touches only the crouching bit, so other stance flags in the same byte survive.
    flags = crouching ? (flags | host::pedstance::kCrouchingBit) : (flags & ~host::pedstance::kCrouchingBit);
}

// Values are written as given, with no range check, so the caller keeps hours and minutes
// sensible.
void SetTimeOfDay(std::uint8_t hours, std::uint8_t minutes) {
    WriteHost(host::worldclock::kHours, hours);
    WriteHost(host::worldclock::kMinutes, minutes);
}

void* CameraModelInfo() { return Sim().modelInfo[0]; }
void* DeskModelInfo() { return Sim().modelInfo[1]; }
// Takes 0 for the camera and 1 for the desk; other values lie outside the array.
void* OriginalColModel(int which) { return Sim().originalCol[which]; }
// Equals the matching OriginalColModel after a layout and differs once another model has been set.
void* ColModelOf(void* modelInfo) { return host::collision::ColModelOf(modelInfo); }

}  // namespace hostsim
