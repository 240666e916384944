// A feature module as the frame runs it. The frame owns what every module shares: the module's
// lock, whether it started, and when its stop runs. A module declares only its work.
#pragma once
#include <windows.h>

#include "common/patch.h"
#include "module_registry.h"

namespace fk::frame {

enum class StopCause {
    kUnload,       // FreeLibrary: the host keeps running
    kProcessExit,  // the host has already shut down
};

// Whether the frame also runs a module's stop when the process ends. Without it the stop runs
// only on an unload.
enum class AtProcessExit { kSkip, kStop };

class Module {
public:
    // `start` returns false when the module stays off (the host is not the supported version);
    // it runs with the lock ready. `stop` runs only for a started module, before the lock goes.
    using StartFn = bool (*)();
    using StopFn = void (*)(StopCause cause);

    Module(const char* name, AttachStep startStep, DetachStep stopStep, StartFn start, StopFn stop,
           AtProcessExit atExit = AtProcessExit::kSkip);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    bool Started() const { return started_; }
    const char* Name() const { return name_; }

    // Every redirection a module installs passes its result through here: a refused site (not
    // the expected call, foreign bytes, a failed protection change) is counted and written to
    // the debug output as "fieldkit: <module>: redirection at 0x<site> refused". Returns
    // `installed`.
    bool Installed(bool installed, fk::HostAddr site);
    int RefusedSites() const { return refusedSites_; }

    // Called by the frame only.
    void RunStart();
    void RunStop(StopCause cause);

private:
    friend class ModuleLock;

    const char* name_;
    StartFn start_;
    StopFn stop_;
    AtProcessExit atExit_;
    CRITICAL_SECTION lock_{};
    bool lockReady_ = false;
    bool started_ = false;
    int refusedSites_ = 0;
};

// Holds a started module's lock for a scope. Converts to false, holding nothing, when the module
// has not started (or has stopped): every export and hook begins with one.
class ModuleLock {
public:
    explicit ModuleLock(Module& module) : module_(module.started_ ? &module : nullptr) {
        if (module_) EnterCriticalSection(&module_->lock_);
    }
    ~ModuleLock() {
        if (module_) LeaveCriticalSection(&module_->lock_);
    }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    explicit operator bool() const { return module_ != nullptr; }

private:
    Module* module_;
};

}  // namespace fk::frame
