// Feeds arbitrary values to the effect keys of the "ZONES" section; every setting must land in
// its range and `Zones_GetParam` must answer every index from it.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "any_key_section.h"
#include "zones/core/effect_settings.h"

namespace {

using namespace mod_zones;

void InRange(int v, int lo, int hi) {
    if (v < lo || v > hi) std::abort();
}
void Amount(int v) {
    if (v != 0 && (v < 5 || v > 100)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zones_fuzz::AnyKeySection section(data, size);
    const EffectSettings s = ReadEffectSettings(section);
    InRange(s.dangerFail, 0, 4);
    Amount(s.dangerDmg);
    if (s.dangerVehRate != -1) Amount(s.dangerVehRate);
    Amount(s.safeHp);
    Amount(s.safeAmmo);
    InRange(s.safeExitFail, 0, 1);
    Amount(s.healHp);
    Amount(s.healAmmo);
    InRange(s.healRemStar, 0, 6);
    InRange(s.healVehRep, 0, 1);
    InRange(s.dangerFx, 0, 13);
    InRange(s.safeFx, 0, 13);
    InRange(s.healerFx, 0, 13);

    const int expected[] = {s.safeHp, s.safeAmmo, s.healHp, s.healAmmo, s.healRemStar, s.dangerDmg, s.dangerVehRate};
    for (int which = 0; which < 7; ++which) {
        if (EffectParam(s, which) != expected[which]) std::abort();
    }
    const int outside[] = {-1, 7, INT_MIN, INT_MAX};
    for (int which : outside) {
        if (EffectParam(s, which) != 0) std::abort();
    }
    return 0;
}
