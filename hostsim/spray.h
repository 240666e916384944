// Texture stage states, the vertex-alpha switch and the stage-0 texture bindings of the
// simulated host, as recorded (the render states and 3D draws are in hostsim/im3d.h).
#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct StageRecord {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> states;  // (stage, type) -> value
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> sets;
    bool vertexAlpha = false;
    std::vector<host::RwTexture*> bound;  // every non-null texture bound to stage 0, in order
    int staleBinds = 0;                   // bindings of a texture already destroyed
};

StageRecord& StageRec();

}  // namespace hostsim
