#include "key_wrappers.h"

#include "common/probes.h"
#include "core/key_codes.h"
#include "plugin_state.h"

namespace pointerinput {

namespace m = host::mousestate;

namespace {
char g_nameText[16];
}  // namespace

bool HOST_THISCALL WrappedIsPressed(void* object, std::uint32_t code) {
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

std::uint32_t HOST_THISCALL WrappedRedefinitionKey(void* object) {
    const std::uint32_t hostCode = g_host.redefinitionKey ? g_host.redefinitionKey(object) : kHostNoKey;
    return RedefinitionCode(hostCode, g_gkeysNew, g_gkeysOld);
}

const char* __cdecl Button4Name() { return "MOUSE BTN 4"; }
const char* __cdecl Button5Name() { return "MOUSE BTN 5"; }

}  // namespace pointerinput

extern "C" std::uint32_t __cdecl pointerinput_NewExtraButton(void* menu) {
    using namespace pointerinput;
    const std::uint32_t code = NewExtraButtonCode(g_gkeysNew, g_gkeysOld);
    auto* field = static_cast<std::uint8_t*>(menu) + m::kMenuNewButtonCode;
    if (fk::IsPlausiblePtr(menu) && fk::IsValidWritePtr(field, 4)) *reinterpret_cast<std::uint32_t*>(field) = code;
    return code;
}

extern "C" const char* __cdecl pointerinput_CodeName(std::uint32_t code) {
    using namespace pointerinput;
    return FormatCodeName(code, g_nameText, sizeof g_nameText) ? g_nameText : nullptr;
}

asm(R"(
    .text
    .globl _pointerinput_ExtraButtonEntry
_pointerinput_ExtraButtonEntry:
    push %esi
    call _pointerinput_NewExtraButton
    add $4, %esp
    ret

    .globl _pointerinput_CodeNameEntry
_pointerinput_CodeNameEntry:
    pushl 4(%esp)
    call _pointerinput_CodeName
    add $4, %esp
    ret
)");
