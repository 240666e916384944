/*
 * Loads plugin DLLs that lie beside the test binary and gives tests a temporary working directory.
 * Plugin holds one library reference until Unload or destruction. ScratchDir makes its directory
 * current for its lifetime, then restores the previous one and deletes the tree.
 */
#include "hostsim/plugin.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace hostsim {

std::string BinDir() {
    HMODULE self = nullptr;
    // The address of this function identifies the module that contains it, which may be a DLL and
    // not the process's executable. The reference count stays as it was, so nothing has to be
    // freed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&BinDir), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    std::string dir = path;
    return dir.substr(0, dir.find_last_of("\\/"));
}

std::string ArtifactPath(const std::string& name) {
    std::string dir = BinDir() + "\\..\\artifacts";
    // Fails harmlessly when the directory already exists.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir + "\\" + name;
}

Plugin::Plugin(const std::string& fileName) {
    const std::string path = BinDir() + "\\" + fileName;
    module_ = LoadLibraryA(path.c_str());
    if (!module_) ADD_FAILURE() << "cannot load " << path << " (error " << GetLastError() << ")";
}

Plugin::~Plugin() { Unload(); }

void Plugin::Unload() {
    if (module_) FreeLibrary(module_);
    // Clearing the handle lets the destructor run after an explicit Unload without freeing twice.
    module_ = nullptr;
}

void* Plugin::Export(const char* name) const {
    void* fn = module_ ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
    if (!fn) ADD_FAILURE() << "missing export " << name;
    return fn;
}

namespace {

// Empties the directory depth first, because RemoveDirectoryA only removes empty ones.
void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == "..") continue;
            const std::string full = dir + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                // DeleteFileA refuses read-only files, so the attribute is cleared first.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(dir.c_str());
}

}  // namespace

ScratchDir::ScratchDir() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    char name[MAX_PATH];
    // GetTempPathA's result ends in a backslash, so none is added here.
    std::snprintf(name, sizeof name, "%sfktest_%lu_%lu", temp, GetCurrentProcessId(), GetTickCount());
    path_ = name;
    CreateDirectoryA(path_.c_str(), nullptr);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    previous_ = current;
    SetCurrentDirectoryA(path_.c_str());
}

ScratchDir::~ScratchDir() {
    // Windows does not remove a directory that is a process's current one, so leaving it comes
    // first.
    SetCurrentDirectoryA(previous_.c_str());
    RemoveTree(path_);
}

bool ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    std::FILE* f = std::fopen(File(name).c_str(), "wb");
    if (!f) return false;
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // errors from the final flush.
    return std::fclose(f) == 0 && whole;
}

}  // namespace hostsim
