// Where each cuffed ped's record lies in the dense table, by ped address. The skeleton update
// asks once per ped per frame, so a lookup must not scan the 256 records: open addressing with
// linear probing over twice as many buckets, deletions shifting the probe run back (no
// tombstones, so a long session never slows it down).
#pragma once
#include <cstdint>

namespace mod_handcuf::core {

class CuffIndex {
public:
    static constexpr int kBuckets = 512;

    // Row of `ped`, or -1.
    int Find(const void* ped) const;
    // Inserts `ped` (non-null) or moves it to `row`.
    void Put(const void* ped, int row);
    void Erase(const void* ped);
    void Clear();

private:
    static int Home(const void* ped);
    int BucketOf(const void* ped) const;

    const void* peds_[kBuckets] = {};
    std::int16_t rows_[kBuckets] = {};
};

}  // namespace mod_handcuf::core
