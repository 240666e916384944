// Entry the launcher calls: runs the GoogleTest tests of this test DLL.
#include <gtest/gtest.h>

#include "hostsim/debug_output.h"

extern "C" __declspec(dllexport) int HostSimMain(int argc, char** argv) {
    hostsim::SilenceDebugOutput(reinterpret_cast<const void*>(&HostSimMain));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
