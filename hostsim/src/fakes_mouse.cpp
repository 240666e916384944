// Fakes of the host's mouse input places: the mouse update and capability routines, the mouse
// set-up call, the window procedure cells, the wrapped start/stop, key-test, redefinition and
// name calls, and the cells the raw-mouse plug-in reads when it loads.
#include <cstring>

#include "common/host/mousestate.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/mouse_input.h"
#include "hostsim/record.h"

namespace hostsim {

namespace {

namespace m = host::mousestate;

// Two separate cells, so a replaced window procedure can be traced to one build's cell. Their
// addresses are handed to the host image, which is why they have static storage.
WNDPROC g_usCell = nullptr;
WNDPROC g_euCell = nullptr;

void HOST_THISCALL FakeMouseUpdate(void*) { CountCall("HostMouseUpdate"); }
// Hands the record back exactly as it came, without filling anything in.
void* __stdcall FakeCapabilityQuery(void* record) {
    CountCall("HostCapabilityQuery");
    return record;
}
int __cdecl FakeMouseSetup() {
    CountCall("HostMouseSetup");
    return 7;
}
void __cdecl FakeReturnAtOnceRoutine() { CountCall("HostRoutine7469A0"); }
int __cdecl FakeSdkStartRoutine() {
    CountCall("HostSdkStart");
    return Mouse().hostSdkStartResult;
}
int __cdecl FakeSdkStopRoutine() {
    CountCall("HostSdkStop");
    return Mouse().hostSdkStopResult;
}
// Serves the pressed, released and G-key call sites alike. They share one call count and one
// answer: true only for the code stored in hostPressedCode.
bool HOST_THISCALL FakeKeyTest(void*, std::uint32_t code) {
    CountCall("HostKeyTest");
    return code == Mouse().hostPressedCode;
}
std::uint32_t HOST_THISCALL FakeRedefinitionKey(void*) {
    CountCall("HostRedefinitionKey");
    return Mouse().hostRedefinitionCode;
}
std::uint32_t __cdecl FakeExtraButton() {
    CountCall("HostExtraButton");
    return 0;
}
// The three name fakes return fixed strings and, unlike the others here, are not counted.
const char* __cdecl FakeButton4Name() { return kHostButton4Name; }
const char* __cdecl FakeButton5Name() { return kHostButton5Name; }
const char* __cdecl FakeCodeName(std::uint32_t) { return kHostCodeName; }

template <class Fn>
const void* Code(Fn fn) {
    return reinterpret_cast<const void*>(fn);
}

// The record is rebuilt first, because the writes that follow store pointers to its members in the
// host image.
void LayOutMouse() {
    MouseHost& mouse = Mouse();
    // Destroying and rebuilding in place resets the members without needing an assignment
    // operator, and the object keeps its address.
    mouse.~MouseHost();
    new (&mouse) MouseHost{};
    mouse.hostRedefinitionCode = 1056;
    // Stores the address of gameWindow, not the handle itself, so a handle assigned later is seen
    // through the same pointer.
    host::Field<void*>(mouse.globalRecord, m::kWindowRecord) = &mouse.gameWindow;
    WriteHost<void*>(m::kInversionObjectCell, mouse.inversionObject);
    WriteHost<void*>(m::kGlobalRecordCell, mouse.globalRecord);
    // Also a pointer: changing currentTime later needs no further write to the host image.
    WriteHost<void*>(m::kCurrentTimeCell, &mouse.currentTime);
    WriteHost<std::int32_t>(m::kMouseUpdateEnabled, 1);

    PlaceJump(m::kMouseUpdateEntry, Code(&FakeMouseUpdate));
    PlaceJump(m::kCapabilityQueryEntry, Code(&FakeCapabilityQuery));
    PlaceHostCall(m::kMouseSetupCall, Code(&FakeMouseSetup));
    PlaceJump(m::kReturnAtOnceRoutine, Code(&FakeReturnAtOnceRoutine));

    // Both cells are put back to the host's procedure, so a replacement from an earlier run does
    // not carry over.
    g_usCell = g_euCell = &HostWindowProc;
    // There are two steps of indirection: the operand holds the address of the cell, and the cell
    // holds the procedure.
    WriteHost<WNDPROC*>(m::kUsSites.windowProcOperand, &g_usCell);
    WriteHost<WNDPROC*>(m::kEuSites.windowProcOperand, &g_euCell);
    // The sites of both builds are prepared together, so the layout does not have to know which
    // build will be used.
    for (const m::BuildSites& sites : {m::kUsSites, m::kEuSites}) {
        PlaceHostCall(sites.sdkStartCall, Code(&FakeSdkStartRoutine));
        PlaceHostCall(sites.sdkStopCall, Code(&FakeSdkStopRoutine));
    }

    PlaceHostCall(m::kIsPressedCall, Code(&FakeKeyTest));
    PlaceHostCall(m::kIsReleasedCall, Code(&FakeKeyTest));
    for (Addr site : m::kIsGKeyDownCalls) PlaceHostCall(site, Code(&FakeKeyTest));
    PlaceHostCall(m::kRedefinitionKeyCall, Code(&FakeRedefinitionKey));
    PlaceHostCall(m::kExtraButtonCall, Code(&FakeExtraButton));
    PlaceHostCall(m::kButton4NameCall, Code(&FakeButton4Name));
    PlaceHostCall(m::kButton5NameCall, Code(&FakeButton5Name));
    for (Addr site : m::kCodeNameJumps) PlaceJump(site, Code(&FakeCodeName));
}

LayoutRegistrar g_mouse(50, &LayOutMouse);

}  // namespace

MouseHost& Mouse() {
    static MouseHost host;
    return host;
}

// Records the message before default handling, which can itself send more. A WM_CLOSE is therefore
// stored ahead of the WM_DESTROY it leads to.
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Mouse().messages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

// Returns the address of the cell, so a caller can both read the current procedure and put in
// another.
WNDPROC* UsWindowProcCell() { return &g_usCell; }
WNDPROC* EuWindowProcCell() { return &g_euCell; }

}  // namespace hostsim
