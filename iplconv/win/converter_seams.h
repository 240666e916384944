// What the window asks of the user: files through dialogs, messages through message boxes.
// Tests replace these to drive the window without the system dialogs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace iplconv::win {

struct ConverterSeams {
    // Path of the file to read; false when the user cancelled.
    std::function<bool(HWND owner, std::string& path)> chooseFileToOpen;
    // Path of the file to write; false when the user cancelled.
    std::function<bool(HWND owner, std::string& path)> chooseFileToSave;
    std::function<void(HWND owner, const std::wstring& text)> showMessage;
};

// The open and save dialogs and message boxes of the system.
ConverterSeams SystemSeams();

}  // namespace iplconv::win
