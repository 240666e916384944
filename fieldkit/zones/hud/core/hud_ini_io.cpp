/*
 * Loads and saves the zone and ammunition HUD records through key tables that give each setting's
 * name, kind, byte offset and limits. Loading first fills every record with defaults, then ReadKey
 * overwrites the fields whose keys hold usable values and brings numbers into range. Saving walks
 * the same tables with WriteKey, so a new setting of an existing kind needs a table row and no
 * code here.
 */
#include "hud_ini_io.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/number_text.h"
#include "hud_ini_keys.h"
#include "text_copy.h"

namespace mod_zones {

namespace {

constexpr int kFloatTextSize = 128;  // floats are read as up to 127 characters

// T must be the field's real type, as nothing checks it: the row's kind decides which type the
// callers ask for.
template <class T>
T& FieldAt(ZoneHudCfg& cfg, std::size_t offset) {
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&cfg) + offset);
}
template <class T>
const T& FieldAt(const ZoneHudCfg& cfg, std::size_t offset) {
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&cfg) + offset);
}

struct KeyName {
    char text[32];
    // Builds names such as prefix_MODE. Anything past 31 characters is cut off, so long keys could
    // collide.
    KeyName(const char* prefix, const char* key) { std::snprintf(text, sizeof text, "%s_%s", prefix, key); }
};

int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float ClampFloat(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// fmod keeps the sign, so -30 becomes 330. A tiny negative angle plus 360 can round to exactly
// 360, which the last test turns into 0.
float ReduceDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

void ReadTextKey(IniSection& store, const char* key, char* field, std::size_t size) {
    char value[kFloatTextSize];
    // A missing or empty value leaves the field as it was, which during loading is the default.
    if (store.ReadString(key, value, sizeof value) > 0) CopyText(field, size, value);
}

// The picture-name row a picture switch depends on.
const HudKey& TextKeyAt(std::size_t offset) {
    // Compares offsets, so a picture switch's linked offset must be that of a text row in
    // kHudKeys.
    for (int i = 0; i < kHudKeyCount; ++i)
        if (kHudKeys[i].kind == HudKeyKind::kText && kHudKeys[i].offset == offset) return kHudKeys[i];
    return kHudKeys[0];
}

// The field's current value is the fallback for a missing key, so the record must be filled before
// the call.
void ReadKey(IniSection& store, const char* prefix, const HudKey& k, ZoneHudCfg& cfg) {
    const KeyName name(prefix, k.name);
    switch (k.kind) {
        case HudKeyKind::kBool: {
            int& v = FieldAt<int>(cfg, k.offset);
            v = store.ReadInt(name.text, v) != 0 ? 1 : 0;
            break;
        }
        case HudKeyKind::kPositiveBool: {
            int& v = FieldAt<int>(cfg, k.offset);
            // A negative number counts as off here, whereas kBool takes -1 as on.
            v = store.ReadInt(name.text, v) > 0 ? 1 : 0;
            break;
        }
        case HudKeyKind::kInt: {
            int& v = FieldAt<int>(cfg, k.offset);
            const int given = store.ReadInt(name.text, v);
            v = NoteIfReplaced(store, name.text, given, ClampInt(given, int(k.lo), int(k.hi)));
            break;
        }
        case HudKeyKind::kFloat:
        case HudKeyKind::kFloatAbove:
        case HudKeyKind::kAngle: {
            float& v = FieldAt<float>(cfg, k.offset);
            char text[kFloatTextSize];
            float parsed = 0;
            const bool given = store.ReadString(name.text, text, sizeof text) > 0;
            const bool readable = given && ParseHudFloat(text, parsed);
            // Unreadable text leaves the default in place, but that default still goes through the
            // limits below.
            if (readable) v = parsed;
            const float read = v;
            if (k.kind == HudKeyKind::kAngle)
                v = ReduceDegrees(v);
            else if (k.kind == HudKeyKind::kFloatAbove)
                v = ClampFloat(v, FieldAt<float>(cfg, k.linked) + k.lo, k.hi);
            else
                v = ClampFloat(v, k.lo, k.hi);
            // Reports text that could not be read or a number that was clamped. An angle brought
            // into range, such as 370 to 10, is the same direction and is not reported.
            if (given && (!readable || (k.kind != HudKeyKind::kAngle && v != read))) {
                char used[kFloatTextSize];
                std::snprintf(used, sizeof used, "%g", static_cast<double>(v));
                store.NoteReplaced(name.text, text, used);
            }
            break;
        }
        case HudKeyKind::kText:
            ReadTextKey(store, name.text, &FieldAt<char>(cfg, k.offset), k.size);
            break;
        case HudKeyKind::kImgOn: {
            // The picture name is read first: a named picture is on unless the key says otherwise.
            const HudKey& nameKey = TextKeyAt(k.linked);
            char* pictureName = &FieldAt<char>(cfg, k.linked);
            ReadTextKey(store, KeyName(prefix, nameKey.name).text, pictureName, nameKey.size);
            int& v = FieldAt<int>(cfg, k.offset);
            // Here the fallback is whether a name is present, not the field's earlier value.
            v = store.ReadInt(name.text, pictureName[0] ? 1 : 0) != 0 ? 1 : 0;
            break;
        }
    }
}

void WriteKey(IniSection& store, const char* prefix, const HudKey& k, const ZoneHudCfg& cfg) {
    const KeyName name(prefix, k.name);
    char value[kFloatTextSize];
    switch (k.kind) {
        case HudKeyKind::kFloat:
        case HudKeyKind::kFloatAbove:
        case HudKeyKind::kAngle:
            fk::FormatFixed(FieldAt<float>(cfg, k.offset), 4, value, sizeof value);
            store.WriteString(name.text, value);
            break;
        case HudKeyKind::kText: {
            const char* text = &FieldAt<char>(cfg, k.offset);
            // An empty text is passed as a null pointer instead of an empty string, so WriteString
            // has to accept null.
            store.WriteString(name.text, text[0] ? text : nullptr);
            break;
        }
        // Every remaining kind is stored in an int field. A new kind of another type needs its own
        // case, or its bytes would be read as an int.
        default:
            std::snprintf(value, sizeof value, "%d", FieldAt<int>(cfg, k.offset));
            store.WriteString(name.text, value);
            break;
    }
}

}  // namespace

