// A mission INI as fieldkit reads it: zone table, effect keys, zone HUD keys, fixed-camera and
// objective keys. Values are read and clamped by the plug-in's own readers, so what is reported as
// "the plug-in uses" is what it uses.
#pragma once
#include <set>
#include <string>
#include <string_view>

#include "findings.h"

namespace fkdoctor {

struct MissionContext {
    std::string shownName;              // the INI as named in the findings
    std::set<std::string> pictureNames;  // lower-case names in the zone picture folders
    bool picturesKnown = false;          // the folders were looked at
};

void CheckMission(std::string_view text, const MissionContext& context, Findings& findings);

}  // namespace fkdoctor
