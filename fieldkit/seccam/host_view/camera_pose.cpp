/*
 * Turns a slot's yaw and pitch into a rotation on the host object and reads points of the head
 * back. When the model has a head frame, that frame alone is turned, relative to the rest heading;
 * otherwise the whole object matrix takes the absolute yaw. The rest heading must therefore be
 * taken before the first pose, while the object still stands as placed.
 */
#include "seccam/host_view/camera_pose.h"

#include "common/host/entity.h"
#include "common/host/rwframe.h"
#include "common/host/world.h"
#include "common/probes.h"
#include "seccam/core/angles.h"
#include "seccam/core/pose.h"
#include "seccam/host_view.h"
#include "seccam/state.h"

namespace mod_seccam {

namespace {

namespace fr = host::rwframe;

// Bounds the sibling walk, so a looped chain still ends.
constexpr int kMaxFramesLooked = 16;
constexpr float kHeadMinLocalY = 0.05f;

void* PlausibleAt(const void* base, std::uint32_t offset) {
    void* p = host::Field<void*>(base, offset);
    return fk::IsPlausiblePtr(p) ? p : nullptr;
}

void* RootFrame(const void* object) {
    const void* renderObject = PlausibleAt(object, host::entity::kRenderObject);
    return renderObject ? PlausibleAt(renderObject, fr::kRenderObjectFrame) : nullptr;
}

bool IsDrooped(const core::SecCamSlot& s) { return s.broken != 0 || s.action == core::kDestroyed; }

}  // namespace

void TakeRestHeading(core::SecCamSlot& s) {
    if (const float* m = MatrixOf(s.object)) {
        // Both yaws start equal, so the head's turn starts at 0. Without a matrix nothing changes,
        // yawReady included.
        s.baseYaw = s.curYaw = HeadingOf(m);
        s.yawReady = 1;
    }
}

void* FindCamHeadFrame(const void* object) {
    const void* root = RootFrame(object);
    if (!root) return nullptr;
    void* frame = PlausibleAt(root, fr::kFirstChild);
    for (int i = 0; frame && i < kMaxFramesLooked; ++i) {
        // Adding 4 bytes skips the x float and reaches the local y.
        if (host::Field<float>(frame, fr::kLocalPosition + 4) > kHeadMinLocalY) return frame;
        frame = PlausibleAt(frame, fr::kNextSibling);
    }
    return nullptr;
}

void ApplyCameraMatrix(const core::SecCamSlot& s) {
    void* object = s.object;
    core::CameraTrig& trig = g_cams.TrigOf(s);
    const core::PitchCs pitch = core::PosePitch(s.curPitchDeg, IsDrooped(s), trig.pitch);
    if (void* head = FindCamHeadFrame(object)) {
        // The head frame is relative to its parent, so only the difference from rest goes in. With
        // a rest of 3.0 and a current yaw of -3.0 the raw difference is -6.0, though the real turn
        // is just 0.28; hence the wrap.
        const core::HeadBasis b = core::HeadBasisFor(trig.turn.Of(core::WrapPi(s.curYaw - s.baseYaw)), pitch);
        host::Field<host::RwV3d>(head, fr::kLocalRight) = b.right;
        host::Field<host::RwV3d>(head, fr::kLocalUp) = b.up;
        host::Field<host::RwV3d>(head, fr::kLocalAt) = b.at;
        // The new axes must be in place before these calls, which make the host take up the
        // changed frame.
        host::Routine<host::world::EntityRefreshFn>(host::world::kUpdateRwFrame)(object);
        fr::FrameUpdateObjects(head);
        return;
    }
    float* m = MatrixOf(object);
    if (!m) return;
    const core::HeadBasis b = core::HeadBasisFor(trig.heading.Of(s.curYaw), pitch);
    host::Field<host::RwV3d>(m, host::entity::kMatrixRight) = b.right;
    // The frame's right, up and at axes correspond to the entity matrix's right, forward and up,
    // so the names shift by one here.
    host::Field<host::RwV3d>(m, host::entity::kMatrixForward) = b.up;
    host::Field<host::RwV3d>(m, host::entity::kMatrixUp) = b.at;
    host::world::RefreshEntity(object);
}

host::RwV3d GetCamHeadWorldPoint(const core::SecCamSlot& s, float a, float b, float c) {
    if (const void* head = FindCamHeadFrame(s.object)) {
        const core::HeadBasis world{host::Field<host::RwV3d>(head, fr::kWorldRight),
                                    host::Field<host::RwV3d>(head, fr::kWorldUp),
                                    host::Field<host::RwV3d>(head, fr::kWorldAt)};
        return core::FramePoint(host::Field<host::RwV3d>(head, fr::kWorldPosition), world, a, b, c);
    }
    const host::RwV3d p = s.object ? PositionOf(s.object) : host::RwV3d{0, 0, 0};
    core::CameraTrig& trig = g_cams.TrigOf(s);
    // This path uses only b and c; the sideways offset a has no effect on it.
    return core::FallbackHeadPoint(p, trig.rest.Of(s.baseYaw), trig.heading.Of(s.curYaw),
                                   trig.pitch.Of(core::PitchRadians(s.curPitchDeg)), b, c);
}

}  // namespace mod_seccam
