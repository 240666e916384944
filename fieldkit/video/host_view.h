// Video playback as it meets the host and the platform, and the only room that reads host memory
// or calls Direct3D, Media Foundation or waveOut: the host's device and main window (here), the
// clip folder scan (host_view/folder_scan.cpp), starting and stopping the decode thread
// (host_view/playback.cpp, host_view/decode_thread.cpp) and the drawing on the device
// (host_view/presentation.cpp).
#pragma once
#include <windows.h>
#include <d3d9.h>

namespace mod_kirovideo {

// The method table of the host's Direct3D 9 device, probed readable up to `slots` entries; null
// when there is no device or no table.
void** DeviceMethodTable(int slots);
// The host's main window is missing or is the foreground window.
bool IsHostWindowInFront();

// Fills the clip list from a folder (null: none); the number of clips.
int ScanFolder(const char* folder);

// KIROVideo_Play under the module lock: stops the running clip, installs the device hooks and
// starts the decode thread for the path (null: none). 1 when it started.
int StartClip(const char* path, int allowSkip);
// Stops the running clip and waits for its thread (under the module lock).
void StopClip();
// The same for an unload, under the loader lock: the wait is bounded.
void StopClipForUnload();

// The EndScene hook's work while a clip plays: uploads a new picture, covers the screen and draws
// the picture over it.
void PresentFrame(IDirect3DDevice9* device);
// Releases the video texture and the state block (on the device's thread).
void ReleaseDeviceObjects();

}  // namespace mod_kirovideo
