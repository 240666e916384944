// Single-byte (ANSI) text of the files and the wide text of the controls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace iplconv::win {

std::wstring Widen(std::string_view ansi);
std::string Narrow(std::wstring_view wide);

// Replaces the items of a list box with the given lines.
void FillListBox(HWND list, const std::vector<std::string>& lines);
std::vector<std::string> ListBoxLines(HWND list);

}  // namespace iplconv::win
