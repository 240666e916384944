/*
 * Extends the host's key tests and key redefinition with the plug-in's codes. Each test asks the
 * host first and consults the new G-key block only when the host says no, so a host yes is never
 * overturned.
 */
#include "key_wrappers.h"

#include "common/probes.h"
#include "core/key_codes.h"
#include "forwarded_calls.h"
#include "plugin_state.h"

namespace pointerinput {

namespace m = host::mousestate;

bool HOST_THISCALL WrappedIsPressed(void* object, std::uint32_t code) {
    // The pointer is null when the call site could not be redirected; the plug-in's own test then
    // decides alone.
    if (g_host.isPressed && g_host.isPressed(object, code)) return true;
    return CodeIsPressed(code, g_gkeysNew);
}

bool HOST_THISCALL WrappedIsReleased(void* object, std::uint32_t code) {
    if (g_host.isReleased && g_host.isReleased(object, code)) return true;
    return CodeIsReleased(code, g_gkeysNew);
}

bool HOST_THISCALL WrappedIsGKeyDown(void* object, std::uint32_t code) {
    if (g_host.isGKeyDown && g_host.isGKeyDown(object, code)) return true;
    return CodeIsGKeyDown(code, g_gkeysNew);
}

const char* __cdecl Button4Name() { return "MOUSE BTN 4"; }
const char* __cdecl Button5Name() { return "MOUSE BTN 5"; }

}  // namespace pointerinput

extern "C" std::uint32_t __cdecl pointerinput_NewExtraButton(void* menu) {
    using namespace pointerinput;
    const std::uint32_t code = NewExtraButtonCode(g_gkeysNew, g_gkeysOld);
    auto* field = static_cast<std::uint8_t*>(menu) + m::kMenuNewButtonCode;
    // The field receives 0 when no button is new, and the code is returned even if the field
    // cannot be written.
    if (fk::IsPlausiblePtr(menu) && fk::IsValidWritePtr(field, 4)) *reinterpret_cast<std::uint32_t*>(field) = code;
    return code;
}

// After the host's routine for the key pressed for redefinition: a new G-key stands in for the
// host's "no key".
std::uint32_t __cdecl pointerinput_AfterRedefinitionKey(std::uint32_t hostResult) {
    using namespace pointerinput;
    return RedefinitionCode(hostResult, g_gkeysNew, g_gkeysOld);
}

// Passes esi on as the menu argument, removes it after the cdecl call and leaves the code in eax
// for the host.
asm(R"(
    .text
    .globl _pointerinput_ExtraButtonEntry
_pointerinput_ExtraButtonEntry:
    push %esi
    call _pointerinput_NewExtraButton
    add $4, %esp
    ret
)");
