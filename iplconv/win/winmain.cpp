// iplconv.exe: with arguments the command line converts files; without, the window opens.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "../cli/command_line.h"
#include "converter_window.h"

namespace {

// A window program has no console of its own: write to the caller's console when it has one and
// the standard streams were not redirected.
void AttachCallerConsole() {
    const bool outMissing = GetStdHandle(STD_OUTPUT_HANDLE) == nullptr;
    const bool errMissing = GetStdHandle(STD_ERROR_HANDLE) == nullptr;
    if (!(outMissing || errMissing) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (outMissing) std::freopen("CONOUT$", "w", stdout);
    if (errMissing) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (__argc > 1) {
        AttachCallerConsole();
        return iplconv::RunCommandLine(std::vector<std::string>(__argv + 1, __argv + __argc), stdin,
                                       stdout, stderr);
    }
    return iplconv::win::RunConverterWindow(instance, showCommand);
}
