// RenderWare clumps, atomics, geometry and animation hierarchies (RpHAnim) of peds.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::skeleton {

constexpr std::uint32_t kPedClump = 0x18;  // entity +0x18: the ped's clump

// Animation hierarchy of a clump: node count at +4, 64-byte node matrices at +8.
constexpr Addr kHierarchyOfClump = 0x734A40;
constexpr std::uint32_t kHierarchyNodeCount = 0x04;
constexpr std::uint32_t kHierarchyMatrices = 0x08;
constexpr std::uint32_t kNodeMatrixSize = 64;
// Rows of a node matrix: right +0x00, up +0x10, at +0x20, position +0x30.
constexpr std::uint32_t kNodeRight = 0x00;
constexpr std::uint32_t kNodeUp = 0x10;
constexpr std::uint32_t kNodeAt = 0x20;
constexpr std::uint32_t kNodePosition = 0x30;

// Node index of a bone id in a hierarchy; negative when absent.
constexpr Addr kBoneNodeIndex = 0x7C51A0;

// First atomic (mesh) of a clump; geometry at atomic +0x18, render callback at +0x48.
constexpr Addr kFirstAtomicOfClump = 0x734820;
constexpr std::uint32_t kAtomicGeometry = 0x18;
constexpr std::uint32_t kAtomicRenderCallback = 0x48;

// Geometry: flags +0x08 (bit 0x40 modulate material colour), material pointers +0x20, count +0x24.
constexpr std::uint32_t kGeometryFlags = 0x08;
constexpr std::uint32_t kGeometryModulateMaterialColor = 0x40;
constexpr std::uint32_t kGeometryMaterials = 0x20;
constexpr std::uint32_t kGeometryMaterialCount = 0x24;
// Material colour (r, g, b, a) at +0x04.
constexpr std::uint32_t kMaterialColor = 0x04;

// Pause / resume every animation of a clump.
constexpr Addr kPauseClumpAnimations = 0x4D6B00;
constexpr Addr kResumeClumpAnimations = 0x4D6B30;

using AtomicRenderCallback = void*(__cdecl*)(void* atomic);
using HierarchyOfClumpFn = void*(__cdecl*)(void* clump);
using BoneNodeIndexFn = int(__cdecl*)(void* hierarchy, int boneId);
using FirstAtomicFn = void*(__cdecl*)(void* clump);
using ClumpRoutineFn = void(__cdecl*)(void* clump);

inline void* Clump(const void* ped) { return Field<void*>(ped, kPedClump); }
inline void* HierarchyOfClump(void* clump) { return Routine<HierarchyOfClumpFn>(kHierarchyOfClump)(clump); }
inline int BoneNodeIndex(void* hierarchy, int boneId) {
    return Routine<BoneNodeIndexFn>(kBoneNodeIndex)(hierarchy, boneId);
}
inline void* FirstAtomic(void* clump) { return Routine<FirstAtomicFn>(kFirstAtomicOfClump)(clump); }
inline void PauseClumpAnimations(void* clump) { Routine<ClumpRoutineFn>(kPauseClumpAnimations)(clump); }
inline void ResumeClumpAnimations(void* clump) { Routine<ClumpRoutineFn>(kResumeClumpAnimations)(clump); }

inline std::int32_t NodeCount(const void* hierarchy) { return Field<std::int32_t>(hierarchy, kHierarchyNodeCount); }
inline std::uint8_t* NodeMatrices(const void* hierarchy) { return Field<std::uint8_t*>(hierarchy, kHierarchyMatrices); }
inline void* AtomicGeometry(const void* atomic) { return Field<void*>(atomic, kAtomicGeometry); }
inline AtomicRenderCallback& RenderCallback(void* atomic) {
    return Field<AtomicRenderCallback>(atomic, kAtomicRenderCallback);
}

}  // namespace host::skeleton

// Skinning and key-frame layout the handcuff pose writes into.
namespace host::skeleton {

// Skin of a geometry; non-null for a skinned geometry.
constexpr Addr kSkinOfGeometry = 0x7C7550;
// Rebuilds a hierarchy's node matrices from its interpolated key frames.
constexpr Addr kUpdateHierarchyMatrices = 0x7C51D0;

constexpr std::uint32_t kHierarchyNodeInfo = 0x10;      // pointer: 16-byte records, bone id first
constexpr std::uint32_t kHierarchyInterpolator = 0x20;  // pointer
constexpr std::uint32_t kNodeInfoSize = 16;

// Interpolator fields: key-frame size (28 for ped skeletons), node count, sub-interpolator flag,
// and the interpolated key frames themselves, inline from +0x4C (28 bytes per node: rotation
// quaternion x, y, z, w, then translation).
constexpr std::uint32_t kInterpKeyFrameSize = 0x24;
constexpr std::uint32_t kInterpNodeCount = 0x2C;
constexpr std::uint32_t kInterpIsSubInterpolator = 0x30;
constexpr std::uint32_t kInterpKeyFrames = 0x4C;
constexpr std::int32_t kPedKeyFrameSize = 28;

using SkinOfGeometryFn = void*(__cdecl*)(void* geometry);
using UpdateHierarchyMatricesFn = void*(__cdecl*)(void* hierarchy);

inline void* SkinOfGeometry(void* geometry) { return Routine<SkinOfGeometryFn>(kSkinOfGeometry)(geometry); }
inline void UpdateHierarchyMatrices(void* hierarchy) {
    Routine<UpdateHierarchyMatricesFn>(kUpdateHierarchyMatrices)(hierarchy);
}
inline void* HierarchyNodeInfo(const void* hierarchy) { return Field<void*>(hierarchy, kHierarchyNodeInfo); }
inline void* HierarchyInterpolator(const void* hierarchy) { return Field<void*>(hierarchy, kHierarchyInterpolator); }

}  // namespace host::skeleton
