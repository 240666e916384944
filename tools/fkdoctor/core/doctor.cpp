/*
 * Runs the folder checks, then checks each mission INI, and gathers the results in one Findings.
 * The folder checks share one GameFolder and their order matters: the executable check stores the
 * version facts that the plug-in check reads, and the plug-in check records what the sprint check
 * asks for. Picture names must be complete before they are copied into the mission context.
 */
#include "doctor.h"

#include "folder.h"
#include "game_checks.h"
#include "mission_check.h"

namespace fkdoctor {

namespace {

// A mission INI named relative to where the doctor runs, else relative to the game folder (where
// the game resolves it).
fs::path FindMission(const fs::path& gameFolder, const fs::path& named) {
    std::error_code error;
    if (fs::exists(named, error) || named.is_absolute()) return named;
    const fs::path inGame = FindPathNoCase(gameFolder, named.string());
    // When neither place has the file, the name comes back unchanged and reading it fails in
    // RunDoctor.
    return inGame.empty() ? named : inGame;
}

}  // namespace

Findings RunDoctor(const DoctorOptions& options) {
    Findings findings;
    GameFolder game;
    game.root = options.gameFolder;
    CheckExecutable(game, findings);
    CheckLoader(game, options.underWine, findings);
    CheckPlugins(game, findings);
    CheckPictures(game, findings);
    CheckSprint(game, findings);

    MissionContext context;
    context.pictureNames = game.pictureNames;
    context.picturesKnown = true;
    for (const fs::path& named : options.missions) {
        const fs::path path = FindMission(options.gameFolder, named);
        context.shownName = named.filename().string();
        std::string text;
        // Only the first 16 MiB are read; a longer file is cut, not refused.
        if (!ReadBytes(path, text, 16u << 20)) {
            findings.Error(named.string() + ": cannot be read (the plug-in then loads nothing from it)");
            continue;
        }
        CheckMission(text, context, findings);
    }
    return findings;
}

}  // namespace fkdoctor
