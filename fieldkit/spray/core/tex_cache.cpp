/*
 * Keeps loaded textures findable by catalog index and picks which entry gives way. A caller starts
 * a record, asks FindCached, and on a miss loads into the entry from ChooseVictim and hands it to
 * StoreInCache. Hits and stores both stamp the entry with the use counter and the record serial,
 * which ChooseVictim then compares.
 */
#include "spray/core/tex_cache.h"

namespace mod_spray::core {

namespace {

void MarkUsed(TexCache& cache, TexCacheEntry& e) {
    e.lastUse = ++cache.useCounter;
    e.recordSerial = cache.recordSerial;
}

bool HeldByCurrentRecord(const TexCache& cache, const TexCacheEntry& e) {
    return cache.recordSerial != 0 && e.recordSerial == cache.recordSerial;
}

bool Indexed(std::int32_t catalogIdx) { return catalogIdx >= 0 && catalogIdx < kCatalogCapacity; }

}  // namespace

void ResetTexCache(TexCache& cache) {
    for (TexCacheEntry& e : cache.entries) e = TexCacheEntry{-1, nullptr, 1.0f, 0, 0, 0};
    for (std::uint8_t& s : cache.slotOf) s = 0;
    cache.useCounter = 0;
    cache.recordSerial = 0;
}

void BeginCacheRecord(TexCache& cache) {
    // Skips 0 on wrap-around, since 0 means that no record is current and would lift the
    // protection from eviction.
    if (++cache.recordSerial == 0) cache.recordSerial = 1;
}

TexCacheEntry* FindCached(TexCache& cache, std::int32_t catalogIdx) {
    // Free entries carry -1, so a negative index would match one of them in the search below.
    if (catalogIdx < 0) return nullptr;
    if (Indexed(catalogIdx)) {
        const int slot = cache.slotOf[catalogIdx] - 1;
        if (slot < 0 || cache.entries[slot].catalogIdx != catalogIdx) return nullptr;
        MarkUsed(cache, cache.entries[slot]);
        return &cache.entries[slot];
    }
    for (TexCacheEntry& e : cache.entries) {
        if (e.catalogIdx != catalogIdx) continue;
        MarkUsed(cache, e);
        return &e;
    }
    return nullptr;
}

TexCacheEntry& ChooseVictim(TexCache& cache) {
    for (TexCacheEntry& e : cache.entries)
        if (e.catalogIdx < 0) return e;
    TexCacheEntry* victim = nullptr;
    for (TexCacheEntry& e : cache.entries) {
        if (HeldByCurrentRecord(cache, e)) continue;
        if (!victim || e.lastUse < victim->lastUse) victim = &e;
    }
    // A record fetches at most two pictures, so with 32 entries one is always free to go.
    return victim ? *victim : cache.entries[0];
}

void StoreInCache(TexCache& cache, TexCacheEntry& e, std::int32_t catalogIdx, void* texture, float aspect) {
    const auto slot = static_cast<std::uint8_t>(&e - cache.entries + 1);
    // The index that loses its texture must forget this slot. The slot number is 1 to 32, so `e`
    // has to be an element of cache.entries.
    if (Indexed(e.catalogIdx) && cache.slotOf[e.catalogIdx] == slot) cache.slotOf[e.catalogIdx] = 0;
    if (Indexed(catalogIdx)) cache.slotOf[catalogIdx] = slot;
    e.catalogIdx = catalogIdx;
    e.texture = texture;
    e.aspect = aspect;
    // A failed load is stored too, so later requests hit this entry.
    e.failed = texture == nullptr;
    MarkUsed(cache, e);
}

}  // namespace mod_spray::core
