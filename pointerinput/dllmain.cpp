// The DLL entry: on a 1.0 US or European executable the host's mouse input is redirected to raw
// input and the key tests, redefinition and the names of buttons 4 and 5 are extended; any other
// executable makes the entry report failure, so the DLL is not kept. Each write is framed by its own protection change,
// skipped when that change fails and then reported as refused. Nothing is undone on detach.
#include <windows.h>

#include <cstring>

#include "common/patch.h"
#include "common/refusal.h"
#include "common/startlog.h"
#include "forwarded_calls.h"
#include "key_wrappers.h"
#include "plugin_state.h"
#include "raw_input.h"

namespace pointerinput {

namespace {

namespace m = host::mousestate;

constexpr char kPlugin[] = "pointerinput";

template <class Fn>
void* Code(Fn fn) {
    return reinterpret_cast<void*>(fn);
}

// Every write goes through the refusal report; a refused one leaves the host's code as it was.
bool Noted(bool installed, const char* part, fk::HostAddr site) {
    return fk::NoteInstalled(installed, kPlugin, part, site);
}

// Redirects the call at `site` and returns the routine it called before; null when refused.
void* Redirect(const char* part, fk::HostAddr site, void* target) {
    void* previous = fk::PatchCall(site, target);
    Noted(previous != nullptr, part, site);
    return previous;
}

template <class Fn>
Fn Wrap(const char* part, fk::HostAddr site, void* wrapper) {
    return reinterpret_cast<Fn>(Redirect(part, site, wrapper));
}

void RepointWindowProc(fk::HostAddr operand) {
    WNDPROC* hostCell = nullptr;
    std::memcpy(&hostCell, reinterpret_cast<const void*>(operand), sizeof hostCell);
    g_windowProcCell = &WindowProc;
    WNDPROC* ours = &g_windowProcCell;
    if (Noted(fk::WriteCode(operand, &ours, sizeof ours), "window procedure", operand)) g_host.windowProcCell = hostCell;
}

void InstallPatches(const m::BuildSites& sites) {
    Noted(fk::WriteJump(m::kMouseUpdateEntry, Code(&MouseUpdate)), "mouse update", m::kMouseUpdateEntry);
    Noted(fk::WriteJump(m::kCapabilityQueryEntry, Code(&QueryMouseCapabilities)), "capabilities",
          m::kCapabilityQueryEntry);

    Redirect("raw input", m::kMouseSetupCall, Code(&RegisterRawMouse));
    const std::uint8_t ret = 0xC3;
    Noted(fk::WriteCode(m::kReturnAtOnceRoutine, &ret, 1), "raw input", m::kReturnAtOnceRoutine);

    RepointWindowProc(sites.windowProcOperand);

    Redirect("extra buttons", m::kExtraButtonCall, Code(&pointerinput_ExtraButtonEntry));
    g_host.isPressed = Wrap<m::KeyTestFn>("key tests", m::kIsPressedCall, Code(&WrappedIsPressed));
    g_host.isReleased = Wrap<m::KeyTestFn>("key tests", m::kIsReleasedCall, Code(&WrappedIsReleased));
    g_host.isGKeyDown = Wrap<m::KeyTestFn>("key tests", m::kIsGKeyDownCall, Code(&WrappedIsGKeyDown));
    for (fk::HostAddr site : m::kIsGKeyDownCalls) {
        if (site != m::kIsGKeyDownCall) Redirect("key tests", site, Code(&WrappedIsGKeyDown));
    }
    pointerinput_RedefinitionKeyTarget =
        Redirect("redefinition", m::kRedefinitionKeyCall, Code(&pointerinput_RedefinitionKeyStub));

    Redirect("button names", m::kButton4NameCall, Code(&Button4Name));
    Redirect("button names", m::kButton5NameCall, Code(&Button5Name));
    // The jumps at m::kCodeNameJumps that would name the plug-in's codes are not written: where the
    // host keeps the key code there and how that code returns are not known, and a wrong guess
    // would break the controls menu.

    pointerinput_SdkStartTarget = Redirect("G-key SDK", sites.sdkStartCall, Code(&pointerinput_SdkStartStub));
    pointerinput_SdkStopTarget = Redirect("G-key SDK", sites.sdkStopCall, Code(&pointerinput_SdkStopStub));
}

}  // namespace

}  // namespace pointerinput

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    namespace m = host::mousestate;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    fk::startlog::Begin("pointerinput");
    const bool us = m::IsUs10();
    const bool eu = !us && m::IsEu10();
    fk::startlog::Host(us ? "1.0 US" : eu ? "1.0 European" : "neither 1.0 US nor 1.0 European: the plug-in does not load");
    if (us || eu) pointerinput::InstallPatches(us ? m::kUsSites : m::kEuSites);
    fk::startlog::EndStartup();
    return us || eu ? TRUE : FALSE;
}
