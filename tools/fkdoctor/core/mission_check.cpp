/*
 * Checks a mission INI by comparing what its text says with what the plug-in's own readers make of
 * it. CheckMission parses the text into a MissionChecker, whose Run checks the zone section first
 * and then the camera and objective sections. For effects, HUD and zones it runs the real reader
 * over a SectionReader and warns where the stored result differs from the written value, so most
 * limits need no copy here. A last pass over the keys reports repeats and unknown names. Results
 * go to the shared Findings in that order.
 */
#include "mission_check.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "folder.h"
#include "ini_file.h"
#include "nearest_key.h"
#include "zones/core/effect_settings.h"
#include "zones/core/zone_table_ini.h"
#include "zones/hud/core/hud_config_model.h"
#include "zones/hud/core/hud_ini_io.h"
#include "zones/hud/core/hud_ini_keys.h"

namespace fkdoctor {

namespace {

using mod_zones::EffectSettings;
using mod_zones::HudKey;
using mod_zones::HudKeyKind;
using mod_zones::ZoneHudCfg;

constexpr char kZones[] = "ZONES";
constexpr char kFixCam[] = "FIXCAM";
constexpr int kMaxObjective = 250;   // the goal lookup reads OBJ_0 .. OBJ_250
constexpr int kMaxFixCamPreset = 4;  // "PRESET": negative -> 0, above 4 -> 4

// Which stored setting each effect key of the plug-in's reader fills.
struct EffectField {
    const char* key;
    int EffectSettings::*field;
};
// A key the effect reader asks for but that has no row here is still accepted as known by
// CheckKeys, yet its value is not compared. Add a row with each new effect key.
const EffectField kEffectFields[] = {
    {"DANGER_FAIL", &EffectSettings::dangerFail}, {"DANGER_DMG", &EffectSettings::dangerDmg},
    {"DANGER_VDMG", &EffectSettings::dangerVehRate}, {"SAFE_HP", &EffectSettings::safeHp},
    {"SAFE_AMMO", &EffectSettings::safeAmmo}, {"SAFE_EXIT_FAIL", &EffectSettings::safeExitFail},
    {"HEAL_HP", &EffectSettings::healHp}, {"HEAL_AMMO", &EffectSettings::healAmmo},
    {"HEAL_RSTAR", &EffectSettings::healRemStar}, {"HEAL_VREP", &EffectSettings::healVehRep},
    {"DANGER_FX", &EffectSettings::dangerFx}, {"SAFE_FX", &EffectSettings::safeFx},
    {"HEALER_FX", &EffectSettings::healerFx},
};

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Separates a written 0 from text that ProfileInt also turns into 0: -5 and 12abc pass, while a
// lone sign, .5 and abc do not.
bool StartsWithNumber(std::string_view v) {
    std::size_t i = v.empty() || (v[0] != '+' && v[0] != '-') ? 0 : 1;
    return i < v.size() && v[i] >= '0' && v[i] <= '9';
}

// "Z<digits>": the zone key's index, else -1.
int ZoneKeyIndex(std::string_view key) {
    // The length limit allows at most five digits, so the index stays below 100000 and cannot
    // overflow an int.
    if (key.size() < 2 || key.size() > 6 || (key[0] != 'Z' && key[0] != 'z')) return -1;
    int index = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

// "OBJ_<digits>": the objective index, else -1.
int ObjectiveIndex(std::string_view section) {
    // At least one digit must follow the prefix, and at most six may, which keeps the sum below
    // within an int.
    if (section.size() < 5 || Lower(section.substr(0, 4)) != "obj_" || section.size() > 10) return -1;
    int index = 0;
    for (char c : section.substr(4)) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

class MissionChecker {
public:
    MissionChecker(std::string_view text, const MissionContext& context, Findings& findings)
        : ini_(text), context_(context), findings_(findings) {}

    void Run() {
        // The zone checks run only when this section exists; CheckZoneTable relies on that and
        // uses the result of Find without a null test.
        const IniSectionText* zones = ini_.Find(kZones);
        if (!zones) {
            std::string text = context_.shownName + ": no [ZONES] section: no zones load, and the effect settings "
                                                    "and the zone HUD keep their defaults";
            for (const IniSectionText& s : ini_.Sections()) {
                const std::string near = NearestKey(s.name, {kZones});
                if (!near.empty()) {
                    text += " (line " + std::to_string(s.line) + ": [" + s.name + "] - did you mean [ZONES]?)";
                    // One hint is enough, so the search ends at the first section whose name is
                    // close to ZONES.
                    break;
                }
            }
            findings_.Warn(text);
        } else {
            CheckEffects();
            CheckHud();
            CheckZoneTable();
            CheckKeys(*zones, ZoneKnownKeys(), true);
        }
        for (const IniSectionText& s : ini_.Sections()) {
            // Comparing addresses tells whether this entry is the first of its name. Later ones
            // are skipped, because lookups never reach them and CheckKeys must not be given one.
            if (Lower(s.name) == "fixcam" && &s == ini_.Find(kFixCam)) {
                CheckFixCam();
                CheckKeys(s, {"PRESET", "VEH_CAM"}, false);
            }
            const int objective = ObjectiveIndex(s.name);
            if (objective < 0 || &s != ini_.Find(s.name)) continue;
            // An objective section above the limit is reported but still has its keys checked.
            if (objective > kMaxObjective)
                findings_.Warn(Where(s.name) + ": never read: objective sections go up to OBJ_250");
            CheckKeys(s, {"ZONES_ON", "FIXCAM_ON"}, false);
        }
    }

private:
    std::string Where(std::string_view section) const { return context_.shownName + " [" + std::string(section) + "]"; }
    std::string Where(std::string_view section, const IniKey& k) const {
        return Where(section) + " " + k.name + "=" + k.value;
    }

    // An integer key the plug-in reads and stores as `stored`.
    void CompareInt(std::string_view section, const IniKey& k, int stored) {
        if (!StartsWithNumber(k.value))
            findings_.Warn(Where(section, k) + ": not a number, read as 0; the plug-in uses " + std::to_string(stored));
        else if (ProfileInt(k.value) != stored)
            findings_.Warn(Where(section, k) + ": out of range, the plug-in uses " + std::to_string(stored));
    }

    void CheckEffects() {
        SectionReader reader(ini_, kZones);
        const EffectSettings settings = mod_zones::ReadEffectSettings(reader);
        for (const EffectField& f : kEffectFields) {
            const IniKey* k = ini_.Find(kZones, f.key);
            // An empty value is skipped since ReadInt gives the reader's fallback for it, so there
            // is no written number to compare.
            if (k && !k->value.empty()) CompareInt(kZones, *k, settings.*f.field);
        }
    }

    void CheckHud() {
        SectionReader reader(ini_, kZones);
        ZoneHudCfg hud[mod_zones::kZoneTypeCount], ammo[mod_zones::kZoneTypeCount];
        // One call fills both arrays, so each key below must be paired with its own one: kHudKeys
        // with hud, kAmmoHudKeys with ammo.
        mod_zones::LoadHudCfg(reader, hud, ammo);
        for (int type = 0; type < mod_zones::kZoneTypeCount; ++type) {
            const std::string prefix = std::string(mod_zones::kPfx[type]) + "_";
            if (const IniKey* mode = ini_.Find(kZones, prefix + "MODE"); mode && !mode->value.empty()) {
                const int value = ProfileInt(mode->value);
                if (value < 0 || value > 3)
                    findings_.Warn(Where(kZones, *mode) + ": ignored, only 0 to 3 set the text and bar switches");
            }
            for (int i = 0; i < mod_zones::kHudKeyCount; ++i) CheckHudKey(prefix, mod_zones::kHudKeys[i], hud[type]);
            for (int i = 0; i < mod_zones::kAmmoHudKeyCount; ++i)
                CheckHudKey(prefix, mod_zones::kAmmoHudKeys[i], ammo[type]);
        }
    }

    void CheckHudKey(const std::string& prefix, const HudKey& key, const ZoneHudCfg& cfg) {
        const IniKey* k = ini_.Find(kZones, prefix + key.name);
        if (!k || k->value.empty()) return;
        // The key table gives the byte offset of its setting inside ZoneHudCfg. The value is then
        // copied out with memcpy according to kind, so offset and kind must both match the real
        // field, or unrelated bytes are compared.
        const char* field = reinterpret_cast<const char*>(&cfg) + key.offset;
        switch (key.kind) {
            case HudKeyKind::kBool:
            case HudKeyKind::kPositiveBool:
            case HudKeyKind::kInt:
            case HudKeyKind::kImgOn: {
                int stored;
                std::memcpy(&stored, field, sizeof stored);
                CompareInt(kZones, *k, stored);
                break;
            }
            case HudKeyKind::kFloat:
            case HudKeyKind::kFloatAbove:
            case HudKeyKind::kAngle: {
                float stored, parsed = 0;
                std::memcpy(&stored, field, sizeof stored);
                // The parser is run again on the raw text to get the number before the reader
                // adjusted it. A failed parse means the reader kept its earlier value, and any
                // difference from stored means it changed the number.
                if (!mod_zones::ParseHudFloat(k->value.substr(0, 127).c_str(), parsed))
                    findings_.Warn(Where(kZones, *k) + ": not a number, the plug-in keeps " + Number(stored));
                else if (parsed != stored)
                    findings_.Warn(Where(kZones, *k) + ": out of range, the plug-in uses " + Number(stored));
                break;
            }
            case HudKeyKind::kText: {
                // The smaller of the two limits decides: a field of 64 bytes keeps 63 characters,
                // so a value of 70 is reported as cut, while a large field still keeps no more
                // than 127.
                const std::size_t kept = std::min<std::size_t>(127, key.size - 1);
                if (k->value.size() > kept)
                    findings_.Warn(Where(kZones, *k) + ": longer than " + std::to_string(kept) +
                                   " characters, the plug-in cuts it");
                // A text key counts as a picture name purely by its field size. Another text field
                // given the same size would be looked up as a picture too.
                const bool pictureName = key.size == mod_zones::kHudNameSize;
                // The lookup is in lower case, so pictureNames must hold lower-case names. With
                // picturesKnown false nothing is reported, as an absent name would prove nothing.
                if (pictureName && context_.picturesKnown && !context_.pictureNames.count(Lower(k->value)))
                    findings_.Warn(Where(kZones, *k) + ": no such picture in ZonesImg or ZonesImg\\Bars, the layer "
                                                       "stays empty");
                break;
            }
        }
    }

    void CheckZoneTable() {
        const IniKey* countKey = ini_.Find(kZones, "COUNT");
        const int count = countKey && !countKey->value.empty() ? ProfileInt(countKey->value) : 0;
        // COUNT is clamped to 0 to kMaxZones, so -3 reads no zone and 70 reads kMaxZones of them.
        // The messages spell out 64 and Z63, so they must change together with that constant.
        const int read = count < 1 ? 0 : (count < mod_zones::kMaxZones ? count : mod_zones::kMaxZones);
        if (count > mod_zones::kMaxZones)
            findings_.Warn(Where(kZones, *countKey) + ": the plug-in reads at most 64 zones (Z0 to Z63)");
        for (const IniKey& k : ini_.Find(kZones)->keys) {
            const int index = ZoneKeyIndex(k.name);
            // Repeated zone keys are left to CheckKeys, which reports them with both line numbers.
            if (index < 0 || &k != ini_.Find(kZones, k.name)) continue;
            // This test must come first: an index past the table is also past read, and would
            // otherwise be blamed on COUNT.
            if (index >= mod_zones::kMaxZones)
                findings_.Warn(Where(kZones, k) + ": never read, zones go up to Z63");
            else if (index >= read)
                findings_.Warn(Where(kZones, k) + ": not read, COUNT is " + std::to_string(count));
        }
        char key[8];
        for (int i = 0; i < read; ++i) {
            std::snprintf(key, sizeof key, "Z%d", i);
            const IniKey* k = ini_.Find(kZones, key);
            if (!k || k->value.empty()) {
                findings_.Warn(Where(kZones) + " " + key + " is missing (COUNT is " + std::to_string(count) +
                               "): one zone fewer");
                continue;
            }
            CheckZoneValue(*k);
        }
        // The real loader runs last to give the final count, which can be lower than COUNT because
        // missing and dropped zones are not loaded.
        SectionReader reader(ini_, kZones);
        mod_zones::ZoneRect zones[mod_zones::kMaxZones];
        int loaded = 0;
        mod_zones::LoadZoneTable(reader, zones, loaded);
        findings_.Ok(context_.shownName + ": " + std::to_string(loaded) + " zone(s) load");
    }

    void CheckZoneValue(const IniKey& k) {
        // raw keeps the values as written and zone receives the normalized ones; both are needed
        // to tell what was changed.
        mod_zones::ZoneRect raw{}, zone{};
        const std::string value = k.value.substr(0, mod_zones::kZoneValueSize - 1);
        if (!mod_zones::ParseZoneValue(value.c_str(), raw)) {
            findings_.Warn(Where(kZones, k) + ": not type,colour,x1,y1,x2,y2, the zone is dropped");
            return;
        }
        if (!mod_zones::NormalizeZone(raw, zone)) {
            findings_.Warn(Where(kZones, k) + ": narrower than 5 units (after clamping to -3000 to 3000), the "
                                              "zone is dropped");
            return;
        }
        const auto outside = [](float v) { return v < -mod_zones::kZoneWorldLimit || v > mod_zones::kZoneWorldLimit; };
        // Coordinates are tested against the world limit instead of being compared with zone, so
        // any other change made to them while normalizing is not reported as out of range. Type
        // and colour are compared directly.
        if (zone.type != raw.type || zone.color != raw.color || outside(raw.minX) || outside(raw.minY) ||
            outside(raw.maxX) || outside(raw.maxY)) {
            char text[mod_zones::kZoneValueSize];
            mod_zones::FormatZoneValue(zone, text, sizeof text);
            findings_.Warn(Where(kZones, k) + ": out of range, the plug-in loads " + text);
        }
    }

    void CheckFixCam() {
        if (const IniKey* k = ini_.Find(kFixCam, "PRESET"); k && !k->value.empty()) {
            const int v = ProfileInt(k->value);
            // This clamp is written out here rather than taken from a reader, so it must follow
            // the plug-in's. PRESET=7 gives 4, which differs from the written 7 and is reported;
            // -2 gives 0.
            CompareInt(kFixCam, *k, v < 0 ? 0 : (v > kMaxFixCamPreset ? kMaxFixCamPreset : v));
        }
        if (const IniKey* k = ini_.Find(kFixCam, "VEH_CAM"); k && !k->value.empty())
            CompareInt(kFixCam, *k, ProfileInt(k->value) != 0 ? 1 : 0);
    }

    // Every key name the plug-in reads from "ZONES", asked from its own readers.
    std::vector<std::string> ZoneKnownKeys() {
        // The readers run only for the names they ask for; their results are discarded. COUNT and
        // ENABLED are added by hand, and the Z keys are left out because CheckKeys recognizes them
        // by pattern.
        SectionReader reader(ini_, kZones);
        mod_zones::ReadEffectSettings(reader);
        ZoneHudCfg hud[mod_zones::kZoneTypeCount], ammo[mod_zones::kZoneTypeCount];
        mod_zones::LoadHudCfg(reader, hud, ammo);
        std::vector<std::string> known = reader.Asked();
        known.insert(known.end(), {"COUNT", "ENABLED"});
        return known;
    }

    // The section must be the first of its name. The lookup by name searches only that one, so
    // keys of a later section would look like repeats, or find nothing and leave first null.
    void CheckKeys(const IniSectionText& section, const std::vector<std::string>& known, bool zoneKeys) {
        std::vector<std::string> knownLower;
        for (const std::string& k : known) knownLower.push_back(Lower(k));
        for (const IniKey& k : section.keys) {
            const IniKey* first = ini_.Find(section.name, k.name);
            if (first != &k) {
                findings_.Warn(Where(section.name) + " line " + std::to_string(k.line) + ": " + k.name +
                               " again, only the first (line " + std::to_string(first->line) + ") is read");
                continue;
            }
            if (zoneKeys && ZoneKeyIndex(k.name) >= 0) continue;
            bool isKnown = false;
            for (const std::string& l : knownLower) isKnown = isKnown || l == Lower(k.name);
            if (isKnown) continue;
            // Suggestions come from known rather than knownLower, so the name is shown in its
            // usual spelling.
            const std::string near = NearestKey(k.name, known);
            findings_.Warn(Where(section.name) + " " + k.name + ": unknown key, the plug-in never reads it" +
                           (near.empty() ? "" : " - did you mean " + near + "?"));
        }
    }

    // Not changed after construction, so pointers from Find stay valid and can be compared with
    // the addresses of its elements.
    IniFile ini_;
    // Held by reference, like the findings, so both must outlive the checker. CheckMission ensures
    // this by using a temporary one.
    const MissionContext& context_;
    Findings& findings_;
};

}  // namespace

void CheckMission(std::string_view text, const MissionContext& context, Findings& findings) {
    MissionChecker(text, context, findings).Run();
}

}  // namespace fkdoctor
