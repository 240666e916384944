// Entry the launcher calls: runs the GoogleTest tests of this test DLL.
#include <gtest/gtest.h>

extern "C" __declspec(dllexport) int HostSimMain(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