bool ParseHudFloat(const char* text, float& out) {
    float v = 0;
    // Infinity and NaN are refused too; NaN compares false with both limits and would slip through
    // ClampFloat. On failure out keeps its value.
    if (!text || fk::ParseFloat(text, text + std::strlen(text), v) == text || !std::isfinite(v)) return false;
    out = v;
    return true;
}

int LoadHudCfg(IniSection& store, ZoneHudCfg (&hud)[kZoneTypeCount], ZoneHudCfg (&ammo)[kZoneTypeCount]) {
    for (int type = 0; type < kZoneTypeCount; ++type) {
        hud[type] = MakeDefaultHudCfg(type);
        // Made from the zone defaults before any key is read, so stored zone settings do not leak
        // into the ammunition record.
        ammo[type] = MakeDefaultAmmoHudCfg(hud[type], type);
    }
    for (int type = 0; type < kZoneTypeCount; ++type) {
        const char* prefix = kPfx[type];
        ZoneHudCfg& cfg = hud[type];
        const int mode = store.ReadInt(KeyName(prefix, "MODE").text, -1);
        // MODE packs text in bit 0 and bar in bit 1; a missing key gives -1 and is skipped. It is
        // applied before the tables so that the separate switches, when present, have the last
        // word.
        if (mode >= 0 && mode <= 3) {
            cfg.textOn = mode & 1;
            if (mode >= 2) cfg.barOn = 1;
        }
        for (int i = 0; i < kHudKeyCount; ++i) ReadKey(store, prefix, kHudKeys[i], cfg);
        for (int i = 0; i < kAmmoHudKeyCount; ++i) ReadKey(store, prefix, kAmmoHudKeys[i], ammo[type]);
    }
    return store.ReadInt("INVY", 0) != 0 ? 1 : 0;
}

void SaveHudCfg(IniSection& store, const ZoneHudCfg (&hud)[kZoneTypeCount],
                const ZoneHudCfg (&ammo)[kZoneTypeCount], bool mouseInvY) {
    for (int type = 0; type < kZoneTypeCount; ++type) {
        const char* prefix = kPfx[type];
        char mode[16];
        // Both switches must be 0 or 1 here: bar on with text off gives 2.
        std::snprintf(mode, sizeof mode, "%d", 2 * hud[type].barOn + hud[type].textOn);
        store.WriteString(KeyName(prefix, "MODE").text, mode);
        for (int i = 0; i < kHudKeyCount; ++i) WriteKey(store, prefix, kHudKeys[i], hud[type]);
        for (int i = 0; i < kAmmoHudKeyCount; ++i) WriteKey(store, prefix, kAmmoHudKeys[i], ammo[type]);
    }
    store.WriteString("INVY", mouseInvY ? "1" : "0");
}

}  // namespace mod_zones
