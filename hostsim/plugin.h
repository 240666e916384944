// Loading the real built plug-ins as an ASI loader does, and test files.
#pragma once
#include <windows.h>

#include <string>

namespace hostsim {

// Folder holding the built deliverables and this test DLL.
std::string BinDir();
// A file path in the build's artifact folder (pictures written by tests for people to look at).
std::string ArtifactPath(const std::string& name);

class Plugin {
public:
    explicit Plugin(const std::string& fileName);  // loads from BinDir()
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    HMODULE Module() const { return module_; }
    void Unload();  // FreeLibrary: detach with reserved null
    void* Export(const char* name) const;
    template <class Fn>
    Fn Get(const char* name) const { return reinterpret_cast<Fn>(Export(name)); }

private:
    HMODULE module_ = nullptr;
};

// A fresh empty folder made the current directory (the game folder) for one test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    // Writes `bytes` as the file `name` in the folder; false when it cannot be written whole.
    bool Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
    std::string previous_;
};

}  // namespace hostsim
