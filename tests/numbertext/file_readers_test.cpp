// The file readers under a German locale read and write numbers exactly as in the "C" locale.
#include <cstring>

#include "comma_locale.h"
#include "memory_ini.h"
#include "patchscript/core/line.h"
#include "patchscript/core/numbers.h"
#include "zones/core/zone_table_ini.h"
#include "zones/hud/core/hud_ini_io.h"

namespace numbertext_test {
namespace {

using FileReadersCommaLocale = CommaLocale;

TEST_F(FileReadersCommaLocale, PatchScriptFloats) {
    EXPECT_EQ(patchscript::ReadFloat("0.5"), 0.5f);
    // The value is -12.75 times ten, and reading ends at the blank, so the text after it does not
    // matter.
    EXPECT_EQ(patchscript::ReadFloat("-12.75e1 ; note"), -127.5f);
    // 0.5f is 0x3F000000, written little-endian.
    const auto writes = patchscript::ParseLine("0x00401000 0.5");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].bytes, (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x3F}));
}

TEST_F(FileReadersCommaLocale, ZoneValueReadAndWritten) {
    mod_zones::ZoneRect zone{};
    ASSERT_TRUE(mod_zones::ParseZoneValue("1,2,-100.5,20.25,300.75,400", zone));
    EXPECT_EQ(zone.minX, -100.5f);
    EXPECT_EQ(zone.minY, 20.25f);
    EXPECT_EQ(zone.maxX, 300.75f);
    EXPECT_EQ(zone.maxY, 400.0f);
    char text[mod_zones::kZoneValueSize];
    mod_zones::FormatZoneValue(zone, text, sizeof text);
    // Bounds are written with one decimal. 20.25 and 300.75 are exact in binary and lie halfway,
    // so they go to the even digit: 20.2 and 300.8. A written zone can therefore differ from the
    // one read.
    EXPECT_STREQ(text, "1,2,-100.5,20.2,300.8,400.0");
}

TEST_F(FileReadersCommaLocale, ZoneTableSettles) {
    zones_test::MemoryIni ini;
    ini.keys["COUNT"] = "1";
    // One decimal in each bound, so that loading and saving must give back the same text.
    ini.keys["Z0"] = "0,3,10.5,-20.5,110.5,79.5";
    mod_zones::ZoneRect zones[mod_zones::kMaxZones];
    int count = 0;
    mod_zones::LoadZoneTable(ini, zones, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(zones[0].minX, 10.5f);
    mod_zones::SaveZoneTable(ini, zones, count, false);
    EXPECT_EQ(ini.keys["Z0"], "0,3,10.5,-20.5,110.5,79.5");
}

TEST_F(FileReadersCommaLocale, HudFloatKeys) {
    float v = 0.0f;
    ASSERT_TRUE(mod_zones::ParseHudFloat(" 0.375", v));
    EXPECT_EQ(v, 0.375f);
    // Refused here, although fk::ParseFloat itself takes "inf" as a number.
    EXPECT_FALSE(mod_zones::ParseHudFloat("inf", v));
    // A reader that followed the German locale would take this as 0.5.
    EXPECT_FALSE(mod_zones::ParseHudFloat(",5", v));

    zones_test::MemoryIni ini;
    // HD_TX fills textX of entry 0 and HS_BW fills barW of entry 1. Saving rewrites both with four
    // decimals, so "0.375" comes back as "0.3750".
    ini.keys["HD_TX"] = "0.375";
    ini.keys["HS_BW"] = "0.5";
    mod_zones::ZoneHudCfg hud[mod_zones::kZoneTypeCount];
    mod_zones::ZoneHudCfg ammo[mod_zones::kZoneTypeCount];
    mod_zones::LoadHudCfg(ini, hud, ammo);
    EXPECT_EQ(hud[0].textX, 0.375f);
    EXPECT_EQ(hud[1].barW, 0.5f);
    mod_zones::SaveHudCfg(ini, hud, ammo, false);
    EXPECT_EQ(ini.keys["HD_TX"], "0.3750");
    EXPECT_EQ(ini.keys["HS_BW"], "0.5000");
}

}  // namespace
}  // namespace numbertext_test
