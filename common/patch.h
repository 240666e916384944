// Call-site redirection and code writes into the host image.
// Every write is framed by a protection change to PAGE_EXECUTE_READWRITE and back, page by page,
// each page getting its own old protection back, and followed by an instruction-cache flush of
// exactly the bytes written. A write whose protection change fails on any of its pages is skipped
// (writes longer than 64 KiB are done, and may stop, in steps of 16 pages).
#pragma once
#include <cstddef>
#include <cstdint>

namespace fk {

using HostAddr = std::uintptr_t;

constexpr std::uint8_t kOpCall = 0xE8;
constexpr std::uint8_t kOpJmp = 0xE9;
constexpr std::uint8_t kOpNop = 0x90;

// Destination of the 5-byte relative call or jump at `site` (site + 5 + rel32).
HostAddr RelativeTarget(HostAddr site);

// True when `site` is readable and holds E8 whose destination is `target` (any target when 0).
bool IsCallTo(HostAddr site, HostAddr target);

// Writes `size` bytes at `dst` under a protection change, then flushes exactly those bytes.
bool WriteCode(HostAddr dst, const void* bytes, std::size_t size);
// E9 rel32 to `target`, then NOPs up to `totalLen` (at least 5).
bool WriteJump(HostAddr site, const void* target, std::size_t totalLen = 5);
bool WriteNops(HostAddr dst, std::size_t size);
// E8 at `site`, then the rel32 to `target`, each under its own protection change (the site need
// not hold a call before). False when either write was refused.
bool WriteCall(HostAddr site, const void* target);

// Redirects the E8 at `site` to `hook`. Saves the 5 original bytes and the previous destination.
// Refuses (false) when the site is null or unreadable, its byte is not E8, or the protection
// change fails.
bool ChainCallSite(HostAddr site, void* hook, void** outPrevTarget, std::uint8_t saved[5]);

// Puts the saved bytes back, but only while the site still calls `hook`: a plug-in that chained
// on top of us keeps its redirection.
void UnchainCallSiteSafe(HostAddr site, void* hook, const std::uint8_t saved[5]);

// Points the E8 at `site` to `newTarget` and returns the previous destination; null when refused
// (byte not E8, protection change failed), in which case nothing was written.
void* PatchCall(HostAddr site, void* newTarget);

// One redirected call site as a module keeps it.
struct CallSiteHook {
    HostAddr site = 0;
    std::uint8_t saved[5] = {};
    void* prevTarget = nullptr;
    bool installed = false;

    bool Chain(HostAddr where, void* hook);
    // Restores while the site still calls `hook`; the record is cleared either way.
    void Unchain(void* hook);
};

// First E8 to `target` whose opcode byte lies in [start, end); its rel32 may lie past `end`. The
// range is scanned region by region: memory that is not readable is skipped, not fatal, and a
// range may cross regions of different protection. 0 when none.
HostAddr FindCallStartingIn(HostAddr start, HostAddr end, HostAddr target);

// First E8 to `target` lying wholly (all five bytes) in [start, start + length); 0 when none.
HostAddr FindCallInRange(HostAddr start, std::uint32_t length, HostAddr target);

enum class OnProtectFailure { SkipCandidate, EndSearch };

// Redirects the first E8 to `expectedTarget` in [start, start + length) to `hook`.
bool TryHookCallInRange(HostAddr start, std::uint32_t length, HostAddr expectedTarget, void* hook,
                        CallSiteHook& out,
                        OnProtectFailure onFailure = OnProtectFailure::SkipCandidate);

// Redirects every E8 to `target` in [start, end) to `hook`, scanning on past each patched call,
// until `capacity` sites are patched. A site whose protection change fails is skipped.
// Returns the number of sites written to `out`.
int HookEveryCallInRange(HostAddr start, HostAddr end, HostAddr target, void* hook,
                         CallSiteHook* out, int capacity);

}  // namespace fk
