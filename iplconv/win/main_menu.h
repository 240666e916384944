// The main window's menu: "File", "Extra" with the "Language" submenu, "Help".
#pragma once

#include <windows.h>

#include "captions.h"

namespace iplconv::win {

HMENU BuildMainMenu();

// Sets every caption to `language`, checks its item and unchecks the other.
void ApplyLanguage(HMENU menu, Language language);

}  // namespace iplconv::win
