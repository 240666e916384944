// The spawner on the real fieldkit.asi in the host simulator: the plug-in loaded with its Spawner
// exports looked up, and unloaded after each test.
#pragma once
#include <memory>

#include "cells.h"
#include "hostsim/fixture.h"
#include "spawner_api.h"

namespace spawner_host {

using spawner_cells::AsFloat;
using spawner_cells::Cell;

class SpawnerHostFixture : public hostsim::HostTest {
protected:
    void Load() {
        plugin = std::make_unique<hostsim::Plugin>("fieldkit.asi");
        ASSERT_TRUE(plugin->Loaded());
        ASSERT_TRUE(api.Load(*plugin));
    }
    void TearDown() override {
        plugin.reset();
        HostTest::TearDown();
    }

    std::unique_ptr<hostsim::Plugin> plugin;
    SpawnerApi api{};
};

}  // namespace spawner_host
