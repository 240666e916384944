// The DLL entry: starts the feature modules in their fixed order on attach and stops them in
// their fixed order on detach.
#include <windows.h>

#include "module_registry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            DisableThreadLibraryCalls(instance);
            fk::frame::RunAttach(instance, reserved);
            break;
        case DLL_PROCESS_DETACH:
            fk::frame::RunDetach(instance, reserved);
            break;
        default:
            break;
    }
    return TRUE;
}
