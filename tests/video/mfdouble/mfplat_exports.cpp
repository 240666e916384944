// The media double's mfplat.dll: start-up and shut-down, attribute stores and media types, the
// reader behind the double's mfreadwrite.dll, and the test's controls and counters.
#include <windows.h>
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <cstring>
#include <string>

#include "clip_recipe.h"
#include "media_objects.h"
#include "source_reader.h"

namespace mfdouble {
namespace {

volatile LONG g_startups = 0, g_shutdowns = 0, g_readers = 0, g_processingAsked = 0;
volatile LONG g_failStartup = 0, g_failAttributes = 0;

bool ReadClip(const wchar_t* path, std::string& text) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[1024];
    DWORD read = 0;
    const BOOL ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    text.assign(buffer, ok ? read : 0);
    return ok;
}

}  // namespace
}  // namespace mfdouble

using namespace mfdouble;

extern "C" {

__declspec(dllexport) HRESULT WINAPI MFStartup(ULONG, DWORD) {
    if (g_failStartup) return E_FAIL;
    InterlockedIncrement(&g_startups);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI MFShutdown() {
    InterlockedIncrement(&g_shutdowns);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI MFCreateAttributes(IMFAttributes** attributes, UINT32) {
    if (!attributes) return E_POINTER;
    *attributes = nullptr;
    if (g_failAttributes) return E_OUTOFMEMORY;
    *attributes = new Attributes;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI MFCreateMediaType(IMFMediaType** type) {
    if (!type) return E_POINTER;
    *type = new MediaType;
    return S_OK;
}

// MFCreateSourceReaderFromURL of the double's mfreadwrite.dll.
__declspec(dllexport) HRESULT MfDoubleCreateSourceReader(const WCHAR* url, IMFAttributes* attributes,
                                                         IMFSourceReader** reader) {
    if (!reader) return E_POINTER;
    *reader = nullptr;
    UINT32 processing = 0;
    if (attributes && SUCCEEDED(attributes->GetUINT32(MF_SOURCE_READER_ENABLE_VIDEO_PROCESSING, &processing)) &&
        processing) {
        InterlockedIncrement(&g_processingAsked);
    }
    std::string text;
    if (!url || !ReadClip(url, text)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    ClipRecipe recipe;
    if (!ParseClipRecipe(text, recipe) || recipe.fail == Failure::kOpen) return MF_E_UNSUPPORTED_BYTESTREAM_TYPE;
    InterlockedIncrement(&g_readers);
    *reader = new SourceReader(recipe);
    return S_OK;
}

// Counters: "live" (objects not yet released), "startups", "shutdowns", "readers" (opened),
// "processing" (readers asked for video processing); -1 for another name.
__declspec(dllexport) LONG MfDoubleCounter(const char* name) {
    const struct {
        const char* name;
        volatile LONG* value;
    } kCounters[] = {{"live", &g_liveObjects},     {"startups", &g_startups},
                     {"shutdowns", &g_shutdowns},  {"readers", &g_readers},
                     {"processing", &g_processingAsked}};
    for (const auto& c : kCounters) {
        if (name && std::strcmp(name, c.name) == 0) return *c.value;
    }
    return -1;
}

// Makes "startup" (MFStartup) or "attributes" (MFCreateAttributes) fail from now on; "" ends both.
__declspec(dllexport) void MfDoubleSetFailure(const char* step) {
    const std::string s = step ? step : "";
    InterlockedExchange(&g_failStartup, s == "startup");
    InterlockedExchange(&g_failAttributes, s == "attributes");
}

}  // extern "C"
