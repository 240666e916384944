// State and menu commands of the converter window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "captions.h"
#include "converter_seams.h"

namespace iplconv::win {

class ConverterApp {
public:
    ConverterApp(HINSTANCE instance, ConverterSeams seams);
    ~ConverterApp();
    ConverterApp(const ConverterApp&) = delete;
    ConverterApp& operator=(const ConverterApp&) = delete;

    // Creates the controls of the main window once it exists.
    bool AttachMainWindow(HWND main);
    void AttachConvertingWindow(HWND converting);
    void OnCommand(unsigned command);

private:
    void RunCommand(unsigned command);
    void Decompile();
    void SaveRecordList();
    void Compile();
    void ToggleConvertingWindow();
    void SetLanguage(Language language);

    HINSTANCE instance_;
    ConverterSeams seams_;
    HWND main_ = nullptr;
    HWND converting_ = nullptr;
    HWND headerList_ = nullptr;
    HWND recordList_ = nullptr;
    HWND statusBar_ = nullptr;
    HFONT mainFont_ = nullptr;
};

}  // namespace iplconv::win
