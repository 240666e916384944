// The device method table entries video playback takes over: EndScene and Reset.
#pragma once

namespace mod_kirovideo {

// Once, at the first play; false (error 5) when the device or its table is missing or the table
// cannot be unprotected.
bool InstallDeviceHooks();
// Each entry is put back only while it still holds this module's hook.
void RemoveDeviceHooks();

}  // namespace mod_kirovideo
