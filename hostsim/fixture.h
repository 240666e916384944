// Base fixture: a fresh host image and a fresh game folder per test.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "hostsim/frame.h"
#include "hostsim/image.h"
#include "hostsim/plugin.h"
#include "hostsim/realtime.h"
#include "hostsim/record.h"
#include "hostsim/world.h"

namespace hostsim {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        scratch_ = std::make_unique<ScratchDir>();
    }
    void TearDown() override { scratch_.reset(); }

    const ScratchDir& Scratch() const { return *scratch_; }

private:
    std::unique_ptr<ScratchDir> scratch_;
};

}  // namespace hostsim
