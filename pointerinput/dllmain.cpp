// The DLL entry: on a 1.0 US or European executable the host's mouse input is redirected to raw
// input and the key tests, redefinition and names are extended; any other executable makes the
// entry report failure, so the DLL is not kept. Each write is framed by its own protection change
// and skipped when that change fails. Nothing is undone on detach.
#include <windows.h>

#include <cstring>

#include "common/patch.h"
#include "gkey_sdk.h"
#include "key_wrappers.h"
#include "plugin_state.h"
#include "raw_input.h"

namespace pointerinput {

namespace {

namespace m = host::mousestate;

template <class Fn>
void* Code(Fn fn) {
    return reinterpret_cast<void*>(fn);
}

template <class Fn>
Fn Wrap(fk::HostAddr site, void* wrapper) {
    return reinterpret_cast<Fn>(fk::PatchCall(site, wrapper));
}

void RepointWindowProc(fk::HostAddr operand) {
    WNDPROC* hostCell = nullptr;
    std::memcpy(&hostCell, reinterpret_cast<const void*>(operand), sizeof hostCell);
    g_windowProcCell = &WindowProc;
    WNDPROC* ours = &g_windowProcCell;
    if (fk::WriteCode(operand, &ours, sizeof ours)) g_host.windowProcCell = hostCell;
}

void InstallPatches(const m::BuildSites& sites) {
    fk::WriteJump(m::kMouseUpdateEntry, Code(&MouseUpdate));
    fk::WriteJump(m::kCapabilityQueryEntry, Code(&QueryMouseCapabilities));

    fk::PatchCall(m::kMouseSetupCall, Code(&RegisterRawMouse));
    const std::uint8_t ret = 0xC3;
    fk::WriteCode(m::kReturnAtOnceRoutine, &ret, 1);

    RepointWindowProc(sites.windowProcOperand);

    fk::PatchCall(m::kExtraButtonCall, Code(&pointerinput_ExtraButtonEntry));
    g_host.isPressed = Wrap<m::KeyTestFn>(m::kIsPressedCall, Code(&WrappedIsPressed));
    g_host.isReleased = Wrap<m::KeyTestFn>(m::kIsReleasedCall, Code(&WrappedIsReleased));
    g_host.isGKeyDown = Wrap<m::KeyTestFn>(m::kIsGKeyDownCall, Code(&WrappedIsGKeyDown));
    for (fk::HostAddr site : m::kIsGKeyDownCalls) {
        if (site != m::kIsGKeyDownCall) fk::PatchCall(site, Code(&WrappedIsGKeyDown));
    }
    g_host.redefinitionKey = Wrap<m::RedefinitionKeyFn>(m::kRedefinitionKeyCall, Code(&WrappedRedefinitionKey));

    fk::PatchCall(m::kButton4NameCall, Code(&Button4Name));
    fk::PatchCall(m::kButton5NameCall, Code(&Button5Name));
    for (fk::HostAddr site : m::kCodeNameJumps) fk::WriteJump(site, Code(&pointerinput_CodeNameEntry));

    g_host.sdkStart = Wrap<m::HostRoutineFn>(sites.sdkStartCall, Code(&WrappedSdkStart));
    g_host.sdkStop = Wrap<m::HostRoutineFn>(sites.sdkStopCall, Code(&WrappedSdkStop));
}

}  // namespace

}  // namespace pointerinput

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    namespace m = host::mousestate;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    if (m::IsUs10()) {
        pointerinput::InstallPatches(m::kUsSites);
    } else if (m::IsEu10()) {
        pointerinput::InstallPatches(m::kEuSites);
    } else {
        return FALSE;
    }
    return TRUE;
}
