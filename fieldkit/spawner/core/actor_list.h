// The growable list of foot-soldier slots. Growth never throws: a failed allocation leaves the
// list unchanged and the append reports false.
#pragma once
#include <cstdint>

#include "slots.h"

namespace mod_spawner::core {

class ActorList {
public:
    ActorList() = default;
    ~ActorList();
    ActorList(const ActorList&) = delete;
    ActorList& operator=(const ActorList&) = delete;

    std::int32_t Size() const { return size_; }
    ActorSlot& operator[](std::int32_t i) { return slots_[i]; }
    const ActorSlot& operator[](std::int32_t i) const { return slots_[i]; }
    bool Contains(std::int32_t i) const { return i >= 0 && i < size_; }

    bool Append(const ActorSlot& slot);
    // Empties the list; the memory stays for reuse (no allocation on the next fight's adds).
    void Clear() { size_ = 0; }
    // Empties the list and gives its memory back.
    void Release();

private:
    ActorSlot* slots_ = nullptr;
    std::int32_t size_ = 0;
    std::int32_t capacity_ = 0;
};

}  // namespace mod_spawner::core
