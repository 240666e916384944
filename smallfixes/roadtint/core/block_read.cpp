/*
 * Decides whether a texel read may use the last remembered lock, and how many bytes of the
 * raster's first block to copy.
 */
#include "block_read.h"

#include "common/host/texels.h"

namespace roadtint {

std::optional<RememberedLock> LockMemory::TakeFor(std::int32_t third) {
    // A refused read leaves the lock remembered.
    if (third != 0 || lock_.level == 0) return std::nullopt;
    const RememberedLock taken = lock_;
    lock_ = {};
    return taken;
}

std::uint32_t FirstBlockBytes(const RasterFacts& raster) {
    namespace t = host::texels;
    if (raster.type != t::kCompressedReadRasterType || (raster.flagsByte & t::kRasterFlagsBlockReadBits) == 0 ||
        !raster.hasTexture) {
        return 0;
    }
    return raster.format == kFormatDxt1 ? kDxt1BlockBytes : kOtherBlockBytes;
}

}  // namespace roadtint
