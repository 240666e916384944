// The texture cache: free entries first, least recently used next, ordered by a counter that
// never goes back, and never the entry the current record already fetched.
#include <gtest/gtest.h>

#include "spray/core/tex_cache.h"

namespace mod_spray::core {
namespace {

void* Tex(int i) { return reinterpret_cast<void*>(0x10000 + i * 16); }

// What the module does on a request: a hit, or a load into the victim.
TexCacheEntry& Request(TexCache& c, int index) {
    if (TexCacheEntry* hit = FindCached(c, index)) return *hit;
    TexCacheEntry& victim = ChooseVictim(c);
    StoreInCache(c, victim, index, Tex(index), 1.0f);
    return victim;
}

TexCache Full() {
    TexCache c{};
    ResetTexCache(c);
    for (int i = 0; i < kTexCacheSize; ++i) {
        BeginCacheRecord(c);
        Request(c, i);
    }
    return c;
}

TEST(SprayTexCache, FreeEntriesFirstThenTheLeastRecentlyUsed) {
    TexCache c{};
    ResetTexCache(c);
    EXPECT_EQ(&c.entries[0], &ChooseVictim(c));
    c = Full();
    for (int i = 1; i < kTexCacheSize; ++i) Request(c, i);  // 0 is now the oldest
    BeginCacheRecord(c);
    EXPECT_EQ(0, ChooseVictim(c).catalogIdx);
    Request(c, 40);
    EXPECT_EQ(nullptr, FindCached(c, 0));
    EXPECT_NE(nullptr, FindCached(c, 40));
}

TEST(SprayTexCache, TheTagOfARecordSurvivesItsUnderlayWithEveryEntryTaken) {
    TexCache c = Full();
    BeginCacheRecord(c);
    TexCacheEntry& tag = Request(c, 100);
    void* const tagTexture = tag.texture;
    Request(c, 101);
    const TexCacheEntry* again = FindCached(c, 100);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(tagTexture, again->texture);
}

TEST(SprayTexCache, OrderDoesNotDependOnTheGameClock) {
    // Uses are counted, so a stale entry from before a load is never "newer" than a fresh one.
    TexCache c = Full();
    const std::uint64_t before = c.useCounter;
    for (int i = 0; i < 5; ++i) Request(c, 31 - i);
    EXPECT_EQ(before + 5, c.useCounter);
    BeginCacheRecord(c);
    EXPECT_EQ(0, ChooseVictim(c).catalogIdx);
}

TEST(SprayTexCache, TwoEntriesOfTheSameRecordAreBothKept) {
    TexCache c = Full();
    // Entries 0 and 1 are the oldest, and the current record fetches them again.
    BeginCacheRecord(c);
    Request(c, 0);
    Request(c, 1);
    c.entries[0].lastUse = 0;  // even when their use counts were the lowest
    c.entries[1].lastUse = 0;
    EXPECT_EQ(2, ChooseVictim(c).catalogIdx);
}

TEST(SprayTexCache, FailedLoadsAreRememberedUntilEvicted) {
    TexCache c{};
    ResetTexCache(c);
    BeginCacheRecord(c);
    StoreInCache(c, ChooseVictim(c), 7, nullptr, 1.0f);
    const TexCacheEntry* e = FindCached(c, 7);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(1, e->failed);
    EXPECT_EQ(nullptr, FindCached(c, -1));
}

// Requests look a catalog index up through the cache's own index: after evictions, reloads and
// a reset it still finds exactly the entry a search of the 32 entries finds.
TEST(SprayTexCache, TheIndexAgreesWithASearchAfterEvictionsAndReloads) {
    TexCache c{};
    ResetTexCache(c);
    auto searched = [&](int index) -> const TexCacheEntry* {
        for (const TexCacheEntry& e : c.entries)
            if (e.catalogIdx == index) return &e;
        return nullptr;
    };
    unsigned seed = 7;
    for (int step = 0; step < 3000; ++step) {
        seed = seed * 1103515245u + 12345u;
        const int index = static_cast<int>((seed >> 16) % kCatalogCapacity);
        if (step % 3 == 0) BeginCacheRecord(c);
        Request(c, index);
        if (step == 1500) ResetTexCache(c);
        if (step % 100 != 0) continue;
        for (int i = 0; i < kCatalogCapacity; ++i)
            ASSERT_EQ(searched(i), FindCached(c, i)) << "step " << step << " index " << i;
    }
}

}  // namespace
}  // namespace mod_spray::core
