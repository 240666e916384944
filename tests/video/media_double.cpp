/*
 * Reaches the double's exports by name at run time, so the test program also starts where the
 * double is absent, and callers then get -1 or no effect. The fixture brackets each test with the
 * counters: no live media objects before it, and none left, with start-ups and shut-downs
 * balanced, once the plug-in is unloaded.
 */
#include "media_double.h"

namespace videotest {

namespace {

// The double's mfplat.dll: found beside the launcher this test program runs from.
HMODULE DoubleModule() {
    // A module already in the process wins over loading one. The MfDoubleCounter export tells the
    // double from the system's mfplat.dll, which counts as not loaded here.
    HMODULE module = GetModuleHandleA("mfplat.dll");
    if (!module) module = LoadLibraryA("mfplat.dll");
    return module && GetProcAddress(module, "MfDoubleCounter") ? module : nullptr;
}

}  // namespace

long MediaCounter(const char* name) {
    HMODULE module = DoubleModule();
    if (!module) return -1;
    auto counter = reinterpret_cast<long(__cdecl*)(const char*)>(
        reinterpret_cast<void*>(GetProcAddress(module, "MfDoubleCounter")));
    return counter(name);
}

void SetMediaFailure(const char* step) {
    HMODULE module = DoubleModule();
    if (!module) return;
    auto set = reinterpret_cast<void(__cdecl*)(const char*)>(
        reinterpret_cast<void*>(GetProcAddress(module, "MfDoubleSetFailure")));
    set(step);
}

void DoubleHost::SetUp() {
    VideoHost::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(nullptr, DoubleModule()) << "mfplat.dll is not the media double: run from the launcher beside it, "
                                          "with the DLL override mfplat,mfreadwrite=n";
    ASSERT_EQ(0, MediaCounter("live"));
}

void DoubleHost::TearDown() {
    VideoHost::TearDown();  // unloads the plug-in, which stops any clip
    EXPECT_EQ(0, MediaCounter("live")) << "media objects left unreleased";
    EXPECT_EQ(MediaCounter("startups"), MediaCounter("shutdowns")) << "Media Foundation left started";
    // The failure switches are globals of the DLL and outlive the test, so they are reset for the
    // next one.
    SetMediaFailure("");
}

std::string DoubleHost::Clip(const std::string& name, const std::string& description) {
    EXPECT_TRUE(Scratch().Write(name, description));
    return Scratch().File(name);
}

}  // namespace videotest
