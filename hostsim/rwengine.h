// The simulated RenderWare engine instance (0xC97B24): render states and immediate-mode 2D
// primitives as recorded, screen projection, per-frame point lights and lamp coronas.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "common/host/rwengine.h"
#include "common/host/types.h"

namespace hostsim {

struct Im2DPrimitive {
    int type;
    std::vector<host::rwengine::Im2DVertex> vertices;
    std::map<int, std::uintptr_t> states;  // render states in force when drawn
};

// Every argument of the point-light routine, in order.
struct PointLight {
    int type;
    host::RwV3d position;
    host::RwV3d direction;
    float radius;
    float red, green, blue;
    int fogType;
    bool generateShadows;
    void* castingEntity;
};

// Every argument of the lamp-corona routine.
struct LampCorona {
    std::uint32_t id;
    std::uint8_t r, g, b, alpha;
    host::RwV3d position;
    float radius, nearClip;
    float fixedFloats[3];  // arguments 9, 15, 19
    int fixedInts[10];     // arguments 2, 10..14, 16, 18, 20, 21
};

// A call of the screen projection: the point and the two trailing flag arguments.
struct Projection {
    host::RwV3d world;
    bool flagA, flagB;
};

struct EngineRecord {
    std::map<int, std::uintptr_t> renderStates;  // current values
    std::vector<Im2DPrimitive> primitives;
    std::vector<PointLight> pointLights;
    std::vector<LampCorona> coronas;
    std::vector<Projection> projections;
    int stateSets = 0;
};

EngineRecord& Engine();
// Removes the engine instance pointer (as before the engine starts).
void ClearEngineInstance();
// Screen projection used by the projection fake: a pinhole camera from the host camera matrix
// with the given horizontal field of view.
void SetProjectionFov(float degrees);

}  // namespace hostsim
