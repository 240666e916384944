/*
 * Swaps one-box collision models into the host's records for two models and later puts the saved
 * ones back. Ensure can be called repeatedly, since it writes only where a record does not use
 * ours yet. While attached, the host's records point into g_models, so Restore has to run before
 * that memory goes away.
 */
#include "seccam/host_view/collision.h"

#include <cstdint>

#include "common/host/collision.h"
#include "common/probes.h"

namespace mod_seccam {

namespace {

namespace col = host::collision;

// The model points at data and data at box, all inside this struct, so it must not be copied or
// moved once built.
struct CustomModel {
    col::ColModel model;
    col::ColData data;
    col::ColBox box;
};

// The flag is separate from the pointer because null can be a saved value too.
struct ModelPatch {
    host::Addr entry;
    CustomModel custom;
    void* savedColModel;
    bool saved;
};

constexpr std::uint8_t kSurface = 50;

ModelPatch g_models[2] = {{col::kSecurityCameraModelInfo, {}, nullptr, false},
                          {col::kTerminalDeskModelInfo, {}, nullptr, false}};
std::uint8_t g_colBuilt = 0;
std::uint8_t g_colPatched = 0;

void Build(CustomModel& c, host::RwV3d min, host::RwV3d max, host::RwV3d centre, float radius) {
    c.box = {min, max, kSurface, {0, 0, 0}};
    c.data = {};
    c.data.boxCount = 1;
    c.data.boxes = &c.box;
    c.model = {};
    c.model.boxMin = min;
    c.model.boxMax = max;
    c.model.sphereCentre = centre;
    c.model.sphereRadius = radius;
    c.model.byte28 = 0;
    c.model.byte29 = 4;
    c.model.data = &c.data;
}

void BuildOnce() {
    if (g_colBuilt) return;
    // Each sphere has to enclose its box: the camera's farthest corner lies 0.31 from the centre
    // against a radius of 0.38, the desk's 0.60 against 0.62.
    Build(g_models[0].custom, {-0.11f, -0.02f, -0.08f}, {0.11f, 0.46f, 0.23f}, {0.0f, 0.22f, 0.08f}, 0.38f);
    Build(g_models[1].custom, {-0.44f, -0.29f, 0.0f}, {0.44f, 0.29f, 0.56f}, {0.0f, 0.0f, 0.28f}, 0.62f);
    g_colBuilt = 1;
}

void* ModelInfo(const ModelPatch& p) {
    void* info = *col::ModelInfoEntry(p.entry);
    return fk::IsPlausiblePtr(info) ? info : nullptr;
}

}  // namespace

void EnsureCustomModelsCollision() {
    BuildOnce();
    int attached = 0;
    for (ModelPatch& p : g_models) {
        void* info = ModelInfo(p);
        if (!info) continue;
        void* ours = &p.custom.model;
        if (col::ColModelOf(info) != ours) {
            // Only the first replaced model is saved; attaching again later keeps it.
            if (!p.saved) {
                p.savedColModel = col::ColModelOf(info);
                p.saved = true;
            }
            col::SetColModel(info, &p.custom.model);
        }
        attached += col::ColModelOf(info) == ours ? 1 : 0;
    }
    if (attached == 2) g_colPatched = 1;
}

bool IsCollisionPatched() { return g_colPatched != 0; }
void ForgetCollisionPatched() { g_colPatched = 0; }

void RestoreModelsCollision() {
    for (ModelPatch& p : g_models) {
        void* info = ModelInfo(p);
        // A record that someone else has changed since is left as it is.
        if (info && p.saved && col::ColModelOf(info) == &p.custom.model) col::ColModelOf(info) = p.savedColModel;
        p.saved = false;
        p.savedColModel = nullptr;
    }
    g_colPatched = 0;
}

}  // namespace mod_seccam
