/*
 * Reads, writes and redirects x86 code in the running process. Writes go through
 * WriteCodeUnreported, which cuts them into steps that WriteWithinPages carries out under a
 * temporary protection change; the public functions add the log entry. Call hooks replace only the
 * rel32 of an existing call and keep the former target, so that a hook can pass control on. The
 * range searches find calls by their target and hand each site to CallSiteHook, which holds what
 * is needed to undo the change.
 */
#include "../patch.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "../probes.h"
#include "../startlog.h"
#include "code_write.h"

namespace fk {

namespace {

std::int32_t ReadRel32(HostAddr site) {
    std::int32_t rel;
    std::memcpy(&rel, reinterpret_cast<const void*>(site + 1), sizeof rel);
    return rel;
}

// A rel32 counts from the end of the five-byte instruction: site 0x401000 and target 0x402000 give
// 0x402000 - 0x401005 = 0xFFB.
std::int32_t Displacement(HostAddr site, const void* target) {
    return static_cast<std::int32_t>(reinterpret_cast<HostAddr>(target) - (site + 5));
}

// All five bytes are probed, because callers go on to read the rel32 behind the opcode.
bool IsCallByte(HostAddr site) {
    return site != 0 && IsValidReadPtr(reinterpret_cast<const void*>(site), 5) &&
           *reinterpret_cast<const std::uint8_t*>(site) == kOpCall;
}

// Why a call site that IsCallByte rejected is left alone.
void ReportNotCall(HostAddr site) {
    if (!startlog::Enabled()) return;
    if (site == 0) {
        startlog::Refused(site, "no site");
    } else if (!IsValidReadPtr(reinterpret_cast<const void*>(site), 5)) {
        startlog::Refused(site, "not readable");
    } else {
        char why[40];
        std::snprintf(why, sizeof why, "not a call (byte %02X)", *reinterpret_cast<const std::uint8_t*>(site));
        startlog::Refused(site, why);
    }
}

void ReportWrite(HostAddr site, bool written) {
    if (written) {
        startlog::Installed(site);
    } else {
        startlog::Refused(site, detail::kProtectionRefused);
    }
}

void ReportRedirect(HostAddr site, HostAddr previous, bool written) {
    if (written) {
        startlog::Redirected(site, previous);
    } else {
        startlog::Refused(site, detail::kProtectionRefused);
    }
}

}  // namespace

// The inverse of Displacement. Unsigned wrap-around makes a negative rel32 lead backwards. The
// site's five bytes must be readable.
HostAddr RelativeTarget(HostAddr site) {
    return site + 5 + static_cast<HostAddr>(ReadRel32(site));
}

bool IsCallTo(HostAddr site, HostAddr target) {
    return IsCallByte(site) && (target == 0 || RelativeTarget(site) == target);
}

namespace {

// x86 Windows pages; protection is changed and restored per page because VirtualProtect reports
// only the first page's old protection for a range.
constexpr HostAddr kPageSize = 0x1000;
// Sets the size of the old-protection array, so WriteCodeUnreported must not pass a longer span to
// WriteWithinPages.
constexpr std::size_t kPagesPerStep = 16;

HostAddr PageOf(HostAddr address) { return address & ~(kPageSize - 1); }

// Writes [dst, dst + size), which spans at most kPagesPerStep pages: every page is made writable
// first (nothing is written when one refuses), then each gets its own old protection back.
bool WriteWithinPages(HostAddr dst, const std::uint8_t* bytes, std::size_t size) {
    const HostAddr end = dst + size;
    // Cuts the range at page boundaries: four bytes at 0x401FFE become [0x401FFE, 0x402000) and
    // [0x402000, 0x402002).
    auto pieceEnd = [end](HostAddr from) {
        const HostAddr nextPage = PageOf(from) + kPageSize;
        return nextPage < end ? nextPage : end;
    };
    DWORD old[kPagesPerStep] = {};
    std::size_t changed = 0;
    // Walks the same pieces as the loop below, so old[i] meets its own page. Only the first
    // `changed` pages are touched, which also suits a refusal halfway.
    auto restore = [&] {
        HostAddr from = dst;
        for (std::size_t i = 0; i < changed; ++i) {
            const HostAddr to = pieceEnd(from);
            DWORD ignored = 0;
            VirtualProtect(reinterpret_cast<void*>(from), to - from, old[i], &ignored);
            from = to;
        }
    };
    for (HostAddr from = dst; from < end; ++changed) {
        const HostAddr to = pieceEnd(from);
        if (!VirtualProtect(reinterpret_cast<void*>(from), to - from, PAGE_EXECUTE_READWRITE,
                            &old[changed])) {
            restore();
            return false;
        }
        from = to;
    }
    std::memcpy(reinterpret_cast<void*>(dst), bytes, size);
    restore();
    // Without the flush the processor could go on running the instructions it had fetched before
    // the write.
    FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<void*>(dst), size);
    return true;
}

}  // namespace

