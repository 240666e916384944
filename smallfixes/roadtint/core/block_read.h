// When the texel read of a compressed texture is replaced by a direct copy of its first block, and
// how many bytes that block has.
#pragma once
#include <cstdint>
#include <optional>

namespace roadtint {

// Direct3D 9 format code of DXT1 ("DXT1" as a FourCC): 8-byte blocks; other formats 16 bytes.
constexpr std::uint32_t kFormatDxt1 = 0x31545844;
constexpr std::uint32_t kDxt1BlockBytes = 8;
constexpr std::uint32_t kOtherBlockBytes = 16;

// The raster and level of the last wrapped lock call.
struct RememberedLock {
    std::uintptr_t raster = 0;
    std::int32_t level = 0;  // 0: no lock seen
};

// The raster fields the decision reads.
struct RasterFacts {
    std::uint8_t type = 0;
    std::uint8_t flagsByte = 0;
    bool hasTexture = false;
    std::uint32_t format = 0;
};

// Remembers the last lock and hands it to at most one read, so that no later read reaches a
// raster that may have been destroyed since.
class LockMemory {
public:
    void Remember(std::uintptr_t raster, std::int32_t level) { lock_ = {raster, level}; }
    // The remembered lock when a read with this third argument may use it (third 0, a level seen);
    // it is forgotten once handed out.
    std::optional<RememberedLock> TakeFor(std::int32_t third);
    const RememberedLock& Peek() const { return lock_; }

private:
    RememberedLock lock_;
};

// Bytes of the first compressed block to copy from the texture, or 0 when the raster is not one
// the direct read handles (type 4, upper four bits of its flags byte set, a texture present).
std::uint32_t FirstBlockBytes(const RasterFacts& raster);

}  // namespace roadtint
