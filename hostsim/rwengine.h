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

struct PointLight {
    host::RwV3d position;
    float radius;
    float red, green, blue;
};

struct LampCorona {
    std::uint32_t id;
    std::uint8_t r, g, b, alpha;
    host::RwV3d position;
    float radius, nearClip;
};

struct EngineRecord {
    std::map<int, std::uintptr_t> renderStates;  // current values
    std::vector<Im2DPrimitive> primitives;
    std::vector<PointLight> pointLights;
    std::vector<LampCorona> coronas;
    int stateSets = 0;
};

EngineRecord& Engine();
// Removes the engine instance pointer (as before the engine starts).
void ClearEngineInstance();
// Screen projection used by the projection fake: a pinhole camera from the host camera matrix
// with the given horizontal field of view.
void SetProjectionFov(float degrees);

}  // namespace hostsim
