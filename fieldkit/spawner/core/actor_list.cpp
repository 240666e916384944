/*
 * Grows the slot array by doubling, 64 to 128 to 256, so references into the list may dangle after
 * an append.
 */
#include "actor_list.h"

#include <cstdlib>

namespace mod_spawner::core {

namespace {
constexpr std::int32_t kFirstCapacity = 64;
}

ActorList::~ActorList() { Release(); }

bool ActorList::Append(const ActorSlot& slot) {
    if (size_ == capacity_) {
        const std::int32_t grown = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
        // The result goes to a local first: on failure the old block is still valid and still
        // owned.
        void* memory = std::realloc(slots_, sizeof(ActorSlot) * static_cast<std::size_t>(grown));
        if (!memory) return false;
        slots_ = static_cast<ActorSlot*>(memory);
        capacity_ = grown;
    }
    slots_[size_++] = slot;
    return true;
}

void ActorList::Release() {
    std::free(slots_);
    slots_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

}  // namespace mod_spawner::core
