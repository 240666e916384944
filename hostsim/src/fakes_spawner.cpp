// Fakes of the script-handle lookups, the extra pools and the cover search.
#include <map>
#include <vector>

#include "common/host/pools.h"
#include "common/host/scripthandles.h"
#include "common/host/sites.h"
#include "common/host/spawnpools.h"
#include "common/probes.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/spawner.h"

namespace hostsim {

namespace {

// Two maps kept in step by ScriptHandleOf, one for each direction. Handles start at 0x100 and rise
// by 0x100, so the first two are 0x100 and 0x200.
struct HandleTable {
    std::map<int, void*> objects;
    std::map<void*, int> handles;
    int next = 0x100;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

void* Lookup(int handle, host::pools::Pool* const* pool, std::uint32_t slot) {
    auto it = Handles().objects.find(handle);
    if (it == Handles().objects.end()) return nullptr;
    // Knowing the handle is not enough: the entity must still be live in the given pool, so a
    // handle outlives its entity but then resolves to null.
    return host::pools::IsLiveSlot(pool, it->second, slot) ? it->second : nullptr;
}

// The lookups record nothing: they run for every watched actor every frame.
void* __cdecl FakePedFromHandle(int handle) {
    return Lookup(handle, host::pools::PedPool(), host::pools::kPedSlot);
}

void* __cdecl FakeVehicleFromHandle(int handle) {
    return Lookup(handle, host::pools::VehiclePool(), host::pools::kVehicleSlot);
}

int __cdecl FakeFindCover(void*, const void*, unsigned) {
    CountCall("FindCover");
    return kCoverFound;
}

// The header points into the flags vector, so Reset rebuilds it after assigning, which may move
// the storage.
struct FlagPool {
    host::pools::Pool header{};
    std::vector<std::uint8_t> flags;
    void Reset(int slots) {
        // 0x80 marks a slot as free, so a reset pool starts out empty.
        flags.assign(slots, 0x80);
        header = {nullptr, flags.data(), slots};
    }
};

FlagPool g_pool3, g_pool4;

void Jump(Addr entry, auto fn) { PlaceJump(entry, reinterpret_cast<const void*>(fn)); }

void LayOutSpawner() {
    Handles() = HandleTable{};
    Jump(host::scripthandles::kPedFromHandle, &FakePedFromHandle);
    Jump(host::scripthandles::kVehicleFromHandle, &FakeVehicleFromHandle);
    Jump(host::sites::kCoverSearch, &FakeFindCover);
    // Sites call the real search entry, which jumps to the fake. A site left unpatched therefore
    // shows up as a FindCover call.
    for (int i = 0; i < kCoverSitesInRange; ++i) PlaceCall(CoverSite(i), host::sites::kCoverSearch);
    PlaceCall(kCoverSiteBeforeRange, host::sites::kCoverSearch);
    PlaceCall(kCoverSiteAtRangeEnd, host::sites::kCoverSearch);
    g_pool3.Reset(kPool3Slots);
    g_pool4.Reset(kPool4Slots);
    WriteHost<host::pools::Pool*>(host::pools::kPool3, &g_pool3.header);
    WriteHost<host::pools::Pool*>(host::pools::kPool4, &g_pool4.header);
}

LayoutRegistrar g_spawner(30, &LayOutSpawner);

}  // namespace

int ScriptHandleOf(void* entity) {
    HandleTable& t = Handles();
    auto it = t.handles.find(entity);
    // The same entity keeps its handle on repeated calls until the next layout clears the table.
    if (it != t.handles.end()) return it->second;
    const int handle = t.next;
    t.next += 0x100;
    t.handles[entity] = handle;
    t.objects[handle] = entity;
    return handle;
}

void SetPoolUsage(int pool, int used) {
    // Any number other than 3 selects pool 4.
    FlagPool& p = pool == 3 ? g_pool3 : g_pool4;
    // With used at 2, slots 0 and 1 become occupied and the rest free.
    for (int i = 0; i < static_cast<int>(p.flags.size()); ++i) p.flags[i] = i < used ? 0 : 0x80;
}

// Sites are 0x400 bytes apart, so index 2 is at 0x610900.
Addr CoverSite(int index) { return 0x610100 + static_cast<Addr>(index) * 0x400; }

}  // namespace hostsim
