/*
 * Adds an aspect-ratio list to the host's device-system requests through an edited copy of its
 * jump table. PrepareDeviceExtension has to run before the stubs can be reached, as it fills in
 * the table and the addresses they jump through. A new request goes from its stub to
 * HandleAspectRequest, which reads the host's frame, works on the shared g_aspects and returns a
 * truth value that the stub turns into the host's success or failure exit. The list is built on
 * demand, told of mode selections, and freed by request 1 and by the mode-list release when that
 * hook could be built.
 */
#include "device_extension.h"

#include <windows.h>

#include <cstring>

#include "common/host/widescreen.h"
#include "common/patch.h"
#include "common/probes.h"
#include "core/aspect_list.h"
#include "core/patch_table.h"
#include "core/trampoline.h"

namespace wideview {

namespace {

namespace hw = host::widescreen;
namespace dev = hw::device;

// These codes double as indexes into g_requestTable, so the table needs at least 28 entries, and
// the highest code has to agree with kLastRequest in patch_table.h.
constexpr int kRequestReset = 1;
constexpr int kRequestEntryCount = 23;
constexpr int kRequestModeAspect = 24;
constexpr int kRequestCurrentAspect = 25;
constexpr int kRequestDescribeAspect = 26;
constexpr int kRequestChooseAspect = 27;
// Largest mode count taken for real; beyond it the record span would not fit 32 bits.
constexpr std::int32_t kMaxModes = 0x1000000;

AspectList g_aspects;
// Static storage, because the host is pointed at this copy by address and keeps using it after
// attach.
std::uint32_t g_requestTable[dev::kJumpTableEntries];
// This and the two exits are kept in memory because the stubs jump indirectly through them: the
// host address is known only at attach, while the stubs are fixed at build time.
std::uint32_t g_request1Code = 0;
std::uint32_t g_successExit = 0;
std::uint32_t g_failureExit = 0;
hw::EnumerateModesFn g_enumerateModes = nullptr;

// The host's mode records, or an empty table when the host's list cannot be used.
ModeTable HostModes() {
    const std::int32_t count = hw::ModeCount();
    std::uint8_t* records = hw::ModeList();
    // The count is range-checked before it is cast and multiplied, so a negative count cannot
    // become a huge span. The whole record span must be accessible, not just its start.
    if (count <= 0 || count > kMaxModes || records == nullptr ||
        !fk::IsValidWritePtr(records, static_cast<std::uint32_t>(count) * hw::kModeRecordSize)) {
        return {nullptr, 0};
    }
    return {records, count};
}

void EnsureAspectList() {
    if (g_aspects.Built()) return;
    // Enumeration comes before HostModes so that the build sees the fresh records. When the
    // enumerate routine was not found, the build gets whatever the host has, possibly an empty
    // table.
    if (hw::ModeList() == nullptr && g_enumerateModes != nullptr) g_enumerateModes();
    g_aspects.Build(HostModes());
}

// A bad pointer gives false, which sends the request to the failure exit instead of faulting. The
// copy needs no alignment of `out`.
bool WriteOut(void* out, std::int32_t value) {
    if (!fk::IsValidWritePtr(out, sizeof value)) return false;
    std::memcpy(out, &value, sizeof value);
    return true;
}

// Runs a request inside the host's request frame; true takes the host's success exit.
int __cdecl HandleAspectRequest(int request, const std::uint8_t* frame) {
    std::int32_t argument;
    void* out;
    std::memcpy(&argument, frame + dev::kRequestArgument, sizeof argument);
    std::memcpy(&out, frame + dev::kRequestOut, sizeof out);
    // Request 25 is the one request that does not trigger a build; it reports the current index as
    // it stands.
    if (request != kRequestCurrentAspect) EnsureAspectList();
    switch (request) {
        case kRequestEntryCount:
            return WriteOut(out, g_aspects.EntryCount());
        case kRequestModeAspect: {
            std::int32_t aspect = 0;
            // The aspect comes from the host's records rather than from g_aspects, and `out` is
            // written only when the lookup succeeds.
            return AspectList::ModeAspect(HostModes(), argument, &aspect) && WriteOut(out, aspect);
        }
        case kRequestCurrentAspect:
            return WriteOut(out, g_aspects.CurrentIndex());
        case kRequestDescribeAspect:
            // The full record size is checked before Describe gets the pointer, since a
            // description is larger than the single value WriteOut handles.
            return fk::IsValidWritePtr(out, kAspectInfoSize) &&
                   g_aspects.Describe(argument, static_cast<std::uint8_t*>(out));
        case kRequestChooseAspect:
            return g_aspects.Choose(argument);
        default:
            return 0;
    }
}

// Can run before any list exists, for example when request 1 comes first, so Free has to accept an
// unbuilt list.
void __cdecl ReleaseAspectList() { g_aspects.Free(); }

// The stub calls this after the copied store has run, so the index read here is the newly selected
// mode.
void __cdecl FollowSelectedMode() { g_aspects.FollowMode(HostModes(), hw::CurrentModeIndex()); }

// Request 1: drop the aspect list, then the host's own request-1 code.
__attribute__((naked)) void Request1Stub() {
    // Registers and flags are put back before the jump, so the host's request-1 code starts with
    // the state it would have had straight from the dispatch.
    asm volatile(
        "pushfl\n\t"
        "pushal\n\t"
        "call %P[release]\n\t"
        "popal\n\t"
        "popfl\n\t"
        "jmp *%c[hostCode]"
        :
        : [release] "i"(&ReleaseAspectList), [hostCode] "i"(&g_request1Code));
}

// Requests 23-27: the handler gets the frame as it was at the dispatch (esp before pushal).
#define WV_REQUEST_STUB(name, request)                                                       \
    __attribute__((naked)) void name() {                                                     \
        asm volatile(                                                                        \
            "pushal\n\t"                                                                     \
            "leal 32(%%esp), %%eax\n\t"                                                      \
            "pushl %%eax\n\t"                                                                \
            "pushl %[code]\n\t"                                                              \
            "call %P[handler]\n\t"                                                           \
            "addl $8, %%esp\n\t"                                                             \
            "testl %%eax, %%eax\n\t"                                                         \
            "popal\n\t"                                                                      \
            "jz 1f\n\t"                                                                      \
            "jmp *%c[success]\n\t"                                                           \
            "1:\n\t"                                                                         \
            "jmp *%c[failure]"                                                               \
            :                                                                                \
            : [code] "i"(request), [handler] "i"(&HandleAspectRequest),                      \
              [success] "i"(&g_successExit), [failure] "i"(&g_failureExit));                 \
    }

// The stubs differ only in the request code. The 32 added to esp steps over the eight registers
// saved by pushal, giving the handler the original frame. The result is tested before popal, which
// restores eax but leaves the flags alone, so the jz after it still sees the handler's answer.
WV_REQUEST_STUB(Request23Stub, kRequestEntryCount)
WV_REQUEST_STUB(Request24Stub, kRequestModeAspect)
WV_REQUEST_STUB(Request25Stub, kRequestCurrentAspect)
WV_REQUEST_STUB(Request26Stub, kRequestDescribeAspect)
WV_REQUEST_STUB(Request27Stub, kRequestChooseAspect)

#undef WV_REQUEST_STUB

std::uint32_t AddressOf(void (*fn)()) { return reinterpret_cast<std::uint32_t>(fn); }

// Executable memory for the two stubs built around copied host instructions.
std::uint8_t* AllocateStubCode() {
    // One block with two slots of kTrampolineSize: mode select first, release second. Host code
    // jumps into it once patched, so it must stay allocated.
    return static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, 2 * kTrampolineSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
}

}  // namespace

// False is returned before any target or site is written. True promises only the request table:
// enumeration and both built stubs are optional. The caller must pass `targets` with kReleaseStub
// zeroed, because that entry is read at the end even when no stub was built.
bool PrepareDeviceExtension(fk::HostAddr* targets, DeviceSystemSites* sites) {
    const fk::HostAddr d = hw::DeviceSystem();
    const auto* code = reinterpret_cast<const std::uint8_t*>(d);
    if (!fk::IsPlausiblePtr(d) ||
        !fk::IsValidReadPtr(code, dev::kJumpTable + sizeof g_requestTable)) {
        return false;
    }
    // Copied first and then overwritten, so requests not replaced below keep the host's own
    // handlers.
    std::memcpy(g_requestTable, code + dev::kJumpTable, sizeof g_requestTable);
    g_requestTable[kRequestReset] = AddressOf(&Request1Stub);
    g_requestTable[kRequestEntryCount] = AddressOf(&Request23Stub);
    g_requestTable[kRequestModeAspect] = AddressOf(&Request24Stub);
    g_requestTable[kRequestCurrentAspect] = AddressOf(&Request25Stub);
    g_requestTable[kRequestDescribeAspect] = AddressOf(&Request26Stub);
    g_requestTable[kRequestChooseAspect] = AddressOf(&Request27Stub);
    g_request1Code = d + dev::kRequest1Code;
    g_successExit = d + dev::kSuccessExit;
    g_failureExit = d + dev::kFailureExit;
    targets[kRequestTableCopy] = reinterpret_cast<fk::HostAddr>(g_requestTable);

    // The site must hold a call before its target is decoded. Otherwise the pointer stays null and
    // EnsureAspectList skips enumeration.
    if (fk::IsCallTo(d + dev::kEnumerateModesCall, 0)) {
        g_enumerateModes = reinterpret_cast<hw::EnumerateModesFn>(fk::RelativeTarget(d + dev::kEnumerateModesCall));
    }
    fk::HostAddr r = 0;
    if (fk::IsCallTo(d + dev::kReleaseModesCall, 0)) r = fk::RelativeTarget(d + dev::kReleaseModesCall);
    const auto* releaseHead = reinterpret_cast<const std::uint8_t*>(r + hw::kReleaseReplacedOffset);
    // With r at 0 the head pointer is meaningless, and the short circuit keeps it from being read.
    // An unreadable or unfamiliar head also clears r, leaving the release routine unhooked.
    if (r != 0 && !(fk::IsValidReadPtr(releaseHead, kReleaseHeadSize) && IsReleaseHead(releaseHead, hw::kModeList))) {
        r = 0;
    }

    std::uint8_t* stubs = AllocateStubCode();
    if (stubs != nullptr) {
        const std::uint8_t* store = code + dev::kModeSelectStore;
        // Only a recognised store is copied. It uses an absolute address, so it works unchanged
        // from the stub; on a mismatch the target is left as the caller set it.
        if (IsAbsoluteStoreTo(store, hw::kCurrentModeIndex)) {
            BuildStoreThenNotify(stubs, reinterpret_cast<CodeAddr>(stubs), store,
                                 reinterpret_cast<CodeAddr>(&FollowSelectedMode), d + dev::kModeSelectResume);
            targets[kModeSelectStub] = reinterpret_cast<fk::HostAddr>(stubs);
        }
        if (r != 0) {
            std::uint8_t* release = stubs + kTrampolineSize;
            BuildNotifyThenHead(release, reinterpret_cast<CodeAddr>(release), releaseHead,
                                reinterpret_cast<CodeAddr>(&ReleaseAspectList),
                                r + hw::kReleaseReplacedOffset + hw::kReleaseReplacedLength);
            targets[kReleaseStub] = reinterpret_cast<fk::HostAddr>(release);
        }
    }
    sites->requestFunction = d;
    // R is reported only when its stub exists, because a zero R makes DevicePatchRows leave out
    // the row that would jump to it.
    sites->releaseRoutine = targets[kReleaseStub] != 0 ? r : 0;
    return true;
}

}  // namespace wideview
