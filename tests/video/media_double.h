// The video tests that run on the media double (mfdouble/): its counters and failure switch, clip
// descriptions written into the test's folder, and a fixture that checks the double is the Media
// Foundation of this process and that a test leaves none of its objects behind.
#pragma once
#include <string>

#include "video_device.h"

namespace videotest {

// A counter of the double (mfdouble/mfplat_exports.cpp); -1 when the double is not loaded.
long MediaCounter(const char* name);
// "startup" or "attributes" fail until "" is set.
void SetMediaFailure(const char* step);

class DoubleHost : public VideoHost {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a clip description (mfdouble/clip_recipe.h) into the test's folder; its full path.
    std::string Clip(const std::string& name, const std::string& description);
};

}  // namespace videotest
