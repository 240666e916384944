/*
 * Writes and inspects machine code in the simulated host's address range. The Place functions
 * build relative calls and jumps on top of WriteHostBytes, and the reading functions decode them
 * again from live memory. Snapshot and DescribeDifferences work as a pair to show which bytes
 * changed between two moments.
 */
#include "hostsim/image.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace hostsim {

// Code pages are normally not writable, so the range is opened for the copy and then gets its
// former protection back. The flush keeps the processor from running stale instructions.
void WriteHostBytes(Addr at, const void* bytes, std::size_t size) {
    DWORD old = 0;
    VirtualProtect(reinterpret_cast<void*>(at), size, PAGE_EXECUTE_READWRITE, &old);
    std::memcpy(reinterpret_cast<void*>(at), bytes, size);
    DWORD ignored = 0;
    VirtualProtect(reinterpret_cast<void*>(at), size, old, &ignored);
    FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<void*>(at), size);
}

void FillHost(Addr at, std::uint8_t value, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, value);
    WriteHostBytes(at, bytes.data(), size);
}

namespace {

void PlaceRelative(Addr site, std::uint8_t opcode, Addr target, bool withReturn) {
    std::uint8_t code[6];
    code[0] = opcode;
    // The displacement counts from the end of the 5-byte instruction: site 0x1000 and target
    // 0x1200 give 0x1200 - 0x1005 = 0x1FB.
    const auto rel = static_cast<std::int32_t>(target - (site + 5));
    std::memcpy(code + 1, &rel, 4);
    // With the ret after it, a call site can itself be called and comes back to its caller.
    code[5] = 0xC3;
    WriteHostBytes(site, code, withReturn ? 6 : 5);
}

}  // namespace

void PlaceCall(Addr site, Addr target) { PlaceRelative(site, 0xE8, target, true); }
void PlaceCall(Addr site, const void* target) { PlaceCall(site, reinterpret_cast<Addr>(target)); }
void PlaceJump(Addr entry, const void* target) {
    PlaceRelative(entry, 0xE9, reinterpret_cast<Addr>(target), false);
}

// Finds a jump to the fake inside the host's code range, scanning 8-byte slots from the start. An
// int3 byte marks a free slot, and a slot that already jumps to this fake is reused, so repeated
// requests get the same address. When all slots are taken, the test fails and the fake's own
// address is returned.
Addr HostEntryFor(const void* fake) {
    constexpr Addr kEntries = kCodeEnd - 0x1000;
    constexpr Addr kEntrySize = 8;
    const auto target = reinterpret_cast<Addr>(fake);
    for (Addr entry = kEntries; entry < kCodeEnd; entry += kEntrySize) {
        const auto op = *reinterpret_cast<const std::uint8_t*>(entry);
        if (op == kInt3) {
            PlaceRelative(entry, 0xE9, target, false);
            return entry;
        }
        std::int32_t rel;
        std::memcpy(&rel, reinterpret_cast<const void*>(entry + 1), 4);
        if (op == 0xE9 && entry + 5 + static_cast<Addr>(rel) == target) return entry;
    }
    ADD_FAILURE() << "no room left for host routine entries";
    return target;
}

void PlaceHostCall(Addr site, const void* fake) { PlaceCall(site, HostEntryFor(fake)); }

bool IsCallAt(Addr site) { return *reinterpret_cast<const std::uint8_t*>(site) == 0xE8; }

// Reverses the displacement sum of PlaceRelative; 0 means there is no call at the site.
Addr CallTargetAt(Addr site) {
    if (!IsCallAt(site)) return 0;
    std::int32_t rel;
    std::memcpy(&rel, reinterpret_cast<const void*>(site + 1), 4);
    return site + 5 + static_cast<Addr>(rel);
}

void* SiteTarget(Addr site) {
    const Addr target = CallTargetAt(site);
    if (target == 0) {
        ADD_FAILURE() << "no call at host site 0x" << std::hex << site;
        return nullptr;
    }
    return reinterpret_cast<void*>(target);
}

unsigned long ProtectionAt(Addr at) {
    MEMORY_BASIC_INFORMATION info{};
    VirtualQuery(reinterpret_cast<void*>(at), &info, sizeof info);
    return info.Protect;
}

std::vector<std::uint8_t> Snapshot(Addr from, Addr to) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(from);
    return std::vector<std::uint8_t>(p, p + (to - from));
}

// Lists at most `limit` changed bytes, one per line, such as "0x00401000: cc -> e9". `from` must
// be the address the snapshot started at.
std::string DescribeDifferences(const std::vector<std::uint8_t>& before, Addr from, std::size_t limit) {
    std::string out;
    std::size_t shown = 0;
    const auto* now = reinterpret_cast<const std::uint8_t*>(from);
    for (std::size_t i = 0; i < before.size() && shown < limit; ++i) {
        if (before[i] != now[i]) {
            char line[64];
            std::snprintf(line, sizeof line, "0x%08zx: %02x -> %02x\n", static_cast<std::size_t>(from + i),
                          before[i], now[i]);
            out += line;
            ++shown;
        }
    }
    return out;
}

}  // namespace hostsim
