// The simulated host image: memory at the host's fixed addresses, code sites as real bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

using Addr = std::uintptr_t;

constexpr Addr kHostLow = 0x401000;
constexpr Addr kHostHigh = 0x1600000;
// Code below this address is filled with INT3 and protected execute-read, as the host's .text.
constexpr Addr kCodeEnd = 0x858000;

constexpr std::uint8_t kInt3 = 0xCC;

// Lays the host image out afresh: INT3 code, zeroed data, version words, pools, clock, screen,
// camera, a player ped, and every default call site and routine entry with its recording fake.
void ResetHost();

// Writes bytes at a host address whatever its protection; the protection is put back after.
void WriteHostBytes(Addr at, const void* bytes, std::size_t size);
template <class T>
void WriteHost(Addr at, const T& value) { WriteHostBytes(at, &value, sizeof value); }
void FillHost(Addr at, std::uint8_t value, std::size_t size);

// E8 rel32 to `target` followed by C3 at a call site.
void PlaceCall(Addr site, const void* target);
void PlaceCall(Addr site, Addr target);
// E9 rel32 to `target` at a routine entry.
void PlaceJump(Addr entry, const void* target);
// A host routine entry for a fake: an E9 to it in the last page of the host code range, which no
// host address uses. The same fake gets the same entry until the next ResetHost.
Addr HostEntryFor(const void* fake);
// E8 at `site` to the fake's host entry: the call reaches the host's image, as in the game, so
// a plug-in asking where a call went sees the host, not this test DLL.
void PlaceHostCall(Addr site, const void* fake);

// Destination of the E8 at `site`, or 0 when the byte there is not E8.
Addr CallTargetAt(Addr site);
bool IsCallAt(Addr site);

// Protection of the page holding `at`.
unsigned long ProtectionAt(Addr at);

std::vector<std::uint8_t> Snapshot(Addr from, Addr to);
// Addresses where the host image differs from `before` (taken over [from, ...)), as "0x..." lines.
std::string DescribeDifferences(const std::vector<std::uint8_t>& before, Addr from, std::size_t limit = 20);

// Runs a call site as the host would: follows the E8 there to whatever is chained and calls it
// with the given arguments. When the site is not a call the current test fails and nothing runs.
void* SiteTarget(Addr site);
template <class Fn, class... Args>
auto RunSite(Addr site, Args... args) {
    using Result = decltype(reinterpret_cast<Fn>(0)(args...));
    void* target = SiteTarget(site);
    if (!target) return Result();
    return reinterpret_cast<Fn>(target)(args...);
}

}  // namespace hostsim
