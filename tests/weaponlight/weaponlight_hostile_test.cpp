// The weapon light's two switches with every integer a script may pass.
#include <climits>

#include "weaponlight_fixture.h"

namespace {

using weaponlight_test::WeaponLightHost;

// Passes extreme, negative and ordinary integers to both switches: nonzero comes back as 1 and
// zero as 0. The value 0x10000 has sixteen zero low bits, so a switch reading only those would
// take it for off.
TEST_F(WeaponLightHost, SwitchesTakeAnyIntegerAsOnOrOff) {
    LightIndoors();
    struct Case { int value; int state; };
    const Case cases[] = {{INT_MIN, 1}, {-1, 1}, {0, 0}, {1, 1}, {2, 1}, {0x10000, 1}, {INT_MAX, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.state, light(c.value)) << c.value;
        EXPECT_EQ(c.state, dark(c.value)) << c.value;
        Frame();
        EXPECT_EQ(c.state ? 7u : 0u, hostsim::Engine().primitives.size()) << c.value;
        EXPECT_EQ(c.state ? 1u : 0u, hostsim::Engine().pointLights.size()) << c.value;
    }
}

}  // namespace
