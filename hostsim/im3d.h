// Immediate-mode 3D drawing and Direct3D render states of the simulated host, as recorded.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct Im3DDraw {
    std::vector<host::RwIm3DVertex> vertices;  // as transformed
    std::vector<std::uint16_t> indices;
    int primitive;
    std::map<std::uint32_t, std::uint32_t> states;  // render states in force when drawn
    bool textureBound;                              // a stage-0 texture was bound when drawn
};

struct Im3DRecord {
    std::map<std::uint32_t, std::uint32_t> renderStates;  // current values
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stateSets;
    std::vector<Im3DDraw> draws;
    int transforms = 0;
    int ends = 0;
    int textureUnbinds = 0;
    bool textureBound = true;
    bool failTransform = false;  // the transform fake reports failure
};

Im3DRecord& Im3DRec();

}  // namespace hostsim
