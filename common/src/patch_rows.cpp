// Encoding and applying patch rows; no platform calls, so it also builds natively.
#include "../patch_list.h"

#include <cstring>

namespace fk {

namespace {

// Shifts put the low byte first whatever the byte order of the building machine: 0x00401000
// becomes 00 10 40 00.
void PutLe32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// Goes by the kind alone, so a row that EncodePatchRow refuses can still have a span.
std::size_t PatchSpan(const PatchRow& row) {
    switch (row.kind) {
        case PatchKind::Bytes: return row.size;
        case PatchKind::Rel32: return 4;
        case PatchKind::Jump: return 5;
        case PatchKind::Address: return 4;
    }
    return 0;
}

// Leaves out untouched whenever it returns 0.
std::size_t EncodePatchRow(const PatchRow& row, const HostAddr* targets, std::size_t targetCount,
                           std::uint8_t out[kPatchMaxBytes]) {
    if (row.kind == PatchKind::Bytes) {
        if (row.size == 0 || row.size > kPatchMaxBytes) return 0;
        std::memcpy(out, row.bytes, row.size);
        return row.size;
    }
    // The order matters: the table and the index are checked before the entry is read.
    if (targets == nullptr || row.target >= targetCount || targets[row.target] == 0) return 0;
    // The host is 32-bit: addresses and displacements wrap modulo 2^32.
    const auto target = static_cast<std::uint32_t>(targets[row.target]);
    const auto site = static_cast<std::uint32_t>(row.site);
    switch (row.kind) {
        case PatchKind::Rel32:
            // Site 0x401001 and target 0x402000 give 0x402000 - 0x401005 = 0xFFB.
            PutLe32(out, target - (site + 4));
            return 4;
        case PatchKind::Jump:
            out[0] = 0xE9;
            // A target behind the site wraps: 0x400000 - 0x401005 is stored as 0xFFFFEFFB.
            PutLe32(out + 1, target - (site + 5));
            return 5;
        case PatchKind::Address:
            PutLe32(out, target);
            return 4;
        case PatchKind::Bytes: break;
    }
    return 0;
}

int ApplyPatchRows(const PatchRow* rows, std::size_t count, const HostAddr* targets,
                   std::size_t targetCount, PatchWriter write) {
    int written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t bytes[kPatchMaxBytes];
        const std::size_t size = EncodePatchRow(rows[i], targets, targetCount, bytes);
        // The writer is not called for a row without an encoding, so it never receives a size of
        // 0.
        if (size != 0 && write(rows[i].site, bytes, size)) ++written;
    }
    return written;
}

}  // namespace fk
