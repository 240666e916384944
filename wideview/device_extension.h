// The host's device-system request function taught five aspect-ratio requests (23-27), and its
// request 1 and mode-list release made to drop the aspect list.
#pragma once
#include "common/patch_list.h"

namespace wideview {

struct DeviceSystemSites {
    fk::HostAddr requestFunction = 0;  // D
    fk::HostAddr releaseRoutine = 0;   // R, 0 when not found
};

// Resolves D, R and G from the host, copies the request jump table and builds the stubs the
// patch rows point at (targets kRequestTableCopy, kModeSelectStub, kReleaseStub). False when the
// request function cannot be read: the extension is left out.
bool PrepareDeviceExtension(fk::HostAddr* targets, DeviceSystemSites* sites);

}  // namespace wideview
