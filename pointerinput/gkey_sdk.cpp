/*
 * Finds the G-key SDK library through the registry, starts it after the host's own start-up
 * routine reports zero, and stops it after the host's shut-down routine. While it runs, its
 * callback feeds key events into the G-key accumulator. g_sdkInUse ties the two ends together:
 * shutdown is called only after a successful start. The exports give others read access to that
 * flag and to the new and old key blocks.
 */
#include "forwarded_calls.h"

#include <windows.h>

#include "common/export.h"
#include "plugin_state.h"

namespace pointerinput {

namespace {

constexpr wchar_t kSdkKey[] = L"SOFTWARE\\Classes\\CLSID\\{7BDED654-F278-4977-A20F-6E72A0D07859}\\ServerBinary";
constexpr DWORD kPathBytes = 520;

using SdkCallback = void(__cdecl*)(std::uint32_t event, const wchar_t* keyName, void* context);
struct SdkContext {
    SdkCallback callback;
    void* context;
};

using InitFn = BOOL(__cdecl*)(SdkContext*);
using ShutdownFn = void(__cdecl*)();

struct SdkFunctions {
    InitFn init;
    FARPROC initWithoutCallback;
    FARPROC initWithoutContext;
    FARPROC isMouseButtonPressed;
    FARPROC getMouseButtonString;
    FARPROC isKeyboardGkeyPressed;
    FARPROC getKeyboardGkeyString;
    ShutdownFn shutdown;
};
SdkFunctions g_sdk = {};
// Static storage keeps the context alive after StartSdk returns, as the SDK is handed its address.
SdkContext g_context = {};

// The key name and context are not needed, since the event word alone identifies the key and its
// state.
void __cdecl OnSdkKey(std::uint32_t event, const wchar_t*, void*) { ApplySdkEvent(g_gkeysAccumulator, event); }

HMODULE LoadSdk() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSdkKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
    wchar_t path[kPathBytes / sizeof(wchar_t)] = {};
    // The size is in bytes, so the buffer holds 260 wide characters. A longer value makes the
    // query fail, and the SDK counts as absent.
    DWORD size = kPathBytes;
    DWORD type = 0;
    const LONG read = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return nullptr;
    path[kPathBytes / sizeof(wchar_t) - 1] = 0;  // a value stored without its terminator
    return path[0] ? LoadLibraryW(path) : nullptr;
}

bool StartSdk() {
    HMODULE sdk = LoadSdk();
    if (!sdk) return false;
    g_sdk.init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(sdk, "LogiGkeyInit")));
    g_sdk.initWithoutCallback = GetProcAddress(sdk, "LogiGkeyInitWithoutCallback");
    g_sdk.initWithoutContext = GetProcAddress(sdk, "LogiGkeyInitWithoutContext");
    g_sdk.isMouseButtonPressed = GetProcAddress(sdk, "LogiGkeyIsMouseButtonPressed");
    g_sdk.getMouseButtonString = GetProcAddress(sdk, "LogiGkeyGetMouseButtonString");
    g_sdk.isKeyboardGkeyPressed = GetProcAddress(sdk, "LogiGkeyIsKeyboardGkeyPressed");
    g_sdk.getKeyboardGkeyString = GetProcAddress(sdk, "LogiGkeyGetKeyboardGkeyString");
    g_sdk.shutdown = reinterpret_cast<ShutdownFn>(reinterpret_cast<void*>(GetProcAddress(sdk, "LogiGkeyShutdown")));
    // All eight entry points must be present although only init and shutdown are called here; a
    // library lacking one is not started.
    if (!g_sdk.init || !g_sdk.initWithoutCallback || !g_sdk.initWithoutContext || !g_sdk.isMouseButtonPressed ||
        !g_sdk.getMouseButtonString || !g_sdk.isKeyboardGkeyPressed || !g_sdk.getKeyboardGkeyString ||
        !g_sdk.shutdown) {
        return false;
    }
    // The context must be filled before init receives it.
    g_context = {&OnSdkKey, nullptr};
    return g_sdk.init(&g_context) != 0;
}

}  // namespace

}  // namespace pointerinput

// After the host's start-up routine: its non-zero result passes as 1; on zero the SDK is started.
std::uint32_t __cdecl pointerinput_AfterSdkStart(std::uint32_t hostResult) {
    using namespace pointerinput;
    if (hostResult != 0) return 1;
    // A failed start only leaves the flag false. The host sees 0 either way, so the caller cannot
    // tell from the result whether the SDK runs.
    g_sdkInUse = StartSdk();
    return 0;
}

// After the host's shut-down routine: the SDK is stopped; the host's result passes unchanged.
std::uint32_t __cdecl pointerinput_AfterSdkStop(std::uint32_t hostResult) {
    using namespace pointerinput;
    if (g_sdkInUse) {
        g_sdk.shutdown();
        // Clearing the flag makes a repeated stop call harmless to the SDK: shutdown is not called
        // twice for one start.
        g_sdkInUse = false;
    }
    return hostResult;
}

FK_EXPORT int __cdecl PointerInput_UsesGKeys() { return pointerinput::g_sdkInUse ? 1 : 0; }
// The pointer leads to the live block, not a snapshot, so its contents change as frames pass; the
// caller must not free it.
FK_EXPORT const unsigned char* __cdecl PointerInput_GetNewGKeysState() { return pointerinput::g_gkeysNew.bytes; }
FK_EXPORT const unsigned char* __cdecl PointerInput_GetOldGKeysState() { return pointerinput::g_gkeysOld.bytes; }
