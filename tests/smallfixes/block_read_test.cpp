// Which reads use the remembered lock (each lock at most once) and the first block's size.
#include <gtest/gtest.h>

#include "smallfixes/roadtint/core/block_read.h"

namespace roadtint {
namespace {

// Two pieces are checked without a device: a one-entry memory that hands a remembered lock to a
// later read, and a function that turns raster facts into the byte count of the first block. A
// size of 0 means the raster does not qualify. The raster is just a number here.
constexpr std::uintptr_t kRaster = 0x12340000;

TEST(LockMemory, AReadWithThirdZeroTakesTheLockOnce) {
    LockMemory memory;
    memory.Remember(kRaster, 2);
    const auto taken = memory.TakeFor(0);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(kRaster, taken->raster);
    EXPECT_EQ(2, taken->level);
    EXPECT_FALSE(memory.TakeFor(0).has_value());
    // Taking clears both fields, so an emptied memory shows raster 0 and level 0.
    EXPECT_EQ(0u, memory.Peek().raster);
    EXPECT_EQ(0, memory.Peek().level);
}

TEST(LockMemory, OtherReadsPassAndKeepTheLock) {
    LockMemory memory;
    EXPECT_FALSE(memory.TakeFor(0).has_value());  // no lock seen yet
    memory.Remember(kRaster, 3);
    // A refused read must not use up the lock: after 1 and -1 the level is still 3.
    EXPECT_FALSE(memory.TakeFor(1).has_value());
    EXPECT_FALSE(memory.TakeFor(-1).has_value());
    EXPECT_EQ(3, memory.Peek().level);
    // Level 0 replaces the usable level 3 and is itself refused, since there is no level below it.
    memory.Remember(kRaster, 0);
    EXPECT_FALSE(memory.TakeFor(0).has_value());
    memory.Remember(kRaster + 0x100, 1);
    ASSERT_TRUE(memory.TakeFor(0).has_value());
}

TEST(LockMemory, TheLatestLockWins) {
    LockMemory memory;
    memory.Remember(kRaster, 2);
    memory.Remember(kRaster + 0x40, 5);
    const auto taken = memory.TakeFor(0);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(kRaster + 0x40, taken->raster);
    EXPECT_EQ(5, taken->level);
}

struct BlockCase {
    RasterFacts raster;
    std::uint32_t bytes;
};

TEST(FirstBlockBytes, CompressedTexturesWithLevelBits) {
    constexpr std::uint32_t kDxt5 = 0x35545844;
    // The type must be exactly 4, so 0x84 fails. The flags need a bit in 0xF0: 0x80 passes, 0x0F
    // does not. DXT1 gives 8 and the other formats here 16, even 21.
    const BlockCase cases[] = {
        {{4, 0x10, true, kFormatDxt1}, 8},
        {{4, 0xF0, true, kFormatDxt1}, 8},
        {{4, 0x80, true, kDxt5}, 16},
        {{4, 0x10, true, 21}, 16},
        {{4, 0x0F, true, kFormatDxt1}, 0},
        {{4, 0x00, true, kDxt5}, 0},
        {{4, 0x10, false, kFormatDxt1}, 0},
        {{3, 0x10, true, kFormatDxt1}, 0},
        {{5, 0x10, true, kDxt5}, 0},
        {{0x84, 0x10, true, kDxt5}, 0},
    };
    for (const BlockCase& c : cases) {
        EXPECT_EQ(c.bytes, FirstBlockBytes(c.raster))
            << "type " << int(c.raster.type) << " flags " << int(c.raster.flagsByte) << " texture "
            << c.raster.hasTexture << " format " << std::hex << c.raster.format;
    }
}

}  // namespace
}  // namespace roadtint
