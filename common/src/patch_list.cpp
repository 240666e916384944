/*
 * Applies patch rows in order, with a protection change around each write and a log entry for each
 * row, and counts those that went in.
 */
#include "../patch_list.h"

#include "../patch.h"
#include "../startlog.h"

namespace fk {

int ApplyPatchList(const PatchRow* rows, std::size_t count, const HostAddr* targets,
                   std::size_t targetCount) {
    int written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t bytes[kPatchMaxBytes];
        const std::size_t size = EncodePatchRow(rows[i], targets, targetCount, bytes);
        if (size == 0) {
            // WriteCode logs its own outcome; this row never gets that far.
            startlog::Refused(rows[i].site, "what it would point to is not available");
        } else if (WriteCode(rows[i].site, bytes, size)) {
            ++written;
        }
    }
    return written;
}

}  // namespace fk
