/*
 * Checks what a game folder holds against what the plug-ins need and reports it as findings.
 * CheckExecutable comes first because CheckPlugins reads the version facts it leaves in
 * GameFolder; CheckPlugins in turn fills the set of present plug-ins that CheckSprint consults.
 * CheckPictures gathers lower-case picture names for the mission checks. Files are looked up
 * without regard to letter case and judged by their bytes; nothing is run or changed.
 */
#include "game_checks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <system_error>
#include <vector>

#include "folder.h"
#include "pe_image.h"
#include "picture_header.h"
#include "pictures/core/cpu_image.h"
#include "pictures/core/picture_catalog.h"
#include "tools/sprintcheck/core/line_report.h"

namespace fkdoctor {

namespace {

constexpr std::size_t kMaxProgramBytes = 64u << 20;
constexpr std::size_t kMaxPictureBytes = 64u << 20;
constexpr int kModloaderDepth = 8;
constexpr int kSprayCapacity = 128;  // spray pictures listed; files after that are ignored
constexpr int kPanelMaxSide = 512;   // the HUD editor loads its panel picture at most 512 x 512

// These names must stay in lower case, since CheckPlugins compares them with lowered file names.
// Their order is the order of the plug-in findings.
constexpr const char* kSuite[] = {"fieldkit.asi", "wideview.asi", "aspectfix.asi", "pointerinput.asi",
                                  "skyshade.asi", "patchscript.asi", "staleward.asi", "entrylocator.dll",
                                  "procreaper.asi", "tickfree.asi", "roadtint.asi"};

std::string Name(const fs::path& p) { return p.filename().string(); }

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// Looks for the extension both as plain bytes and as UTF-16 text. The explicit length 8 is needed
// because the literal contains zero bytes, at which a plain string constructor would stop. Lower
// leaves zero bytes alone, so both searches work on the same copy.
bool MentionsAsiFiles(const std::string& bytes) {
    const std::string lower = Lower(bytes);
    return lower.find(".asi") != std::string::npos || lower.find(std::string(".\0a\0s\0i\0", 8)) != std::string::npos;
}

}  // namespace

// The first candidate of a supported version settles the check and the rest are not looked at.
// gta_sa.exe is tried first, then the other .exe files by name, so a renamed executable is still
// found.
void CheckExecutable(GameFolder& game, Findings& findings) {
    const fs::path named = FindNoCase(game.root, "gta_sa.exe");
    std::vector<fs::path> candidates;
    if (!named.empty()) candidates.push_back(named);
    for (const fs::path& p : FilesIn(game.root))
        if (EndsWithNoCase(Name(p), ".exe") && p != named) candidates.push_back(p);
    VersionVerdict namedVerdict;
    for (const fs::path& exe : candidates) {
        std::string bytes;
        if (!ReadBytes(exe, bytes, kMaxProgramBytes)) continue;
        const VersionVerdict v = ClassifyExecutable(bytes);
        // Kept for the error at the end, which explains why gta_sa.exe itself was refused when no
        // other file qualified.
        if (exe == named) namedVerdict = v;
        if (v.version == GameVersion::kUnsupported) continue;
        game.found = true;
        game.version = v.version;
        game.pointerInputStarts = v.pointerInputStarts;
        const std::string text = "game executable " + Name(exe) + ": " + VersionName(v.version) +
                                 (v.reason.empty() ? "" : " (" + v.reason + ")");
        // Only 1.0 US without any remark is a plain ok. Another supported version, or a US one
        // with a reason attached, is a warning, but the later checks still use it.
        if (v.version == GameVersion::kUs && v.reason.empty()) findings.Ok(text);
        else findings.Warn(text);
        return;
    }
    if (!named.empty())
        findings.Error("game executable " + Name(named) + ": not supported: " + namedVerdict.reason);
    else
        findings.Error("no game executable: no gta_sa.exe, and no other .exe here holds the 1.0 version word");
}

// The first DLL that starts with "MZ" and mentions .asi files is taken as the loader, with
// dinput8.dll tried before the others. This is a search for text in the file, not a test of what
// the DLL does.
void CheckLoader(const GameFolder& game, bool underWine, Findings& findings) {
    std::vector<fs::path> dlls;
    const fs::path dinput8 = FindNoCase(game.root, "dinput8.dll");
    if (!dinput8.empty()) dlls.push_back(dinput8);
    // entrylocator.dll belongs to the suite itself, so it must not be mistaken for the loader.
    for (const fs::path& p : FilesIn(game.root))
        if (EndsWithNoCase(Name(p), ".dll") && p != dinput8 && Lower(Name(p)) != "entrylocator.dll") dlls.push_back(p);
    for (const fs::path& dll : dlls) {
        std::string bytes;
        if (!ReadBytes(dll, bytes, kMaxProgramBytes) || bytes.compare(0, 2, "MZ") != 0 || !MentionsAsiFiles(bytes)) {
            // Only dinput8.dll earns a warning here. Other DLLs beside the game are mostly not
            // loaders, and naming each would bury the real findings.
            if (dll == dinput8)
                findings.Warn(Name(dll) + " does not load .asi files (no mention of them): not an ASI loader");
            continue;
        }
        std::string text = "ASI loader: " + Name(dll);
        if (underWine) {
            // The override takes the name without its extension: dinput8.dll gives "dinput8=n,b",
            // which means the native DLL first and the built-in one after it.
            const std::string stem = Lower(dll.stem().string());
            text += " (under Wine the game loads it only with the DLL override WINEDLLOVERRIDES=\"" + stem +
                    "=n,b\", or " + stem + " set to native in winecfg)";
        }
        findings.Ok(text);
        return;
    }
    findings.Error("no ASI loader beside the game executable (dinput8.dll or another DLL that loads .asi files): no "
                   "plug-in is loaded");
}

// Collects each copy of each suite file from the game folder and from modloader, then judges every
// copy by its header and each name by how many copies there are and which game version was found.
void CheckPlugins(GameFolder& game, Findings& findings) {
    // Lower-case suite name to all places where it was found; more than one place is reported as
    // an error below.
    std::map<std::string, std::vector<fs::path>> found;
    auto note = [&](const fs::path& p) {
        const std::string lower = Lower(Name(p));
        for (const char* s : kSuite)
            if (lower == s) found[lower].push_back(p);
    };
    for (const fs::path& p : FilesIn(game.root)) note(p);
    const fs::path modloader = FindNoCase(game.root, "modloader");
    std::error_code error;
    std::vector<fs::path> inModloader;
    if (!modloader.empty()) {
        for (fs::recursive_directory_iterator it(modloader, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error)) {
            // Direct entries of modloader have depth 0. An entry at depth 8 is still looked at,
            // but a folder there is not entered, which bounds the walk.
            if (it.depth() >= kModloaderDepth) it.disable_recursion_pending();
            if (it->is_regular_file(error)) inModloader.push_back(it->path());
        }
    }
    // The walk gives entries in no defined order; sorting makes the list of places the same on
    // each run.
    std::sort(inModloader.begin(), inModloader.end());
    for (const fs::path& p : inModloader) note(p);

    for (const char* name : kSuite) {
        const auto it = found.find(name);
        if (it == found.end()) continue;
        // Noted even if the copies turn out to be unloadable, so CheckSprint asks only whether the
        // file is there.
        game.pluginsPresent.insert(name);
        std::string places;
        for (const fs::path& p : it->second) {
            const std::string where = Shown(game.root, p);
            places += (places.empty() ? "" : ", ") + where;
            std::string bytes, why;
            // A fresh image for each copy, so no header field carries over from the copy before.
            PeImage image;
            ReadBytes(p, bytes, kMaxProgramBytes);
            const std::string version = FileVersionText(bytes);
            const std::string versionNote = version.empty() ? "" : " (VERSION " + version + ")";
            if (!ParsePe(bytes, image, why)) {
                findings.Warn(where + ": not a Windows DLL (" + why + "), the loader cannot load it");
            } else if (image.machine != kMachineI386 || !(image.characteristics & kCharacteristicDll)) {
                // The machine is shown as four hex digits; a 64-bit x64 build, for example, reads
                // 0x8664.
                char machine[16];
                std::snprintf(machine, sizeof machine, "0x%04X", static_cast<unsigned>(image.machine));
                findings.Warn(where + ": built for another version of the game (machine " + machine +
                              (image.characteristics & kCharacteristicDll ? "" : ", not a DLL") +
                              "), the 32-bit 1.0 game cannot load it" + versionNote);
            } else {
                findings.Ok(std::string(name) + ": " + where + versionNote);
            }
        }
        // Each copy has had its own line by now; this adds one error naming all the places
        // together.
        if (it->second.size() > 1)
            findings.Error(std::string(name) + " is present " + std::to_string(it->second.size()) + " times (" + places +
                           "): the game loads every copy and they patch the same places; keep one");
        // pointerinput.asi is judged by the words in the executable rather than by the version, so
        // it is left out of the European warning and has its own test below.
        const bool pointerInput = std::string(name) == "pointerinput.asi";
        if (game.found && game.version == GameVersion::kEuropean && !pointerInput)
            findings.Warn(std::string(name) + ": made for 1.0 US, the game here is 1.0 European");
        if (game.found && pointerInput && !game.pointerInputStarts)
            findings.Warn(std::string(name) + ": does not start on this executable (0x82457C and 0x8245BC do not "
                                              "hold 38079)");
    }
    // Each of the two may be fine alone, so the conflict can only be seen after all names are
    // collected.
    if (found.count("wideview.asi") && found.count("aspectfix.asi"))
        findings.Error("wideview.asi and aspectfix.asi are both present: they change the same places of the game; "
                       "keep one");
    if (found.empty()) findings.Warn("no plug-in of the suite in the game folder or under modloader");
}

namespace {

// The capacity text is the number as printed and is not derived from the capacity, so the two have
// to be changed together.
struct PictureFolderRule {
    const char* relative;
    std::vector<const char*> extensions;  // searched in this order
    int capacity;                          // entries listed
    const char* capacityText;
};

// Checks each picture of one folder; returns the listed names (lower case), or nothing when the
// folder is missing.
std::vector<std::string> CheckPictureFolder(const GameFolder& game, const PictureFolderRule& rule, Findings& findings) {
    std::vector<std::string> listed;
    const fs::path folder = FindPathNoCase(game.root, rule.relative);
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return listed;
    int total = 0, broken = 0;
    // The order of the extensions decides who is listed: all .png files come before the first
    // .jpg. With 128 or more .png files and a capacity of 96, no .jpg would be listed.
    for (const char* ext : rule.extensions) {
        for (const fs::path& p : FilesIn(folder)) {
            if (!EndsWithNoCase(Name(p), ext)) continue;
            ++total;
            // Files beyond the capacity are still counted and their headers checked; they only
            // stay out of the returned names. A broken picture keeps its place in the list too.
            if (static_cast<int>(listed.size()) < rule.capacity) listed.push_back(Lower(Name(p)));
            std::string bytes;
            ReadBytes(p, bytes, kMaxPictureBytes);
            const PictureHeader h = ReadPictureHeader(bytes);
            if (!h.readable) {
                ++broken;
                findings.Error(Shown(game.root, p) + ": not a readable " + (*h.format ? h.format : "PNG or JPEG") +
                               " (" + h.problem + "), the plug-in shows nothing for it");
            } else if (h.width < fk::pictures::kMinSourceSide || h.height < fk::pictures::kMinSourceSide ||
                       h.width > fk::pictures::kMaxSourceSide || h.height > fk::pictures::kMaxSourceSide) {
                ++broken;
                findings.Error(Shown(game.root, p) + ": " + Size(h.width, h.height) +
                               ", outside 2 to 4096 per side: the plug-in does not load it");
            }
        }
    }
    if (total > rule.capacity)
        findings.Warn(Shown(game.root, folder) + ": " + std::to_string(total) + " pictures, only " + rule.capacityText +
                      " are listed (the rest is not)");
    // Written even when pictures are broken, as the closing count for the folder; the errors above
    // carry the details.
    findings.Ok(Shown(game.root, folder) + ": " + std::to_string(total) + " picture(s), " + std::to_string(broken) +
                " unusable");
    return listed;
}

// Tries the modloader place first. A missing or unusable picture there moves on to the second
// place, while a usable one ends the search, so the second is then not looked at.
void CheckPanelPicture(const GameFolder& game, Findings& findings) {
    for (const char* relative : {"modloader\\KIRO(Stable)\\Main\\Picture\\zonetexture.png",
                                 "KIRO(Stable)\\Main\\Picture\\zonetexture.png"}) {
        const fs::path p = FindPathNoCase(game.root, relative);
        if (p.empty()) continue;
        std::string bytes;
        ReadBytes(p, bytes, kMaxPictureBytes);
        const PictureHeader h = ReadPictureHeader(bytes);
        const std::string where = Shown(game.root, p);
        if (!h.readable) {
            findings.Error(where + ": HUD editor panel picture is not a readable PNG (" + h.problem + ")");
        } else if (h.width < fk::pictures::kMinSourceSide || h.height < fk::pictures::kMinSourceSide ||
                   h.width > fk::pictures::kMaxSourceSide || h.height > fk::pictures::kMaxSourceSide) {
            findings.Error(where + ": HUD editor panel picture " + Size(h.width, h.height) +
                           " is outside 2 to 4096 per side: the editor does not load it");
        } else if (h.width > kPanelMaxSide || h.height > kPanelMaxSide) {
            // One long side is enough: 1024 x 512 also lands here. The size after scaling comes
            // from StoredSide, applied to each side by itself.
            findings.Warn(where + ": HUD editor panel picture " + Size(h.width, h.height) +
                          " is larger than 512 x 512: the editor loads it scaled down to " +
                          Size(fk::pictures::StoredSide(h.width, kPanelMaxSide),
                               fk::pictures::StoredSide(h.height, kPanelMaxSide)));
            return;
        } else {
            findings.Ok(where + ": HUD editor panel picture " + Size(h.width, h.height));
            return;
        }
    }
}

}  // namespace

void CheckPictures(GameFolder& game, Findings& findings) {
    const PictureFolderRule zonePictures{"modloader\\KIRO(Stable)\\Main\\ZonesImg", {".png", ".jpg", ".jpeg"},
                                         fk::pictures::kCatalogCapacity, "96"};
    const PictureFolderRule barPictures{"modloader\\KIRO(Stable)\\Main\\ZonesImg\\Bars", {".png", ".jpg", ".jpeg"},
                                        fk::pictures::kCatalogCapacity, "96"};
    // Zone and bar pictures go into one set, so a mission's picture name is known if either folder
    // lists it.
    for (const PictureFolderRule* rule : {&zonePictures, &barPictures})
        for (const std::string& name : CheckPictureFolder(game, *rule, findings)) game.pictureNames.insert(name);

    // Spray pictures: the second folder counts only when the first gives no file.
    const PictureFolderRule sprays{"modloader\\KIRO(Stable)\\Main\\Custom Sprays", {".png"}, kSprayCapacity, "128"};
    const PictureFolderRule spraysBeside{"Custom Sprays", {".png"}, kSprayCapacity, "128"};
    // An empty result means that the folder is missing or holds no .png file. Broken .png files
    // count as listed and so keep the second folder out.
    if (CheckPictureFolder(game, sprays, findings).empty()) CheckPictureFolder(game, spraysBeside, findings);
    // The check above counts only .png files and passes over the others in silence, so both
    // folders are searched again for JPEG names.
    for (const PictureFolderRule* rule : {&sprays, &spraysBeside}) {
        const fs::path folder = FindPathNoCase(game.root, rule->relative);
        if (folder.empty()) continue;
        for (const fs::path& p : FilesIn(folder))
            if (EndsWithNoCase(Name(p), ".jpg") || EndsWithNoCase(Name(p), ".jpeg"))
                findings.Warn(Shown(game.root, p) + ": spray pictures are read only as .png files, this one is not listed");
    }
    CheckPanelPicture(game, findings);
}

// Reads pluginsPresent, so it gives wrong answers if it runs before CheckPlugins.
void CheckSprint(const GameFolder& game, Findings& findings) {
    const fs::path sprint = FindNoCase(game.root, "sprint.txt");
    const bool loader = game.pluginsPresent.count("patchscript.asi") != 0;
    std::error_code error;
    if (sprint.empty()) {
        // Without the script and without its loader there is nothing to say, so the check ends
        // silently.
        if (loader) findings.Ok("no sprint.txt: patchscript.asi writes nothing");
        return;
    }
    const std::string name = Name(sprint);
    if (fs::is_directory(sprint, error)) {
        findings.Warn(name + " is a folder, not a file: patchscript.asi reads nothing");
        return;
    }
    // The lines are checked all the same, so mistakes in them show up before the loader is
    // installed.
    if (!loader) findings.Warn(name + " is read only by patchscript.asi, which is not installed");
    std::string text;
    // Passing npos as the limit reads the whole file.
    if (!ReadBytes(sprint, text, std::string::npos)) {
        findings.Warn(name + " cannot be read: patchscript.asi reads nothing");
        return;
    }
    int writing = 0, skipped = 0;
    for (const sprintcheck::LineReport& r : sprintcheck::CheckScript(text)) {
        const std::string head = name + " line " + std::to_string(r.number) + ": ";
        // Adds 1 for a line that writes. Lines with any status other than writing or skipped
        // appear in neither total.
        writing += r.status == sprintcheck::LineStatus::kWrites;
        if (r.status == sprintcheck::LineStatus::kSkipped) {
            ++skipped;
            findings.Warn(head + "skipped: " + r.reason);
        }
        // A warning is independent of the status, so a line that writes can have one, and a
        // skipped line can produce two findings.
        if (!r.warning.empty()) findings.Warn(head + r.warning);
    }
    findings.Ok(name + ": " + std::to_string(writing) + " line(s) write, " + std::to_string(skipped) + " skipped");
}

}  // namespace fkdoctor
