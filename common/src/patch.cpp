#include "../patch.h"

#include <windows.h>

#include <cstring>

#include "../probes.h"

namespace fk {

namespace {

std::int32_t ReadRel32(HostAddr site) {
    std::int32_t rel;
    std::memcpy(&rel, reinterpret_cast<const void*>(site + 1), sizeof rel);
    return rel;
}

std::int32_t Displacement(HostAddr site, const void* target) {
    return static_cast<std::int32_t>(reinterpret_cast<HostAddr>(target) - (site + 5));
}

bool IsCallByte(HostAddr site) {
    return site != 0 && IsValidReadPtr(reinterpret_cast<const void*>(site), 5) &&
           *reinterpret_cast<const std::uint8_t*>(site) == kOpCall;
}

}  // namespace

HostAddr RelativeTarget(HostAddr site) {
    return site + 5 + static_cast<HostAddr>(ReadRel32(site));
}

bool IsCallTo(HostAddr site, HostAddr target) {
    return IsCallByte(site) && (target == 0 || RelativeTarget(site) == target);
}

bool WriteCode(HostAddr dst, const void* bytes, std::size_t size) {
    void* where = reinterpret_cast<void*>(dst);
    DWORD old = 0;
    if (!VirtualProtect(where, size, PAGE_EXECUTE_READWRITE, &old)) return false;
    std::memcpy(where, bytes, size);
    DWORD ignored = 0;
    VirtualProtect(where, size, old, &ignored);
    FlushInstructionCache(GetCurrentProcess(), where, size);
    return true;
}

bool WriteJump(HostAddr site, const void* target, std::size_t totalLen) {
    std::uint8_t code[32];
    if (totalLen < 5 || totalLen > sizeof code) return false;
    std::memset(code, kOpNop, sizeof code);
    code[0] = kOpJmp;
    const std::int32_t rel = Displacement(site, target);
    std::memcpy(code + 1, &rel, sizeof rel);
    return WriteCode(site, code, totalLen);
}

bool WriteNops(HostAddr dst, std::size_t size) {
    std::uint8_t code[64];
    std::memset(code, kOpNop, sizeof code);
    while (size > 0) {
        const std::size_t chunk = size < sizeof code ? size : sizeof code;
        if (!WriteCode(dst, code, chunk)) return false;
        dst += chunk;
        size -= chunk;
    }
    return true;
}

bool ChainCallSite(HostAddr site, void* hook, void** outPrevTarget, std::uint8_t saved[5]) {
    if (!IsCallByte(site)) return false;
    std::memcpy(saved, reinterpret_cast<const void*>(site), 5);
    *outPrevTarget = reinterpret_cast<void*>(RelativeTarget(site));
    const std::int32_t rel = Displacement(site, hook);
    return WriteCode(site + 1, &rel, sizeof rel);
}

void UnchainCallSiteSafe(HostAddr site, void* hook, const std::uint8_t saved[5]) {
    if (!IsCallTo(site, reinterpret_cast<HostAddr>(hook))) return;
    WriteCode(site, saved, 5);
}

void* PatchCall(HostAddr site, void* newTarget) {
    if (!IsCallByte(site)) return nullptr;
    void* previous = reinterpret_cast<void*>(RelativeTarget(site));
    const std::int32_t rel = Displacement(site, newTarget);
    return WriteCode(site + 1, &rel, sizeof rel) ? previous : nullptr;
}

bool CallSiteHook::Chain(HostAddr where, void* hook) {
    if (installed) return true;
    if (!ChainCallSite(where, hook, &prevTarget, saved)) return false;
    site = where;
    installed = true;
    return true;
}

void CallSiteHook::Unchain(void* hook) {
    if (installed) UnchainCallSiteSafe(site, hook, saved);
    *this = CallSiteHook{};
}

HostAddr FindCallInRange(HostAddr start, std::uint32_t length, HostAddr target) {
    if (length < 5 || !IsValidReadPtr(reinterpret_cast<const void*>(start), length)) return 0;
    for (HostAddr p = start; p + 5 <= start + length; ++p) {
        if (*reinterpret_cast<const std::uint8_t*>(p) == kOpCall && RelativeTarget(p) == target) {
            return p;
        }
    }
    return 0;
}

bool TryHookCallInRange(HostAddr start, std::uint32_t length, HostAddr expectedTarget, void* hook,
                        CallSiteHook& out, OnProtectFailure onFailure) {
    const HostAddr end = start + length;
    for (HostAddr p = start; p + 5 <= end;) {
        const HostAddr found = FindCallInRange(p, static_cast<std::uint32_t>(end - p), expectedTarget);
        if (found == 0) return false;
        if (out.Chain(found, hook)) return true;
        if (onFailure == OnProtectFailure::EndSearch) return false;
        p = found + 1;
    }
    return false;
}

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
