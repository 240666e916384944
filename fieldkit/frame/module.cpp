/*
 * Runs a module's life cycle: construction registers it, RunStart readies the lock before the
 * start function, and RunStop calls the stop function before deleting the lock.
 */
#include "module.h"

#include "common/refusal.h"
#include "common/startlog.h"

namespace fk::frame {

Module::Module(const char* name, AttachStep startStep, DetachStep stopStep, StartFn start, StopFn stop,
               AtProcessExit atExit)
    : name_(name), start_(start), stop_(stop), atExit_(atExit) {
    RegisterModule(startStep, stopStep, *this);
}

void Module::RunStart() {
    if (started_) return;
    // The lock survives a start that returned false, so another attempt does not initialise it
    // twice.
    if (!lockReady_) {
        InitializeCriticalSection(&lock_);
        lockReady_ = true;
    }
    const fk::startlog::PartScope part(name_);
    started_ = start_();
    fk::startlog::Note(started_ ? "on" : "off");
}

bool Module::Installed(bool installed, fk::HostAddr site) {
    if (!installed) ++refusedSites_;
    return fk::NoteInstalled(installed, "fieldkit", name_, site);
}

void Module::RunStop(StopCause cause) {
    // A skipped stop changes nothing: started_ stays set and the lock remains usable.
    if (cause == StopCause::kProcessExit && atExit_ == AtProcessExit::kSkip) return;
    if (started_) stop_(cause);
    started_ = false;
    // At process exit another module's thread may still be inside an export: the lock stays.
    if (cause == StopCause::kUnload && lockReady_) {
        DeleteCriticalSection(&lock_);
        lockReady_ = false;
    }
}

}  // namespace fk::frame
