// The system dialogs and message boxes behind ConverterSeams.
#include <windows.h>

#include <commdlg.h>

#include "converter_seams.h"

namespace iplconv::win {
namespace {

// Label and pattern are separated by NUL, and an empty string ends the list. The literal's own
// closing NUL supplies that empty string.
constexpr char kOpenFilter[] = "GTA San Andreas (Binary) IPL-File (*.ipl)\0*.ipl\0";
constexpr char kSaveFilter[] = "GTA San Andreas IPL-File (*.ipl)\0*.ipl\0";
constexpr char kSaveExtension[] = "ipl";
constexpr wchar_t kMessageCaption[] = L"Plexa";

// The folder of the program file; empty when its path names no folder, which lets the dialog
// open where the system chooses.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length equal to the buffer size means the path was cut off, so no folder is taken from it.
    if (length == 0 || length >= MAX_PATH) return {};
    const std::string program(path, length);
    const std::size_t slash = program.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

bool OpenDialog(HWND owner, std::string& path) {
    // The dialog reads this buffer as the suggested file name, so it must start out empty.
    char file[MAX_PATH] = {};
    const std::string folder = ProgramFolder();
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kOpenFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    // The structure holds only a pointer, so `folder` has to live until the dialog returns.
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    // False on cancelling and on a dialog error alike; `path` then keeps its old value.
    if (!GetOpenFileNameA(&ofn)) return false;
    path = file;
    return true;
}

bool SaveDialog(HWND owner, std::string& path) {
    char file[MAX_PATH] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = kSaveFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    // Added when the user types a name without an extension: map becomes map.ipl.
    ofn.lpstrDefExt = kSaveExtension;
    ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&ofn)) return false;
    path = file;
    return true;
}

void MessageBoxSeam(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), kMessageCaption, MB_OK);
}

}  // namespace

ConverterSeams SystemSeams() { return {OpenDialog, SaveDialog, MessageBoxSeam}; }

}  // namespace iplconv::win
