// The entries of the host's two task routines hold their 1.0 US first bytes, so that a plug-in
// that checks them before patching finds the executable it expects.
#include "common/host/tasks.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"

namespace hostsim {

namespace {

void LayOutTaskEntries() {
    namespace t = host::tasks;
    WriteHostBytes(t::kSetFinishCallback, t::kSetFinishCallbackCode, sizeof t::kSetFinishCallbackCode);
    WriteHostBytes(t::kGetSimplestActiveTask, t::kGetSimplestActiveTaskCode, sizeof t::kGetSimplestActiveTaskCode);
}

LayoutRegistrar g_tasks(20, &LayOutTaskEntries);

}  // namespace

}  // namespace hostsim
