// The vendor's G-key SDK, found through the registry and used only when it starts, and the
// wrappers of the host's start-up and shut-down calls that start and stop it.
#pragma once

namespace pointerinput {

int __cdecl WrappedSdkStart();
int __cdecl WrappedSdkStop();

}  // namespace pointerinput
