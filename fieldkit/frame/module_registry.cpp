#include "module_registry.h"

#include <algorithm>

#include "common/host/version.h"

namespace fk::frame {

namespace {

constexpr int kMaxEntries = 24;

struct Entry {
    int step;
    ModuleMain fn;
};

struct Table {
    Entry entries[kMaxEntries];
    int count = 0;

    void Add(int step, ModuleMain fn) {
        if (count < kMaxEntries) entries[count++] = {step, fn};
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

AttachRegistration::AttachRegistration(AttachStep step, ModuleMain start) {
    Attaches().Add(static_cast<int>(step), start);
}

DetachRegistration::DetachRegistration(DetachStep step, ModuleMain stop) {
    Detaches().Add(static_cast<int>(step), stop);
}

bool IsGatedByEntry(AttachStep step) {
    return step == AttachStep::kSecurityCameras || step == AttachStep::kSpawner;
}

void RunAttach(HINSTANCE instance, void* reserved) {
    const Table& table = Attaches();
    for (int i = 0; i < table.count; ++i) {
        const auto step = static_cast<AttachStep>(table.entries[i].step);
        if (IsGatedByEntry(step) && !host::version::IsUs10()) continue;
        table.entries[i].fn(instance, DLL_PROCESS_ATTACH, reserved);
    }
}

void RunDetach(HINSTANCE instance, void* reserved) {
    const Table& table = Detaches();
    const bool terminating = reserved != nullptr;
    for (int i = 0; i < table.count; ++i) {
        if (terminating && table.entries[i].step > static_cast<int>(DetachStep::kSpawnerReset)) return;
        table.entries[i].fn(instance, DLL_PROCESS_DETACH, reserved);
    }
}

}  // namespace fk::frame
