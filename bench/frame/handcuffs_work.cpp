// Handcuffs: the skeleton update of every cuffed ped (all of them on screen) as the hook runs it:
// the table lookup through its index and the three lookups after it that start at the row found
// (the identity recheck, the pose, the placement), the arm pose written into a 32-node hierarchy's key frames through the row's cache
// and the placement through the row's cache; plus as many uncuffed peds, which only look
// themselves up.
#include <cstring>

#include "handcuffs/core/arm_pose.h"
#include "handcuffs/core/cuff_table.h"
#include "module_work.h"

namespace frame_bench {

namespace {

using namespace mod_handcuf::core;

const PedIdentity kAlive{7, 0x12, 4, false};

constexpr int kNodes = 32;
constexpr std::int32_t kBoneIds[kNodes] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24, 25, 26, 31,
                                           32, 33, 34, 35, 36, 41, 42, 43, 44, 51, 52, 53, 54, 201, 301, 302};

CuffedPed g_table[kMaxCuffedPeds];
int g_count = 0;
CuffIndex g_index;
CuffCache g_cache[kMaxCuffedPeds];
ArmPose g_pose;
NodeInfo g_nodes[kNodes];
KeyFrame g_frames[kNodes];
int g_peds = 0;

void* PedAt(int i) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000000 + i * 1988)); }

void Fill(int quarters) {
    ClearCuffed(g_table, g_count, &g_index);
    ArmBone bones[kArmBoneCount];
    for (int i = 0; i < kArmBoneCount; ++i) bones[i] = kArmBonesAsStored[i];
    NormalizeArmBones(bones);
    g_pose = PrepareArmPose(bones);
    for (CuffCache& cache : g_cache) cache = {};
    for (int i = 0; i < kNodes; ++i) g_nodes[i] = {kBoneIds[i], {0, 0, 0}};
    g_peds = Filled(kMaxCuffedPeds, quarters);
    for (int i = 0; i < g_peds; ++i) MarkCuffed(g_table, g_count, PedAt(2 * i), &kAlive, &g_index);
}

float Frame(std::uint32_t nowMs) {
    float sum = 0;
    for (int i = 0; i < 2 * g_peds; ++i) {
        void* ped = PedAt(i);
        const int stored = FindCuffed(g_table, g_count, ped, &g_index);
        if (stored < 0) continue;
        const int kept = FindCuffedNear(g_table, g_count, ped, stored, &g_index);
        if (!RecheckIdentity(g_table[kept], &kAlive)) continue;
        // The host's animation wrote bone 4's key frame this frame.
        g_frames[4].rotation = {0.1f, 0.05f * static_cast<float>(nowMs & 7), 0.0f, 0.99f};
        const int posed = FindCuffedNear(g_table, g_count, ped, kept, &g_index);
        const PlacementNodes nodes = ApplyArmPose(g_pose, kNodes, g_nodes, g_frames, g_cache[posed].pose);
        const int row = FindCuffedNear(g_table, g_count, ped, posed, &g_index);
        const float t = static_cast<float>(row) * 0.001f;
        const CuffPlacementInput in{{0.2f, 0.1f + t, 1.0f}, {0.3f, 0.0f, 1.2f}, {-0.2f, 0.1f, 1.0f},
                                    {-0.3f, 0.0f, 1.2f}, {0, 0, 1.3f},         {1, 0, 0},
                                    {0, 0, 1},           {0, 1, 0}};
        const CuffPose pose = CachedCuffPlacement(g_cache[row].placement, in);
        g_table[row].pose = pose;
        sum += pose.scale + static_cast<float>(nodes.chest);
    }
    return sum;
}

}  // namespace

const ModuleWork kHandcuffsWork{"handcuffs", "256 cuffed peds posed, 256 others looked up", &Fill, &Frame};

}  // namespace frame_bench
