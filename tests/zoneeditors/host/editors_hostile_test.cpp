// The editors' exports with pointers no script should pass: nothing opens, nothing is read, and
// a good path still opens each editor afterwards.
#include "editors_fixture.h"
#include "hostsim/hostile_args.h"

namespace zoneeditors_host {
namespace {

class EditorsHostile : public EditorsHost {};

TEST_F(EditorsHostile, OpenersWithHostilePointers) {
    LoadEditors();
    StartMission("COUNT=1\nZ0=0,0,-100.0,-100.0,100.0,100.0");
    const hostsim::HostileArgs hostile;  // after the loads, so that its released page stays free
    struct Opener {
        const char* name;
        OpenFn open;
        zones_host::IntFn isOpen;
    };
    for (const Opener& editor : {Opener{"map", openMap, isMapOpen}, Opener{"HUD", openHud, isHudOpen}}) {
        SCOPED_TRACE(editor.name);
        for (const hostsim::HostilePointer& p : hostile.Strings()) {
            editor.open(static_cast<const char*>(p.pointer));
            EXPECT_EQ(0, editor.isOpen()) << p.name;
        }
        EXPECT_EQ(1, getCount());
        editor.open("mission.ini");
        EXPECT_EQ(1, editor.isOpen());
        reset();
        EXPECT_EQ(0, editor.isOpen());
    }
}

}  // namespace
}  // namespace zoneeditors_host
