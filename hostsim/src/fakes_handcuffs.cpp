// Fakes of the RenderWare skinning and animation-hierarchy routines the skeleton update uses:
// first atomic of a clump, skin of a geometry, hierarchy of a clump, bone node index and the
// rebuild of node matrices from key frames.
#include <cstring>
#include <map>
#include <memory>

#include "common/host/skeleton.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/skeleton.h"

namespace hostsim {

namespace {

namespace sk = host::skeleton;

// Seven floats: a quaternion in x, y, z, w order, then a translation. Frames sit back to back
// after the interpolator header, so node 2 starts 56 bytes past node 0. This constant is the
// stride the fakes use, whatever size the header field reports.
constexpr std::size_t kKeyFrameSize = 28;

// One ped's skeleton: the clump (opaque to plug-ins), its atomic and geometry, the hierarchy and
// interpolator with the host's field offsets.
struct FakeSkeleton {
    // The fakes recognise a skeleton by the address of one of these arrays, so a FakeSkeleton must
    // stay where it is once its pointers have been handed out.
    alignas(16) std::uint8_t clump[0x40] = {};
    alignas(16) std::uint8_t atomic[0x60] = {};
    alignas(16) std::uint8_t geometry[0x40] = {};
    alignas(16) std::uint8_t skin[0x10] = {};
    alignas(16) std::uint8_t hierarchy[0x40] = {};
    // GiveSkeleton writes the data pointers of this and the next two vectors into the hierarchy
    // block, so resizing them afterwards would leave the hierarchy pointing at freed memory.
    std::vector<std::uint8_t> interpolator;
    std::vector<float> matrices;       // 16 floats per node
    std::vector<std::int32_t> nodeInfo;  // 4 ints per node, bone id first
    bool skinned = true;
};

// Keyed by the ped's address. The unique_ptr lets a finished skeleton enter the map without
// moving, which keeps the addresses stored inside it valid.
std::map<const void*, std::unique_ptr<FakeSkeleton>>& Skeletons() {
    static std::map<const void*, std::unique_ptr<FakeSkeleton>> skeletons;
    return skeletons;
}

// A linear search that compares the address of the clump array, not its bytes. An unknown clump
// gives null.
FakeSkeleton* ByClump(const void* clump) {
    for (auto& [ped, s] : Skeletons()) {
        if (s->clump == clump) return s.get();
    }
    return nullptr;
}

FakeSkeleton* ByPed(const void* ped) {
    auto it = Skeletons().find(ped);
    return it == Skeletons().end() ? nullptr : it->second.get();
}

// Compares the first of every four ints. If two nodes carry the same bone id, the lower index
// wins; an absent id gives -1.
int NodeIndex(const FakeSkeleton& s, int boneId) {
    for (std::size_t i = 0; i < s.nodeInfo.size() / 4; ++i) {
        if (s.nodeInfo[i * 4] == boneId) return static_cast<int>(i);
    }
    return -1;
}

void* __cdecl FakeFirstAtomic(void* clump) {
    CountCall("FirstAtomic");
    FakeSkeleton* s = ByClump(clump);
    return s ? s->atomic : nullptr;
}

// Null has two meanings here: the geometry belongs to no skeleton, or its ped was marked unskinned
// through SetSkinned.
void* __cdecl FakeSkinOfGeometry(void* geometry) {
    for (auto& [ped, s] : Skeletons()) {
        if (s->geometry == geometry) return s->skinned ? s->skin : nullptr;
    }
    return nullptr;
}

void* __cdecl FakeHierarchyOfClump(void* clump) {
    FakeSkeleton* s = ByClump(clump);
    return s ? s->hierarchy : nullptr;
}

int __cdecl FakeBoneNodeIndex(void* hierarchy, int boneId) {
    for (auto& [ped, s] : Skeletons()) {
        if (s->hierarchy == hierarchy) return NodeIndex(*s, boneId);
    }
    return -1;
}

// Needs a unit quaternion, otherwise the vector is distorted as well as turned. For a quarter turn
// about z, q = (0, 0, 0.7071, 0.7071), and v = (1, 0, 0), t becomes (0, 1.4142, 0) and the result
// is (0, 1, 0).
host::RwV3d Rotate(const Quaternion& q, host::RwV3d v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    const host::RwV3d u{q.x, q.y, q.z};
    const host::RwV3d t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
    return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y), v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
            v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
}

// Rebuilds the matrices from the key frames as they stand at the time of the call, so a change
// made through KeyFrameOf shows in NodeMatrixOf only after this has run. A node's matrix comes
// from its own frame alone; no parent matrix is multiplied in. An unknown hierarchy is counted and
// returned but changes nothing.
void* __cdecl FakeUpdateHierarchyMatrices(void* hierarchy) {
    CountCall("UpdateHierarchyMatrices");
    for (auto& [ped, s] : Skeletons()) {
        if (s->hierarchy != hierarchy) continue;
        const std::size_t nodes = s->nodeInfo.size() / 4;
        for (std::size_t i = 0; i < nodes; ++i) {
            float frame[7];
            // Copied out because the interpolator is a plain byte buffer; the copy needs neither
            // float alignment nor a cast.
            std::memcpy(frame, s->interpolator.data() + sk::kInterpKeyFrames + i * kKeyFrameSize, sizeof frame);
            const Quaternion q{frame[0], frame[1], frame[2], frame[3]};
            // Turning the three unit axes yields the rows of the rotation matrix directly.
            const host::RwV3d rows[3] = {Rotate(q, {1, 0, 0}), Rotate(q, {0, 1, 0}), Rotate(q, {0, 0, 1})};
            float* m = s->matrices.data() + i * 16;
            for (int r = 0; r < 3; ++r) {
                m[r * 4 + 0] = rows[r].x;
                m[r * 4 + 1] = rows[r].y;
                m[r * 4 + 2] = rows[r].z;
            }
            // The translation fills the fourth row. Elements 3, 7, 11 and 15 are not written here
            // and keep the zeros GiveSkeleton put there.
            m[12] = frame[4];
            m[13] = frame[5];
            m[14] = frame[6];
        }
    }
    return hierarchy;
}

void Jump(Addr entry, auto fn) { PlaceJump(entry, reinterpret_cast<const void*>(fn)); }

void LayOutSkeletons() {
    // Frees the skeletons of the previous layout, so a ped needs a new GiveSkeleton call
    // afterwards.
    Skeletons().clear();
    Jump(sk::kFirstAtomicOfClump, &FakeFirstAtomic);
    Jump(sk::kSkinOfGeometry, &FakeSkinOfGeometry);
    Jump(sk::kHierarchyOfClump, &FakeHierarchyOfClump);
    Jump(sk::kBoneNodeIndex, &FakeBoneNodeIndex);
    Jump(sk::kUpdateHierarchyMatrices, &FakeUpdateHierarchyMatrices);
}

LayoutRegistrar g_skeletons(30, &LayOutSkeletons);

// The explicit template argument fixes how many bytes are written. The copy works at unaligned
// offsets, but the caller must keep the offset within the block.
template <class T>
void Put(std::uint8_t* base, std::uint32_t offset, T value) {
    std::memcpy(base + offset, &value, sizeof value);
}

}  // namespace

