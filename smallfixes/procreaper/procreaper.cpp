// procreaper.asi: once, at load, ends the first running process named "rundll32.exe": its
// top-level windows are asked to close, then the process is terminated if it is still running.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>

#include "common/startlog.h"

namespace {

// Compared with wcscmp, so case matters: a process listed as "RUNDLL32.EXE" is not matched.
constexpr wchar_t kTargetName[] = L"rundll32.exe";

// Nine 4-byte fields plus 260 two-byte characters: 36 + 520 = 556. Wider pointers would change it.
static_assert(sizeof(PROCESSENTRY32W) == 556, "wide process entries are 556 bytes");

// Id of the first process in snapshot order whose executable name is exactly `name`.
bool FindFirstProcessNamed(const wchar_t* name, DWORD& processId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize holds the structure's size.
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry)) {
        if (std::wcscmp(entry.szExeFile, name) == 0) {
            // The id is copied out here because the loop steps to the next entry once more before
            // it tests `found`.
            processId = entry.th32ProcessID;
            found = true;
        }
    }
    CloseHandle(snapshot);
    return found;
}

BOOL CALLBACK PostCloseIfOwnedBy(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId)) PostMessageW(window, WM_CLOSE, 0, 0);
    // TRUE continues the enumeration, since one process may own several top-level windows.
    return TRUE;
}

// `format` must contain exactly one %lu; longer text is cut to 95 characters.
void NoteProcess(const char* format, DWORD processId) {
    char line[96];
    std::snprintf(line, sizeof line, format, static_cast<unsigned long>(processId));
    fk::startlog::Note(line);
}

void ReapFirstProcessNamed(const wchar_t* name) {
    DWORD processId = 0;
    if (!FindFirstProcessNamed(name, processId)) {
        fk::startlog::Note("rundll32.exe: none running");
        return;
    }
    // Opened before any window is asked to close: while the handle is held the id cannot be
    // reused, so the wait and the termination act on this same process.
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    if (!process) {
        NoteProcess("rundll32.exe: process %lu could not be opened", processId);
        return;
    }
    EnumWindows(&PostCloseIfOwnedBy, static_cast<LPARAM>(processId));
    // A zero timeout only polls. WM_CLOSE was posted, not waited for, so a process that has not
    // ended by this moment is terminated at once, with exit code 0.
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
        NoteProcess("rundll32.exe: process %lu closed its windows and ended", processId);
    } else if (TerminateProcess(process, 0)) {
        NoteProcess("rundll32.exe: process %lu asked to close, then ended", processId);
    } else {
        NoteProcess("rundll32.exe: process %lu could not be ended", processId);
    }
    CloseHandle(process);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("procreaper");
        fk::startlog::Host("not tested: this plug-in does not change the game");
        ReapFirstProcessNamed(kTargetName);
        fk::startlog::EndStartup();
    }
    return TRUE;
}
