// The tag texture cache: 32 entries keyed by catalog index, least recently used first out.
// Uses are ordered by a counter that only grows (the game clock goes back on a new game or a
// load), and an entry fetched for the record being drawn is never the one evicted for it.
#pragma once
#include <cstdint>

#include "spray/core/tag_catalog.h"

namespace mod_spray::core {

constexpr int kTexCacheSize = 32;

struct TexCacheEntry {
    std::int32_t catalogIdx;  // -1 = free
    void* texture;            // owned by the module
    float aspect;             // picture width / height
    std::uint64_t lastUse;    // value of the use counter at the last request
    std::uint8_t failed;      // the load was tried and gave nothing
    std::uint32_t recordSerial;  // record the entry was last fetched for
};

struct TexCache {
    TexCacheEntry entries[kTexCacheSize];
    std::uint64_t useCounter;  // 64 bits: never wraps in a game session
    std::uint32_t recordSerial;  // current record; 0 = none
    // Entry number + 1 holding each catalog index (0: not cached): every drawn record asks,
    // every frame, so a request looks here instead of through the 32 entries. Kept by
    // ResetTexCache and StoreInCache, the only writers of an entry's catalog index.
    std::uint8_t slotOf[kCatalogCapacity];
};

// Every entry free (textures must have been destroyed by the caller).
void ResetTexCache(TexCache& cache);

// Starts the fetches of one record (a drawn spot, a placement): entries fetched from here on
// are kept until the next record starts.
void BeginCacheRecord(TexCache& cache);

// The entry holding `catalogIdx`, marked as used now; null on a miss.
TexCacheEntry* FindCached(TexCache& cache, std::int32_t catalogIdx);

// The entry to load into on a miss: the first free one, else the least recently used one that
// the current record has not fetched (lowest index among equals). Its texture is left to the
// caller to destroy. Never null.
TexCacheEntry& ChooseVictim(TexCache& cache);

// Fills a victim after its load and marks it used now.
void StoreInCache(TexCache& cache, TexCacheEntry& entry, std::int32_t catalogIdx, void* texture, float aspect);

}  // namespace mod_spray::core
