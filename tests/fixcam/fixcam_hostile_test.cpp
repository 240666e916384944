// Every fixed-camera export with the arguments a broken script may pass: unreadable strings,
// unwritable buffers, extreme goal indexes and modes.
#include <climits>
#include <cmath>

#include "fixcam_fixture.h"
#include "hostsim/hostile_args.h"

namespace {

using fixcam_test::FixCamHost;

TEST_F(FixCamHost, HostileStringsLoadNothingAndSyncOff) {
    const hostsim::HostileArgs hostile;
    WriteIni("[FIXCAM]\nPRESET=3\n[OBJ_0]\nFIXCAM_ON=1\n");
    for (const hostsim::HostilePointer& s : hostile.Strings()) {
        const char* path = static_cast<const char*>(s.pointer);
        load("mission.ini");
        load(path);  // as a missing path: preset 0, goal state off
        ASSERT_EQ(1, sync("mission.ini", 0)) << s.name;
        float out[7] = {};
        ASSERT_EQ(1, Frame(out)) << s.name;
        EXPECT_NEAR(5.8f * std::cos(fixcam_test::kDiagonal0), out[0], 1e-3) << s.name;  // preset 0, not 3
        for (const int goal : {INT_MIN, -1, 0, 250, INT_MAX}) EXPECT_EQ(0, sync(path, goal)) << s.name << " " << goal;
        EXPECT_EQ(2, Frame(out)) << s.name;  // the failed sync turned the camera off
    }
}

TEST_F(FixCamHost, HostileBuffersAreNeverWritten) {
    const hostsim::HostileArgs hostile;
    WriteIni("[OBJ_0]\nFIXCAM_ON=1\n");
    load("mission.ini");
    sync("mission.ini", 0);
    for (const hostsim::HostilePointer& b : hostile.Buffers()) {
        for (const int mode : {INT_MIN, -1, 0, 3, INT_MAX}) {
            hostsim::AdvanceGameTime(33);
            EXPECT_EQ(0, compute(static_cast<float*>(b.pointer), mode)) << b.name << " " << mode;
        }
    }
    char* page = hostile.WritablePage();
    EXPECT_EQ(1, compute(reinterpret_cast<float*>(page), INT_MAX));
    EXPECT_NEAR(5.8f * std::cos(fixcam_test::kDiagonal0), reinterpret_cast<float*>(page)[0], 1e-3);
}

}  // namespace
