// patchscript.asi: applies the byte patches listed in ".\sprint.txt" once, when attached.
#include <windows.h>

#include "common/patch.h"
#include "core/script.h"

namespace {

constexpr char kScriptPath[] = ".\\sprint.txt";

// A range whose protection cannot be changed is skipped; the other lines still apply.
void ApplyWrite(const patchscript::PatchWrite& write) {
    fk::WriteCode(write.address, write.bytes.data(), write.bytes.size());
}

void RunPatchFile() {
    try {
        const std::string text = patchscript::ReadScriptFile(kScriptPath);
        patchscript::RunScript(text, &ApplyWrite);
    } catch (...) {
        // Out of memory while reading a huge file: the remaining lines are not applied.
    }
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) RunPatchFile();
    return TRUE;
}
