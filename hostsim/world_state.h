// Simulator-internal world state shared by the fakes.
#pragma once
#include <map>
#include <set>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct Wall {
    host::RwV3d min, max;
    void* entity;
};

struct WorldState {
    std::vector<Wall> walls;
    std::map<int, host::RwV3d> boneOffsets;
    std::set<int> missingBones;
};

WorldState& World();
void ResetWorld();
std::vector<void*> LivePeds();

}  // namespace hostsim
