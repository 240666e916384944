// The checks of the game folder itself, each adding its findings.
#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "findings.h"
#include "game_version.h"

namespace fkdoctor {

struct GameFolder {
    std::filesystem::path root;
    bool found = false;  // a game executable was found
    GameVersion version = GameVersion::kUnsupported;
    bool pointerInputStarts = false;
    std::set<std::string> pluginsPresent;  // lower-case names of suite files found
    std::set<std::string> pictureNames;    // lower-case names the zone HUD can find
};

void CheckExecutable(GameFolder& game, Findings& findings);
void CheckLoader(const GameFolder& game, bool underWine, Findings& findings);
void CheckPlugins(GameFolder& game, Findings& findings);
void CheckPictures(GameFolder& game, Findings& findings);
void CheckSprint(const GameFolder& game, Findings& findings);

}  // namespace fkdoctor
