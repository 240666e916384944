// The converter's two windows: "Plexa" with its menu, header list, record list and status bar,
// and the "Converting ..." window showing the text being compiled.
#pragma once

#include <windows.h>

#include "converter_seams.h"

namespace iplconv::win {

struct ConverterWindows {
    HWND main = nullptr;
    HWND converting = nullptr;
};

// Creates both windows hidden, with English captions; closing the main window ends the message
// loop. Returns null handles when a window cannot be created.
ConverterWindows CreateConverterWindows(HINSTANCE instance, ConverterSeams seams);

// Creates the windows with the system dialogs, shows the main window and runs the message loop.
int RunConverterWindow(HINSTANCE instance, int showCommand);

}  // namespace iplconv::win
