// Spawner pieces of the simulated host: script handles of peds and vehicles, the two pools
// beside the entity pools, and the cover search for kill-ped tasks with its call sites.
#pragma once
#include <cstdint>

#include "hostsim/image.h"

namespace hostsim {

// The script handle of a ped or vehicle (given out once per entity); the lookup fakes answer it
// while the entity's pool slot is in use.
int ScriptHandleOf(void* entity);

constexpr int kPool3Slots = 500;
constexpr int kPool4Slots = 200;
// Marks the first `used` slots of pool 3 or 4 as in use, the rest free.
void SetPoolUsage(int pool, int used);

// Cover-search call sites the simulator places: kCoverSitesInRange inside [0x610000, 0x699000),
// then one just before and one at the end of the range (outside it).
constexpr int kCoverSitesInRange = 34;
Addr CoverSite(int index);
constexpr Addr kCoverSiteBeforeRange = 0x60FFF0;
constexpr Addr kCoverSiteAtRangeEnd = 0x699000;
// The fake cover search answers this and records its calls as "FindCover".
constexpr int kCoverFound = 7;

}  // namespace hostsim