namespace detail {

// Each step ends at most 16 pages after the start of the page holding dst; from 0x401FFE the first
// step reaches 0x411000. The all-or-nothing promise holds per step: when a later one is refused,
// the earlier ones stay written.
bool WriteCodeUnreported(HostAddr dst, const void* bytes, std::size_t size) {
    const auto* src = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        const HostAddr stepEnd = PageOf(dst) + kPagesPerStep * kPageSize;
        const std::size_t step = stepEnd - dst < size ? stepEnd - dst : size;
        if (!WriteWithinPages(dst, src, step)) return false;
        dst += step;
        src += step;
        size -= step;
    }
    return true;
}

// Pads with NOPs up to totalLen, so that the tail of a cut instruction is not run: a length of 7
// gives E9, the rel32 and two NOPs. Lengths outside 5 to 32 are refused.
bool WriteJumpUnreported(HostAddr site, const void* target, std::size_t totalLen) {
    std::uint8_t code[32];
    if (totalLen < 5 || totalLen > sizeof code) return false;
    std::memset(code, kOpNop, sizeof code);
    code[0] = kOpJmp;
    const std::int32_t rel = Displacement(site, target);
    std::memcpy(code + 1, &rel, sizeof rel);
    return WriteCodeUnreported(site, code, totalLen);
}

}  // namespace detail

bool WriteCode(HostAddr dst, const void* bytes, std::size_t size) {
    const bool written = detail::WriteCodeUnreported(dst, bytes, size);
    ReportWrite(dst, written);
    return written;
}

bool WriteJump(HostAddr site, const void* target, std::size_t totalLen) {
    const bool written = detail::WriteJumpUnreported(site, target, totalLen);
    ReportWrite(site, written);
    return written;
}

bool WriteNops(HostAddr dst, std::size_t size) {
    std::uint8_t code[64];
    std::memset(code, kOpNop, sizeof code);
    // dst moves with each chunk, while the log entry must name the start of the range.
    const HostAddr start = dst;
    bool written = true;
    while (size > 0 && written) {
        const std::size_t chunk = size < sizeof code ? size : sizeof code;
        written = detail::WriteCodeUnreported(dst, code, chunk);
        dst += chunk;
        size -= chunk;
    }
    ReportWrite(start, written);
    return written;
}

// Does not look at what stands at the site and saves nothing, so the caller must know that these
// five bytes may go.
bool WriteCall(HostAddr site, const void* target) {
    const std::uint8_t call = kOpCall;
    const std::int32_t rel = Displacement(site, target);
    const bool written = detail::WriteCodeUnreported(site, &call, 1) &&
                         detail::WriteCodeUnreported(site + 1, &rel, sizeof rel);
    ReportWrite(site, written);
    return written;
}

// Fills saved and outPrevTarget before the write, so the hook has a target to pass on to once the
// call is redirected. Both are also filled when the write is then refused.
bool ChainCallSite(HostAddr site, void* hook, void** outPrevTarget, std::uint8_t saved[5]) {
    if (!IsCallByte(site)) {
        ReportNotCall(site);
        return false;
    }
    std::memcpy(saved, reinterpret_cast<const void*>(site), 5);
    const HostAddr previous = RelativeTarget(site);
    *outPrevTarget = reinterpret_cast<void*>(previous);
    const std::int32_t rel = Displacement(site, hook);
    const bool written = detail::WriteCodeUnreported(site + 1, &rel, sizeof rel);
    ReportRedirect(site, previous, written);
    return written;
}

// Does nothing once the site calls something else, so hooks stacked on one site have to come off
// in reverse order.
void UnchainCallSiteSafe(HostAddr site, void* hook, const std::uint8_t saved[5]) {
    if (!IsCallTo(site, reinterpret_cast<HostAddr>(hook))) return;
    detail::WriteCodeUnreported(site, saved, 5);
}

