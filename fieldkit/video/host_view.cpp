/*
 * Looks up the host's Direct3D device and main window, probing the device pointers before
 * following them.
 */
#include "video/host_view.h"

#include "common/host/video.h"
#include "common/probes.h"

namespace mod_kirovideo {

void** DeviceMethodTable(int slots) {
    void* device = host::video::Device();
    if (!fk::IsPlausiblePtr(device) || !fk::IsValidReadPtr(device, sizeof(void*))) return nullptr;
    // The device's first field points to its method table, so both levels are probed in turn.
    void** table = *static_cast<void***>(device);
    if (!fk::IsPlausiblePtr(table) || !fk::IsValidReadPtr(table, static_cast<std::uint32_t>(slots) * sizeof(void*))) {
        return nullptr;
    }
    return table;
}

bool IsHostWindowInFront() {
    const std::uintptr_t window = host::video::MainWindow();
    return window == 0 || reinterpret_cast<HWND>(window) == GetForegroundWindow();
}

}  // namespace mod_kirovideo
