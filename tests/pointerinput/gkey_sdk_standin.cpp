// Stand-in for the vendor's G-key SDK DLL in the tests: the documented entry points, with the
// callback the plug-in registers kept so that a test can raise key events through it, and counts
// of the starts and stops.
#include <windows.h>

#include <cstdint>

namespace {

using Callback = void(__cdecl*)(std::uint32_t event, const wchar_t* name, void* context);
struct Context {
    Callback callback;
    void* context;
};

Context g_context = {};
int g_inits = 0;
int g_shutdowns = 0;

struct Job {
    Context context;
    std::uint32_t event;
};

DWORD WINAPI RaiseOnSdkThread(void* p) {
    const Job& j = *static_cast<Job*>(p);
    j.context.callback(j.event, L"G", j.context.context);
    return 0;
}

}  // namespace

#define STANDIN_EXPORT extern "C" __declspec(dllexport)

STANDIN_EXPORT BOOL __cdecl LogiGkeyInit(Context* context) {
    ++g_inits;
    if (!context || !context->callback) return FALSE;
    g_context = *context;
    return TRUE;
}
STANDIN_EXPORT BOOL __cdecl LogiGkeyInitWithoutCallback() { return TRUE; }
STANDIN_EXPORT BOOL __cdecl LogiGkeyInitWithoutContext(Callback) { return TRUE; }
STANDIN_EXPORT BOOL __cdecl LogiGkeyIsMouseButtonPressed(int) { return FALSE; }
STANDIN_EXPORT const wchar_t* __cdecl LogiGkeyGetMouseButtonString(int) { return L""; }
STANDIN_EXPORT BOOL __cdecl LogiGkeyIsKeyboardGkeyPressed(int, int) { return FALSE; }
STANDIN_EXPORT const wchar_t* __cdecl LogiGkeyGetKeyboardGkeyString(int, int) { return L""; }
STANDIN_EXPORT void __cdecl LogiGkeyShutdown() {
    ++g_shutdowns;
    g_context = {};
}

// Test controls: raise an event as the SDK would, from a thread of its own.
STANDIN_EXPORT void __cdecl StandinRaise(std::uint32_t event) {
    if (!g_context.callback) return;
    Job job{g_context, event};
    HANDLE thread = CreateThread(nullptr, 0, &RaiseOnSdkThread, &job, 0, nullptr);
    if (thread) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}
STANDIN_EXPORT int __cdecl StandinInits() { return g_inits; }
STANDIN_EXPORT int __cdecl StandinShutdowns() { return g_shutdowns; }
