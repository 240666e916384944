// The editors of the real fieldkit.asi in the simulated host, driven by simulated keys and the
// host's mouse state frame by frame.
#pragma once
#include <string>

#include "hostsim/radar.h"
#include "zones_fixture.h"

namespace zoneeditors_host {

using OpenFn = void(__cdecl*)(const char*);

class EditorsHost : public zones_host::ZonesHost {
protected:
    void SetUp() override;
    void TearDown() override;
    void LoadEditors();

    // One host frame with this frame's mouse movement and buttons (keys stay as set).
    void EditorFrame(float dx = 0, float dy = 0);
    // Moves the virtual cursor (which starts at the screen centre) to a pixel, over a few frames.
    void MoveCursorTo(float x, float y);
    void SetLeft(bool down);
    void ClickAt(float x, float y);
    void TapKey(int vk);
    void PassGrace();
    // Opening an editor puts its cursor back at the screen centre.
    void CursorRecentred() {
        curX = 640;
        curY = 360;
    }
    // The recorded draws of the current frame, with the radar quads, as a PNG artifact.
    std::string Screenshot(const std::string& name) const;

    OpenFn openMap = nullptr;
    zones_host::IntFn isMapOpen = nullptr;
    OpenFn openHud = nullptr;
    zones_host::IntFn isHudOpen = nullptr;
    float curX = 640, curY = 360;
};

}  // namespace zoneeditors_host
