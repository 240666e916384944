// Media Foundation entry points, looked up by name when the first clip plays: the plug-in does not
// import Media Foundation, so it loads, and its other modules work, on a Windows without it.
#pragma once
#include <windows.h>
#include <mfidl.h>
#include <mfreadwrite.h>

namespace mod_kirovideo {

struct MediaFoundation {
    HRESULT(WINAPI* startup)(ULONG version, DWORD flags);
    HRESULT(WINAPI* shutdown)();
    HRESULT(WINAPI* createAttributes)(IMFAttributes** attributes, UINT32 initialSize);
    HRESULT(WINAPI* createMediaType)(IMFMediaType** type);
    HRESULT(WINAPI* createSourceReaderFromUrl)(const WCHAR* url, IMFAttributes* attributes, IMFSourceReader** reader);
};

// Loads mfplat.dll and mfreadwrite.dll and looks the entries up, once; false while either DLL or
// entry is missing (tried again at the next call). Called under the module lock before a decode
// thread starts.
bool LoadMediaFoundation();

// The entries; valid once LoadMediaFoundation returned true.
const MediaFoundation& Mf();

}  // namespace mod_kirovideo