// Builds a complete skeleton and hooks it to the ped by writing the clump pointer into the ped's
// memory. A second call for the same ped frees the first skeleton, and with it pointers obtained
// from KeyFrameOf or NodeMatrixOf. The matrices stay zero until the hierarchy update runs.
void GiveSkeleton(void* ped, const std::vector<SkeletonNode>& nodes) {
    auto s = std::make_unique<FakeSkeleton>();
    const auto count = static_cast<std::int32_t>(nodes.size());
    // The three buffers get their final size here, before their data pointers are stored in the
    // hierarchy below.
    s->matrices.assign(nodes.size() * 16, 0.0f);
    s->nodeInfo.assign(nodes.size() * 4, 0);
    s->interpolator.assign(sk::kInterpKeyFrames + nodes.size() * kKeyFrameSize, 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        s->nodeInfo[i * 4] = nodes[i].boneId;
        // The second int is the node's own index; the remaining two stay zero.
        s->nodeInfo[i * 4 + 1] = static_cast<std::int32_t>(i);
        const SkeletonNode& n = nodes[i];
        const float frame[7] = {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w,
                                n.translation.x, n.translation.y, n.translation.z};
        std::memcpy(s->interpolator.data() + sk::kInterpKeyFrames + i * kKeyFrameSize, frame, sizeof frame);
    }
    Put<std::int32_t>(s->interpolator.data(), sk::kInterpKeyFrameSize, sk::kPedKeyFrameSize);
    Put<std::int32_t>(s->interpolator.data(), sk::kInterpNodeCount, count);
    Put<std::int32_t>(s->interpolator.data(), sk::kInterpIsSubInterpolator, 0);
    Put<void*>(s->atomic, sk::kAtomicGeometry, s->geometry);
    Put<std::int32_t>(s->hierarchy, sk::kHierarchyNodeCount, count);
    Put<void*>(s->hierarchy, sk::kHierarchyMatrices, s->matrices.data());
    Put<void*>(s->hierarchy, sk::kHierarchyNodeInfo, s->nodeInfo.data());
    Put<void*>(s->hierarchy, sk::kHierarchyInterpolator, s->interpolator.data());
    Put<void*>(static_cast<std::uint8_t*>(ped), sk::kPedClump, s->clump);
    // Only the unique_ptr moves; the skeleton keeps its address, so the pointers written above
    // remain correct.
    Skeletons()[ped] = std::move(s);
}

// Points at the seven live floats of the bone's key frame, so writing through it feeds the next
// matrix update. Null if the ped has no skeleton or the bone is absent.
float* KeyFrameOf(void* ped, int boneId) {
    FakeSkeleton* s = ByPed(ped);
    const int i = s ? NodeIndex(*s, boneId) : -1;
    if (i < 0) return nullptr;
    return reinterpret_cast<float*>(s->interpolator.data() + sk::kInterpKeyFrames + i * kKeyFrameSize);
}

const float* NodeMatrixOf(void* ped, int boneId) {
    FakeSkeleton* s = ByPed(ped);
    const int i = s ? NodeIndex(*s, boneId) : -1;
    return i < 0 ? nullptr : s->matrices.data() + i * 16;
}

// Changes only the size the header reports. The frames themselves keep their 28-byte spacing.
void SetKeyFrameSize(void* ped, int size) {
    if (FakeSkeleton* s = ByPed(ped)) Put<std::int32_t>(s->interpolator.data(), sk::kInterpKeyFrameSize, size);
}

void SetSkinned(void* ped, bool skinned) {
    if (FakeSkeleton* s = ByPed(ped)) s->skinned = skinned;
}

}  // namespace hostsim
