// The DLL entry: on a 1.0 US or European executable the host's mouse input is redirected to raw
// input and the key tests, redefinition and the names of buttons 4 and 5 are extended; any other
// executable makes the entry report failure, so the DLL is not kept. Each write is framed by its own protection change
// and skipped when that change fails. Nothing is undone on detach.
#include <windows.h>

#include <cstring>

#include "common/patch.h"
#include "forwarded_calls.h"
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
    pointerinput_RedefinitionKeyTarget = fk::PatchCall(m::kRedefinitionKeyCall, Code(&pointerinput_RedefinitionKeyStub));

    fk::PatchCall(m::kButton4NameCall, Code(&Button4Name));
    fk::PatchCall(m::kButton5NameCall, Code(&Button5Name));
    // The jumps at m::kCodeNameJumps that would name the plug-in's codes are not written: where the
    // host keeps the key code there and how that code returns are not known, and a wrong guess
    // would break the controls menu.

    pointerinput_SdkStartTarget = fk::PatchCall(sites.sdkStartCall, Code(&pointerinput_SdkStartStub));
    pointerinput_SdkStopTarget = fk::PatchCall(sites.sdkStopCall, Code(&pointerinput_SdkStopStub));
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
