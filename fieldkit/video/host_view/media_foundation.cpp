#include "video/host_view/media_foundation.h"

namespace mod_kirovideo {

namespace {

MediaFoundation g_mf{};
bool g_loaded = false;

template <class Fn>
bool Look(HMODULE module, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return out != nullptr;
}

}  // namespace

bool LoadMediaFoundation() {
    if (g_loaded) return true;
    // The DLLs stay loaded for the process: a decode thread that outlives the bounded wait at
    // unload still runs their code, and freeing libraries inside the unload entry is unsafe.
    HMODULE plat = LoadLibraryW(L"mfplat.dll");
    HMODULE readWrite = plat ? LoadLibraryW(L"mfreadwrite.dll") : nullptr;
    MediaFoundation mf{};
    const bool found = readWrite && Look(plat, "MFStartup", mf.startup) && Look(plat, "MFShutdown", mf.shutdown) &&
                       Look(plat, "MFCreateAttributes", mf.createAttributes) &&
                       Look(plat, "MFCreateMediaType", mf.createMediaType) &&
                       Look(readWrite, "MFCreateSourceReaderFromURL", mf.createSourceReaderFromUrl);
    if (!found) {
        if (readWrite) FreeLibrary(readWrite);
        if (plat) FreeLibrary(plat);
        return false;
    }
    g_mf = mf;
    g_loaded = true;
    return true;
}

const MediaFoundation& Mf() { return g_mf; }

}  // namespace mod_kirovideo