// Keeps no saved bytes; a second call with the returned pointer as newTarget undoes the change.
void* PatchCall(HostAddr site, void* newTarget) {
    if (!IsCallByte(site)) {
        ReportNotCall(site);
        return nullptr;
    }
    const HostAddr previous = RelativeTarget(site);
    const std::int32_t rel = Displacement(site, newTarget);
    const bool written = detail::WriteCodeUnreported(site + 1, &rel, sizeof rel);
    ReportRedirect(site, previous, written);
    return written ? reinterpret_cast<void*>(previous) : nullptr;
}

// An object serves one site at a time: while installed, a further call returns true without
// looking at its arguments.
bool CallSiteHook::Chain(HostAddr where, void* hook) {
    if (installed) return true;
    if (!ChainCallSite(where, hook, &prevTarget, saved)) return false;
    site = where;
    installed = true;
    return true;
}

// The hook must be the one given to Chain, else the site stays redirected while the object is
// emptied all the same.
void CallSiteHook::Unchain(void* hook) {
    if (installed) UnchainCallSiteSafe(site, hook, saved);
    *this = CallSiteHook{};
}

namespace {

// The region of equal attributes holding `address`: its end, and whether it can be read.
struct Region {
    HostAddr end;
    bool readable;
};

Region RegionAt(HostAddr address) {
    MEMORY_BASIC_INFORMATION info;
    // An end of 0 is never above the address asked about, which makes the search stop.
    if (VirtualQuery(reinterpret_cast<const void*>(address), &info, sizeof info) == 0) return {0, false};
    const bool readable = info.State == MEM_COMMIT && (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0;
    return {reinterpret_cast<HostAddr>(info.BaseAddress) + info.RegionSize, readable};
}

}  // namespace

// Bounds where a call may start, not where it ends, so its rel32 may lie past `end`. Going region
// by region lets it skip unreadable memory without touching it. Here a target of 0 is compared
// like any other and does not mean any call.
HostAddr FindCallStartingIn(HostAddr start, HostAddr end, HostAddr target) {
    for (HostAddr p = start; p < end;) {
        const Region region = RegionAt(p);
        if (region.end <= p) return 0;  // no region, or the top of the address space
        const HostAddr stop = region.end < end ? region.end : end;
        if (!region.readable) {
            p = stop;
            continue;
        }
        for (; p < stop; ++p) {
            // Bytes are scanned without decoding, so an E8 inside another instruction is passed
            // over unless its supposed rel32 happens to lead to the target.
            if (*reinterpret_cast<const std::uint8_t*>(p) != kOpCall) continue;
            // A call near the region's end takes the rest of its rel32 from the next region.
            const auto spill = static_cast<std::uint32_t>(p + 5 > region.end ? p + 5 - region.end : 0);
            // With the region ending at 0x402000 and p at 0x401FFD, p + 5 is 0x402002 and two
            // bytes spill over.
            const bool rel32Readable = spill == 0 || IsValidReadPtr(reinterpret_cast<const void*>(region.end), spill);
            if (rel32Readable && RelativeTarget(p) == target) return p;
        }
    }
    return 0;
}

HostAddr FindCallInRange(HostAddr start, std::uint32_t length, HostAddr target) {
    // The last start that leaves room for five bytes is start + length - 5; a length of 5 leaves
    // one position. Shorter lengths would wrap in the subtraction.
    return length < 5 ? 0 : FindCallStartingIn(start, start + length - 4, target);
}

bool TryHookCallInRange(HostAddr start, std::uint32_t length, HostAddr expectedTarget, void* hook,
                        CallSiteHook& out, OnProtectFailure onFailure) {
    const HostAddr end = start + length;
    for (HostAddr p = start; p + 5 <= end;) {
        const HostAddr found = FindCallInRange(p, static_cast<std::uint32_t>(end - p), expectedTarget);
        if (found == 0) return false;
        if (out.Chain(found, hook)) return true;
        if (onFailure == OnProtectFailure::EndSearch) return false;
        // Steps past the refused site, or the search would find it again.
        p = found + 1;
    }
    return false;
}

// Fills out from the front and returns the number of hooks in place. A refused site uses up no
// entry, as the next success takes the same one.
int HookEveryCallInRange(HostAddr start, HostAddr end, HostAddr target, void* hook,
                         CallSiteHook* out, int capacity) {
    int count = 0;
    for (HostAddr p = start; count < capacity && p + 5 <= end;) {
        const HostAddr found = FindCallInRange(p, static_cast<std::uint32_t>(end - p), target);
        if (found == 0) break;
        if (out[count].Chain(found, hook)) {
            ++count;
            p = found + 5;
        } else {
            p = found + 1;
        }
    }
    return count;
}

}  // namespace fk
