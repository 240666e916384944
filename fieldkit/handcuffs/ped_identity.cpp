/*
 * Reads a ped's model, slot tag, type and death state from the host's pool, so that a later
 * reading can be compared with the stored one.
 */
#include "common/host/entity.h"
#include "common/host/pedlink.h"
#include "common/host/pools.h"
#include "common/probes.h"
#include "handcuffs_state.h"

namespace mod_handcuf {

bool ReadPedPoolIdentity(const void* ped, core::PedIdentity& out) {
    host::pools::Pool* const* poolPointer = host::pools::PedPool();
    if (!host::pools::IsLivePedSlot(ped)) return false;
    const host::pools::Pool* pool = *poolPointer;
    // An address 2 * kPedSlot bytes past `objects` gives index 2.
    const auto index = (reinterpret_cast<std::uintptr_t>(ped) - reinterpret_cast<std::uintptr_t>(pool->objects)) /
                       host::pools::kPedSlot;
    out.model = host::entity::Model(ped);
    out.slotTag = pool->flags[index];
    out.pedType = host::pedlink::PedType(ped);
    out.dead = host::Field<float>(ped, host::ped::kHealth) <= 0.0f;
    return true;
}

}  // namespace mod_handcuf
