#include "../patch_list.h"

#include "../patch.h"

namespace fk {

int ApplyPatchList(const PatchRow* rows, std::size_t count, const HostAddr* targets,
                   std::size_t targetCount) {
    return ApplyPatchRows(rows, count, targets, targetCount, &WriteCode);
}

}  // namespace fk
