#include "converter_app.h"

#include <windows.h>

#include <commctrl.h>

#include <new>

#include "../core/ipl_binary.h"
#include "../core/ipl_text.h"
#include "../io/file_io.h"
#include "converting_window.h"
#include "layout.h"
#include "main_menu.h"
#include "text_conversion.h"
#include "window_support.h"

namespace iplconv::win {
namespace {

HWND CreateChild(HWND parent, HINSTANCE instance, const wchar_t* cls, DWORD exStyle, DWORD style,
                 const Box& box, int id) {
    // For a child window the menu parameter carries the control id. WS_CLIPSIBLINGS keeps
    // overlapping siblings from painting over each other, which matters for the two lists.
    return CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, box.x,
                           box.y, box.width, box.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

std::wstring CompileErrorText(const IplError& error) {
    if (error.message == kNoMarkerMessage) return Widen(error.message);
    std::string text = "Error on compiling";
    if (error.line > 0) text += " (line " + std::to_string(error.line) + ")";
    return Widen(text + ": " + error.message);
}

std::wstring FileErrorText(const char* action, const std::string& path, const std::string& error) {
    return Widen(std::string(action) + " " + path + ": " + error);
}

}  // namespace

ConverterApp::ConverterApp(HINSTANCE instance, ConverterSeams seams)
    : instance_(instance), seams_(std::move(seams)) {}

ConverterApp::~ConverterApp() {
    // The font is null if AttachMainWindow never ran. The main window deletes this object on
    // WM_NCDESTROY, after its child controls are gone, so none of them still draws with the font.
    if (mainFont_) DeleteObject(mainFont_);
}

// On false nothing is undone here: the caller destroys the main window, which takes the controls
// already created with it and, by deleting this object, the font.
bool ConverterApp::AttachMainWindow(HWND main) {
    main_ = main;
    mainFont_ = CreatePixelFont(kMainFontFace, kMainFontHeight);
    SendMessageW(main_, WM_SETFONT, reinterpret_cast<WPARAM>(mainFont_), FALSE);
    headerList_ = CreateChild(main_, instance_, L"LISTBOX", 0,
                              WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, kHeaderList,
                              kHeaderListId);
    recordList_ = CreateChild(main_, instance_, L"LISTBOX", WS_EX_CLIENTEDGE,
                              WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL, kRecordList,
                              kRecordListId);
    // The bar fills the bottom of the client area: its top is 284 - 19 = 265. Without the two CCS
    // styles below, a status bar would size and place itself and ignore this box.
    const Box status = {0, kMainWindow.height - kStatusBarHeight, kMainWindow.width, kStatusBarHeight};
    statusBar_ = CreateChild(main_, instance_, STATUSCLASSNAMEW, 0, CCS_NORESIZE | CCS_NOPARENTALIGN,
                             status, kStatusBarId);
    if (!headerList_ || !recordList_ || !statusBar_) return false;
    // The record list lies in front of the header list, which it covers.
    SetWindowPos(recordList_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (HWND control : {headerList_, recordList_, statusBar_}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(mainFont_), FALSE);
    }
    // SB_SETPARTS takes the right edge of each part, so the single part ends 50 pixels from the
    // left.
    int panelEdges[] = {kStatusPanelWidth};
    SendMessageW(statusBar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(panelEdges));
    SendMessageW(statusBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(kStatusText));
    return true;
}

void ConverterApp::AttachConvertingWindow(HWND converting) { converting_ = converting; }

void ConverterApp::OnCommand(unsigned command) {
    // A file too big for the memory left ends the command with a message, not the program.
    try {
        RunCommand(command);
    } catch (const std::bad_alloc&) {
        seams_.showMessage(main_, L"Not enough memory for this file");
    }
}

void ConverterApp::RunCommand(unsigned command) {
    switch (command) {
        case kCmdOpen: Decompile(); break;
        case kCmdSave: SaveRecordList(); break;
        // DestroyWindow sends its messages before it returns, and the window procedure deletes
        // this object on WM_NCDESTROY. No member may be used after this call.
        case kCmdExit: DestroyWindow(main_); break;
        case kCmdShowConverting: ToggleConvertingWindow(); break;
        case kCmdCompile: Compile(); break;
        case kCmdGerman: SetLanguage(Language::German); break;
        case kCmdEnglish: SetLanguage(Language::English); break;
        // Ids without a case, such as kCmdAbout, do nothing.
        default: break;
    }
}

void ConverterApp::Decompile() {
    std::string path;
    if (!seams_.chooseFileToOpen(main_, path)) return;
    std::vector<unsigned char> bytes;
    std::string ioError;
    if (!ReadWholeFile(path, nullptr, bytes, ioError)) {
        seams_.showMessage(main_, FileErrorText("Cannot read", path, ioError));
        return;
    }
    IplBinary ipl;
    IplError error;
    if (!ReadBinaryIpl(bytes.data(), bytes.size(), ipl, error)) {
        seams_.showMessage(main_, Widen(error.message));  // both lists keep what they showed
        return;
    }
    FillListBox(headerList_, FormatHeaderLines(ipl.header));
    FillListBox(recordList_, FormatTextIpl(ipl));
}

void ConverterApp::SaveRecordList() {
    std::string path;
    if (!seams_.chooseFileToSave(main_, path)) return;
    // The text is read back from the list items, so the file gets what the list shows, whichever
    // file that came from.
    const std::string text = JoinTextLines(ListBoxLines(recordList_));
    std::string ioError;
    if (!WriteFileReplacing(path, nullptr, text.data(), text.size(), ioError)) {
        seams_.showMessage(main_, FileErrorText("Cannot save", path, ioError));
    }
}

void ConverterApp::Compile() {
    std::string path;
    if (!seams_.chooseFileToOpen(main_, path)) return;
    // The window is shown and emptied before the file is read, so after a failed read it does not
    // show the text of an earlier file.
    ShowWindow(converting_, SW_SHOW);
    SetConvertingText(converting_, {});
    std::vector<unsigned char> bytes;
    std::string ioError;
    if (!ReadWholeFile(path, nullptr, bytes, ioError)) {
        seams_.showMessage(main_, FileErrorText("Cannot read", path, ioError));
        return;
    }
    // A view into `bytes`, not a copy, so `bytes` must stay unchanged until compiling is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    SetConvertingText(converting_, text);

    std::vector<unsigned char> image;
    IplError error;
    // Compiling comes before the question for a target, so a source with an error never leads to a
    // save dialog or a written file. The text stays on show beside the message.
    if (!CompileTextIpl(text, image, error)) {
        seams_.showMessage(main_, CompileErrorText(error));
        return;
    }
    std::string target;
    if (!seams_.chooseFileToSave(main_, target)) return;
    if (!WriteFileReplacing(target, nullptr, image.data(), image.size(), ioError)) {
        seams_.showMessage(main_, FileErrorText("Cannot save", target, ioError));
    }
}

void ConverterApp::ToggleConvertingWindow() {
    if (IsWindowVisible(converting_)) {
        ShowWindow(converting_, SW_HIDE);
        return;
    }
    RECT mainFrame;
    GetWindowRect(main_, &mainFrame);
    // The place is worked out anew each time the window is shown from here: with the main window
    // at (271, 236) it goes to (293, 258). SWP_NOSIZE makes the two zeros for the size count for
    // nothing.
    SetWindowPos(converting_, nullptr, mainFrame.left + kConvertingOffset,
                 mainFrame.top + kConvertingOffset, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(converting_, SW_SHOW);
}

void ConverterApp::SetLanguage(Language language) {
    ApplyLanguage(GetMenu(main_), language);
    // Changed captions in the menu bar are not repainted until the bar is redrawn.
    DrawMenuBar(main_);
}

}  // namespace iplconv::win
