/*
 * Feeds the host's mouse records from Windows raw input. RegisterRawMouse directs mouse packets to
 * the game window, WindowProc adds each one to the host's accumulator before passing the message
 * on, and MouseUpdate hands the accumulated state over to the new and old records.
 * QueryMouseCapabilities stands apart from that path and fills a record from the attached devices.
 * Host pointers are probed before use, because they may be null or not yet set up.
 */
#include "raw_input.h"

#include <cstdlib>
#include <cstring>

#include "common/probes.h"
#include "core/frame_handover.h"
#include "plugin_state.h"

namespace pointerinput {

namespace {

namespace m = host::mousestate;

// Grown to the largest packet seen; never shrinks.
std::uint8_t* g_packet = nullptr;
// Size in bytes of g_packet; the two change together, and only after a successful allocation.
UINT g_packetCapacity = 0;

// Follows two links: the global record holds a pointer to the window record, whose first field is
// the window handle. Returns null when either link cannot be read.
HWND GameWindow() {
    void* global = g_loadTime.globalRecord;
    if (!fk::IsPlausiblePtr(global) || !fk::IsValidReadPtr(static_cast<std::uint8_t*>(global) + m::kWindowRecord, 4)) {
        return nullptr;
    }
    void* record = host::Field<void*>(global, m::kWindowRecord);
    if (!fk::IsPlausiblePtr(record) || !fk::IsValidReadPtr(record, sizeof(HWND))) return nullptr;
    return *static_cast<HWND*>(record);
}

void AccumulateRawInput(HRAWINPUT input) {
    UINT size = 0;
    // With a null buffer the call copies nothing, returns 0 and stores the packet's size.
    if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 || size == 0) return;
    if (size > g_packetCapacity) {
        auto* bigger = static_cast<std::uint8_t*>(std::malloc(size));
        if (!bigger) return;
        // The old buffer is released only once the new one exists, so a failed allocation leaves
        // buffer and capacity usable. Its contents need no copying, since the next call overwrites
        // them.
        std::free(g_packet);
        g_packet = bigger;
        g_packetCapacity = size;
    }
    UINT read = g_packetCapacity;
    if (GetRawInputData(input, RID_INPUT, g_packet, &read, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1)) return;
    if (read < sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE)) return;
    const auto* raw = reinterpret_cast<const RAWINPUT*>(g_packet);
    // The data is a union, so the type has to be known before the mouse member is read.
    if (raw->header.dwType != RIM_TYPEMOUSE) return;
    const RAWMOUSE& mouse = raw->data.mouse;
    const RawMousePacket packet{mouse.usFlags, mouse.usButtonFlags, mouse.usButtonData,
                                static_cast<std::int32_t>(mouse.lLastX), static_cast<std::int32_t>(mouse.lLastY)};
    AccumulatePacket(HostAccumulator(), g_lastAbsolute, packet);
}

// An object that cannot be read counts as suppressed, the same answer as a nonzero byte in it.
bool InversionSuppressed() {
    auto* object = static_cast<std::uint8_t*>(g_loadTime.inversionObject);
    if (!fk::IsPlausiblePtr(object) || !fk::IsValidReadPtr(object + m::kInversionSuppressed, 1)) return true;
    return object[m::kInversionSuppressed] != 0;
}

}  // namespace

int __cdecl RegisterRawMouse() {
    RAWINPUTDEVICE device{};
    // Usage page 1 with usage 2 is the generic desktop mouse.
    device.usUsagePage = 1;
    device.usUsage = 2;
    // Delivers packets even while the window is in the background, and requires a target window:
    // with a null one the registration fails and the function returns 0.
    device.dwFlags = RIDEV_INPUTSINK;
    device.hwndTarget = GameWindow();
    return RegisterRawInputDevices(&device, 1, sizeof device);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INPUT) AccumulateRawInput(reinterpret_cast<HRAWINPUT>(lParam));
    // The cell is read again for each message, so a procedure the host stores later takes effect
    // without another hook. Until there is one, the default procedure answers.
    WNDPROC* cell = g_host.windowProcCell;
    if (!fk::IsPlausiblePtr(cell) || !fk::IsValidReadPtr(cell, sizeof *cell) || !*cell) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return (*cell)(window, message, wParam, lParam);
}

void HOST_THISCALL MouseUpdate(void* pad) {
    // Returning here leaves the accumulator untouched, so its contents wait for the next update
    // that is enabled.
    if (host::Read<std::int32_t>(m::kMouseUpdateEnabled) == 0) return;
    const HandOverInput input{host::Read<std::uint8_t>(m::kInvertX) != 0, host::Read<std::uint8_t>(m::kInvertY) != 0,
                              InversionSuppressed()};
    HandOverMouse(HostAccumulator(), HostNewState(), HostOldState(), input);
    // Without the SDK the G-key blocks are not handed over, and g_gkeysNew enters the test below
    // as it stands.
    if (g_sdkInUse) HandOverGKeys(g_gkeysAccumulator, g_gkeysNew, g_gkeysOld);
    if (!MouseWasUsed(HostNewState(), g_gkeysNew)) return;
    const std::int32_t* now = g_loadTime.currentTime;
    auto* lastUsed = static_cast<std::uint8_t*>(pad) + m::kPadLastUsedTime;
    if (fk::IsPlausiblePtr(now) && fk::IsValidReadPtr(now, 4) && fk::IsPlausiblePtr(pad) &&
        fk::IsValidWritePtr(lastUsed, 4)) {
        *reinterpret_cast<std::int32_t*>(lastUsed) = *now;
    }
}

// Returns the pointer it was given on each path. The record is cleared first, so a failed or empty
// device query reports no wheel, axes or buttons.
void* __stdcall QueryMouseCapabilities(void* record) {
    if (!fk::IsValidWritePtr(record, sizeof(MouseRecord))) return record;
    auto& caps = *static_cast<MouseRecord*>(record);
    caps.wheel = caps.x = caps.y = 0;
    caps.left = caps.right = caps.middle = caps.wheelUp = caps.wheelDown = caps.button4 = caps.button5 = 0;

    UINT count = 0;
    if (GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) != 0 || count == 0) return record;
    auto* devices = static_cast<RAWINPUTDEVICELIST*>(std::calloc(count, sizeof(RAWINPUTDEVICELIST)));
    if (!devices) return record;
    const UINT listed = GetRawInputDeviceList(devices, &count, sizeof(RAWINPUTDEVICELIST));
    // A failed listing returns the largest UINT, which must not be taken for a number of entries.
    for (UINT i = 0; listed != static_cast<UINT>(-1) && i < listed; ++i) {
        if (devices[i].dwType != RIM_TYPEMOUSE) continue;
        RID_DEVICE_INFO info{};
        // Windows requires the structure's size to be set before the query.
        info.cbSize = sizeof info;
        UINT size = sizeof info;
        if (GetRawInputDeviceInfoA(devices[i].hDevice, RIDI_DEVICEINFO, &info, &size) == static_cast<UINT>(-1)) continue;
        AddMouseCapabilities(caps, static_cast<int>(info.mouse.dwNumberOfButtons));
    }
    std::free(devices);
    return record;
}

}  // namespace pointerinput
