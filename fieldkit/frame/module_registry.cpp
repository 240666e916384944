/*
 * Keeps two step-sorted tables of modules, one for attaching and one for detaching, and walks them
 * at DLL start and stop. RegisterModule enters a module in both tables, and each insertion
 * re-sorts, so the walks need no ordering of their own. The two orders are independent, because
 * each table has its own step numbers.
 */
#include "module_registry.h"

#include <algorithm>

#include "common/host/version.h"
#include "common/startlog.h"
#include "module.h"

namespace fk::frame {

namespace {

constexpr int kMaxEntries = 24;

struct Entry {
    int step;
    Module* module;
};

struct Table {
    Entry entries[kMaxEntries];
    int count = 0;

    // The sort is stable, so modules sharing a step keep their registration order. Once 24 entries
    // are held, a further one is not stored.
    void Add(const Entry& entry) {
        if (count < kMaxEntries) entries[count++] = entry;
        std::stable_sort(entries, entries + count, [](const Entry& a, const Entry& b) { return a.step < b.step; });
    }
};

// Function-local statics: registrations run from static constructors of other files.
Table& Attaches() {
    static Table table;
    return table;
}
Table& Detaches() {
    static Table table;
    return table;
}

}  // namespace

void RegisterModule(AttachStep start, DetachStep stop, Module& module) {
    Attaches().Add({static_cast<int>(start), &module});
    Detaches().Add({static_cast<int>(stop), &module});
}

bool IsGatedByEntry(AttachStep step) {
    return step == AttachStep::kSecurityCameras || step == AttachStep::kSpawner;
}

void RunAttach(HINSTANCE, void*) {
    fk::startlog::Begin("fieldkit");
    fk::startlog::HostUs10();
    const Table& table = Attaches();
    for (int i = 0; i < table.count; ++i) {
        const auto step = static_cast<AttachStep>(table.entries[i].step);
        Module& module = *table.entries[i].module;
        // A gated module on another host gets a log note instead of its start call, and the walk
        // goes on to the next step.
        if (IsGatedByEntry(step) && !host::version::IsUs10()) {
            const fk::startlog::PartScope part(module.Name());
            fk::startlog::Note("off: the host is not 1.0 US");
            continue;
        }
        module.RunStart();
    }
    fk::startlog::EndStartup();
}

void RunDetach(HINSTANCE, void* reserved) {
    const Table& table = Detaches();
    // Windows passes a non-null reserved pointer on detach when the process is ending, and null
    // when the DLL is unloaded by FreeLibrary.
    const StopCause cause = reserved != nullptr ? StopCause::kProcessExit : StopCause::kUnload;
    for (int i = 0; i < table.count; ++i) table.entries[i].module->RunStop(cause);
}

}  // namespace fk::frame
