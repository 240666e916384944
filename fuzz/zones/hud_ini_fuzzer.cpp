// Feeds arbitrary values to every HUD key of the three prefixes. After a load every field is in
// its range; what is saved loads back and saves again to the same text (load, save, load settles).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "any_key_section.h"
#include "zones/hud/core/hud_ini_io.h"
#include "zones/hud/core/hud_ini_keys.h"

namespace {

using namespace mod_zones;

// Loads HUD settings from random values, checks each field against its key's limits, then saves
// and reloads them and compares the two saved texts. The key tables drive the checks: an entry
// gives a kind, a byte offset into ZoneHudCfg and limits, so one routine serves all fields. Slots
// 0, 1 and 2 of g_hud and g_ammo hold the first, second and third load.
template <class T>
const T& FieldAt(const ZoneHudCfg& cfg, std::size_t offset) {
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&cfg) + offset);
}

void CheckKey(const HudKey& k, const ZoneHudCfg& cfg) {
    switch (k.kind) {
        case HudKeyKind::kBool:
        case HudKeyKind::kPositiveBool:
        case HudKeyKind::kImgOn: {
            const int v = FieldAt<int>(cfg, k.offset);
            if (v != 0 && v != 1) std::abort();
            break;
        }
        case HudKeyKind::kInt: {
            const int v = FieldAt<int>(cfg, k.offset);
            if (v < k.lo || v > k.hi) std::abort();
            break;
        }
        case HudKeyKind::kFloat: {
            const float v = FieldAt<float>(cfg, k.offset);
            // Written as a negated range so that NaN, for which both comparisons are false, also
            // aborts.
            if (!(v >= k.lo && v <= k.hi)) std::abort();
            break;
        }
        case HudKeyKind::kFloatAbove: {
            const float v = FieldAt<float>(cfg, k.offset);
            // Here lo is a gap above the linked field, not a fixed minimum. With linked 10, lo 2
            // and hi 100 the value must lie in 12..100; with linked 99 the floor is 101, above hi,
            // so only the upper limit and finiteness are checked.
            const float floor = FieldAt<float>(cfg, k.linked) + k.lo;
            if (!std::isfinite(v) || v > k.hi || (floor <= k.hi && v < floor)) std::abort();
            break;
        }
        case HudKeyKind::kAngle: {
            const float v = FieldAt<float>(cfg, k.offset);
            if (!(v >= 0.0f && v < 360.0f)) std::abort();
            break;
        }
        case HudKeyKind::kText: {
            const char* text = &FieldAt<char>(cfg, k.offset);
            if (!std::memchr(text, 0, k.size)) std::abort();
            break;
        }
    }
}

void CheckRanges(const ZoneHudCfg (&hud)[kZoneTypeCount], const ZoneHudCfg (&ammo)[kZoneTypeCount]) {
    for (int type = 0; type < kZoneTypeCount; ++type) {
        for (int i = 0; i < kHudKeyCount; ++i) CheckKey(kHudKeys[i], hud[type]);
        for (int i = 0; i < kAmmoHudKeyCount; ++i) CheckKey(kAmmoHudKeys[i], ammo[type]);
    }
}

ZoneHudCfg g_hud[3][kZoneTypeCount];
ZoneHudCfg g_ammo[3][kZoneTypeCount];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zones_fuzz::AnyKeySection input(data, size);
    const int invY = LoadHudCfg(input, g_hud[0], g_ammo[0]);
    if (invY != 0 && invY != 1) std::abort();
    CheckRanges(g_hud[0], g_ammo[0]);

    // This section starts empty and has no pool lines, so the reload sees only what SaveHudCfg
    // wrote.
    zones_fuzz::AnyKeySection first;
    SaveHudCfg(first, g_hud[0], g_ammo[0], invY != 0);
    if (LoadHudCfg(first, g_hud[1], g_ammo[1]) != invY) std::abort();
    CheckRanges(g_hud[1], g_ammo[1]);

    zones_fuzz::AnyKeySection second;
    SaveHudCfg(second, g_hud[1], g_ammo[1], invY != 0);
    if (LoadHudCfg(second, g_hud[2], g_ammo[2]) != invY) std::abort();
    // Compares every key and value as text, so a setting that drifts in the saved form on each
    // load and save is caught.
    if (second.named != first.named) std::abort();
    return 0;
}
