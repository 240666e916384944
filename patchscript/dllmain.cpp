// patchscript.asi: applies the byte patches listed in ".\sprint.txt" once, when attached.
#include <windows.h>

#include "common/patch.h"
#include "common/startlog.h"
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
        fk::startlog::Note(text.empty() ? "patch file: .\\sprint.txt is missing or empty" : "patch file: .\\sprint.txt");
        patchscript::RunScript(text, &ApplyWrite);
    } catch (...) {
        // Out of memory while reading a huge file: the remaining lines are not applied.
    }
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("patchscript");
        fk::startlog::HostUs10();
        RunPatchFile();
        fk::startlog::EndStartup();
    }
    return TRUE;
}
