#include "cuff_index.h"

namespace mod_handcuf::core {

namespace {

constexpr int kMask = CuffIndex::kBuckets - 1;

}  // namespace

int CuffIndex::Home(const void* ped) {
    // Peds sit 1988 bytes apart in their pool: a multiplicative hash spreads them evenly.
    const auto key = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ped) >> 2);
    return static_cast<int>((key * 2654435761u) >> 23) & kMask;
}

int CuffIndex::BucketOf(const void* ped) const {
    if (!ped) return -1;
    for (int b = Home(ped);; b = (b + 1) & kMask) {
        if (peds_[b] == ped) return b;
        if (!peds_[b]) return -1;
    }
}

int CuffIndex::Find(const void* ped) const {
    const int b = BucketOf(ped);
    return b < 0 ? -1 : rows_[b];
}

void CuffIndex::Put(const void* ped, int row) {
    if (!ped) return;
    int b = Home(ped);
    while (peds_[b] && peds_[b] != ped) b = (b + 1) & kMask;
    peds_[b] = ped;
    rows_[b] = static_cast<std::int16_t>(row);
}

void CuffIndex::Erase(const void* ped) {
    int hole = BucketOf(ped);
    if (hole < 0) return;
    // Pull back every later entry of the run whose home does not lie between the hole and it.
    for (int b = (hole + 1) & kMask; peds_[b]; b = (b + 1) & kMask) {
        const int home = Home(peds_[b]);
        const bool reachable = hole <= b ? (home > hole && home <= b) : (home > hole || home <= b);
        if (reachable) continue;
        peds_[hole] = peds_[b];
        rows_[hole] = rows_[b];
        hole = b;
    }
    peds_[hole] = nullptr;
    rows_[hole] = 0;
}

void CuffIndex::Clear() {
    for (const void*& p : peds_) p = nullptr;
    for (std::int16_t& r : rows_) r = 0;
}

}  // namespace mod_handcuf::core
