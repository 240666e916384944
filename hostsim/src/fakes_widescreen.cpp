// Host code around the widescreen sites. The code each stub resumes into captures what the stub
// left (FPU top or stack words) and returns to the runner; sites whose stub writes into the
// caller's frame get a frame reserved right before them.
#include <cstddef>
#include <cstring>

#include "common/host/widescreen.h"
#include "hostsim/layout.h"
#include "hostsim/widescreen.h"

namespace hostsim::widescreen {

namespace {

namespace hw = host::widescreen;

// Written by laid-out machine code that has these addresses embedded, so the captures must be
// static.
float g_capturedFpu = 0;
float g_capturedStack[2] = {};
int g_setFovCalls = 0;
int g_aspectCalls = 0;
int g_enumerations = 0;
// The host's mode list points straight into this vector, so any change to its size must be
// followed by publishing the pointer again.
std::vector<std::uint8_t> g_modeRecords;
std::vector<Mode> g_modesOnEnumerate;

void __cdecl FakeHostSetFov(float) { ++g_setFovCalls; }
float __cdecl FakeHostAspect() {
    ++g_aspectCalls;
    return 0.0f;
}

void PublishModes(const std::vector<Mode>& modes) {
    // Records start zeroed, so fields not copied below, such as the aspect slot, read as 0 until
    // other code fills them.
    g_modeRecords.assign(modes.size() * hw::kModeRecordSize, 0);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        std::uint8_t* r = g_modeRecords.data() + i * hw::kModeRecordSize;
        std::memcpy(r + hw::kModeWidthOffset, &modes[i].width, 4);
        std::memcpy(r + hw::kModeHeightOffset, &modes[i].height, 4);
        std::memcpy(r + hw::kModeFlagsOffset, &modes[i].flags, 4);
    }
    WriteHost<std::int32_t>(hw::kModeCount, static_cast<std::int32_t>(modes.size()));
    // An empty list is published as a null pointer, not as whatever data() returns for an empty
    // vector.
    WriteHost<std::uint8_t*>(hw::kModeList, modes.empty() ? nullptr : g_modeRecords.data());
}

void __cdecl FakeEnumerateModes() {
    // Enumerating publishes the stored list, which is empty unless SetDisplayModes was told to
    // hold modes back.
    ++g_enumerations;
    PublishModes(g_modesOnEnumerate);
}

void Le32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
std::uint32_t AddrOf(const void* p) { return reinterpret_cast<std::uint32_t>(p); }

// One block pops the FPU top into the capture and returns; resume points jump to it (5 bytes,
// so edits right after a resume point stay clear).
constexpr Addr kFpuCaptureBlock = 0x749200;
void PlaceFpuCaptureBlock() {
    std::uint8_t code[7] = {0xD9, 0x1D, 0, 0, 0, 0, 0xC3};  // fstp dword [capture]; ret
    // The address goes behind the two opcode bytes. The instruction also pops the value, which
    // leaves the FPU stack balanced for the next run.
    Le32(code + 2, AddrOf(&g_capturedFpu));
    WriteHostBytes(kFpuCaptureBlock, code, sizeof code);
}
void PlaceFpuCapture(Addr at) { PlaceJump(at, reinterpret_cast<const void*>(kFpuCaptureBlock)); }

// Captures [esp + offset] and [esp + offset + 4] (or one word), releases `frame` bytes, returns.
void PlaceStackCapture(Addr at, std::uint8_t offset, int words, std::uint8_t frame) {
    // Each captured word takes 9 bytes and the ending 4, so the two-word form uses 22 of the 32.
    std::uint8_t code[32];
    std::size_t n = 0;
    for (int i = 0; i < words; ++i) {
        // The second word lies four bytes higher. Nothing is pushed between the loads, so the
        // offsets stay relative to the same esp.
        const std::uint8_t o = static_cast<std::uint8_t>(offset + 4 * i);
        const std::uint8_t load[] = {0x8B, 0x44, 0x24, o};  // mov eax, [esp + o]
        std::memcpy(code + n, load, 4);
        n += 4;
        code[n++] = 0xA3;  // mov [capture], eax
        Le32(code + n, AddrOf(&g_capturedStack[i]));
        n += 4;
    }
    // The frame must equal what lies above the return address, or the ret would take its target
    // from the wrong word.
    const std::uint8_t release[] = {0x83, 0xC4, frame, 0xC3};  // add esp, frame; ret
    std::memcpy(code + n, release, sizeof release);
    WriteHostBytes(at, code, n + sizeof release);
}

// sub esp, frame, right before the site.
constexpr std::size_t kReserveSize = 3;
// Occupies the three bytes before the site, so a run has to begin there. EntryFor gives that
// address.
void PlaceReserve(Addr site, std::uint8_t frame) {
    const std::uint8_t code[] = {0x83, 0xEC, frame};
    WriteHostBytes(site - kReserveSize, code, sizeof code);
}

struct FramedSite {
    Addr site;
    std::uint8_t frame;
};
// These frame sizes pair with the stack captures or host code at the resume points: 0x14 and 8 are
// released again by PlaceStackCapture.
const FramedSite kFramedSites[] = {
    {hw::kGapOffsetSite, 0x14},
    {hw::kStatsColumnSite, 0x08},
    {hw::kSpriteProjectionA.site, static_cast<std::uint8_t>(hw::kSpriteProjectionA.dropped)},
    {hw::kSpriteProjectionB.site, static_cast<std::uint8_t>(hw::kSpriteProjectionB.dropped)},
};

void LayOutDeviceSystem() {
    const Addr d = kDeviceSystem;
    WriteHost<Addr>(hw::kDeviceSystemPointer, d);
    // cmp eax, 22; ja failure; jmp [table + eax*4]
    const std::uint8_t dispatch[] = {0x83, 0xF8, 0x16, 0x0F, 0x87};
    // Starts two bytes early so that 0x16, the highest request code, lands exactly on kBoundByte,
    // where a patch can raise it.
    WriteHostBytes(d + hw::device::kBoundByte - 2, dispatch, sizeof dispatch);
    // The operand of the ja begins 3 bytes past the bound and is 4 long, so the distance is
    // counted from kBoundByte + 7.
    const std::int32_t toFailure = static_cast<std::int32_t>(
        (d + hw::device::kFailureExit) - (d + hw::device::kBoundByte + 3 + 4));
    WriteHost(d + hw::device::kBoundByte + 3, toFailure);
    const std::uint8_t jumpIndirect[] = {0xFF, 0x24, 0x85};
    WriteHostBytes(d + hw::device::kTableOperand - 3, jumpIndirect, sizeof jumpIndirect);
    WriteHost<std::uint32_t>(d + hw::device::kTableOperand, d + hw::device::kJumpTable);
    for (std::uint32_t i = 0; i < hw::device::kJumpTableEntries; ++i) {
        // Only request 1 has host code of its own; all other table entries lead to the failure
        // exit, which returns 0.
        const Addr entry = i == 1 ? d + hw::device::kRequest1Code : d + hw::device::kFailureExit;
        WriteHost<std::uint32_t>(d + hw::device::kJumpTable + 4 * i, entry);
    }
    // The exits and the host's own request-1 code release the request frame and return a result.
    auto placeExit = [](Addr at, std::uint32_t result) {
        // Loads the result, releases 0x490 bytes and returns. That size must match the frame
        // hostsim_RunRequest reserves.
        std::uint8_t code[12] = {0xB8, 0, 0, 0, 0, 0x81, 0xC4, 0x90, 0x04, 0x00, 0x00, 0xC3};
        Le32(code + 1, result);
        WriteHostBytes(at, code, sizeof code);
    };
    placeExit(d + hw::device::kSuccessExit, 1);
    placeExit(d + hw::device::kFailureExit, 0);
    placeExit(d + hw::device::kRequest1Code, kHostRequest1Result);
    // mov [currentModeIndex], esi; ret
    std::uint8_t store[7] = {0x89, 0x35, 0, 0, 0, 0, 0xC3};
    Le32(store + 2, static_cast<std::uint32_t>(hw::kCurrentModeIndex));
    WriteHostBytes(d + hw::device::kModeSelectStore, store, sizeof store);
    // The calls go to fixed entries, so code that follows their targets finds the enumerate and
    // release routines.
    PlaceCall(d + hw::device::kEnumerateModesCall, kEnumerateModes);
    PlaceCall(d + hw::device::kReleaseModesCall, kReleaseModes);
    PlaceJump(kEnumerateModes, reinterpret_cast<const void*>(&FakeEnumerateModes));
    // nop; push esi; xor esi, esi; mov eax, [modeList]; pop esi; ret
    std::uint8_t release[12] = {0x90, 0x56, 0x33, 0xF6, 0xA1, 0, 0, 0, 0, 0x5E, 0xC3};
    Le32(release + 5, static_cast<std::uint32_t>(hw::kModeList));
    // Writes 11 bytes: the array's twelfth is padding behind the ret.
    WriteHostBytes(kReleaseModes, release, 11);
}

void LayOutWidescreen() {
    // Cleared on each layout so that a capture or count from an earlier run can't be taken for a
    // new one.
    g_capturedFpu = 0;
    g_capturedStack[0] = g_capturedStack[1] = 0;
    g_setFovCalls = g_aspectCalls = g_enumerations = 0;
    g_modeRecords.clear();
    g_modesOnEnumerate.clear();

    // The lists hold the addresses of call operands, hence the step back to the opcode byte.
    for (Addr field : hw::kSetFovCallFields) PlaceCall(field - 1, reinterpret_cast<const void*>(&FakeHostSetFov));
    PlaceCall(hw::kSetFovCallFieldWideview - 1, reinterpret_cast<const void*>(&FakeHostSetFov));
    PlaceCall(hw::kSetFovCallFieldAspectFix - 1, reinterpret_cast<const void*>(&FakeHostSetFov));
    for (Addr field : hw::kAspectCallFields) PlaceCall(field - 1, reinterpret_cast<const void*>(&FakeHostAspect));

    const hw::FovLoadSite loads[] = {hw::kFovLoadEaxEcx228A, hw::kFovLoadEdiB4A, hw::kFovLoadEdiB4B,
                                     hw::kFovLoadEsiB4A,     hw::kFovLoadEsp9C,  hw::kFovLoadEaxEcx228B,
                                     hw::kFovLoadEsiB4B,     hw::kFovLoadEsiB4C, hw::kFovLoadActiveCamera};
    PlaceFpuCaptureBlock();
    for (const auto& load : loads) PlaceFpuCapture(load.resume);
    PlaceFpuCapture(hw::kRightAnchorResume);
    PlaceFpuCapture(hw::kFarMarginResume);
    PlaceFpuCapture(hw::kFarFactorResume);
    for (const FramedSite& f : kFramedSites) PlaceReserve(f.site, f.frame);
    PlaceStackCapture(hw::kGapOffsetResume, hw::kGapOffsetSlot, 1, 0x14);
    // This site is not in kFramedSites, so the eight bytes released here have to be left on the
    // stack by the stub itself.
    PlaceStackCapture(hw::kTextScaleResume, 0, 2, 8);
    PlaceStackCapture(hw::kStatsColumnResume, 0, 2, 8);
    // A bare ret is enough here, since nothing is captured at this resume point.
    const std::uint8_t ret = 0xC3;
    WriteHostBytes(hw::kFovRatioResume, &ret, 1);
    LayOutDeviceSystem();
}

LayoutRegistrar g_widescreen(40, &LayOutWidescreen);

// Runs host code: frame of 0xA0 bytes whose first words are the arguments and whose word at
// +0x98 is [esp + 0x9C] once the call has pushed its return address.
extern "C" std::uint32_t __cdecl hostsim_RunHostCall(const HostCall* call);
// Naked, so the assembly does all the saving itself. Registers are loaded last, with ebx holding
// the record until the call. Afterwards esp is rebuilt from ebp, so arguments left by a cdecl
// callee or popped by a stdcall one make no difference. The callee's eax is the return value.
__attribute__((naked)) std::uint32_t __cdecl hostsim_RunHostCall(const HostCall*) {
    asm volatile(
        "pushl %%ebp\n\t"
        "movl %%esp, %%ebp\n\t"
        "pushl %%ebx\n\t"
        "pushl %%esi\n\t"
        "pushl %%edi\n\t"
        "movl 8(%%ebp), %%ebx\n\t"
        "subl $0xA0, %%esp\n\t"
        "movl %c[args](%%ebx), %%eax\n\t"
        "movl %%eax, 0(%%esp)\n\t"
        "movl %c[args]+4(%%ebx), %%eax\n\t"
        "movl %%eax, 4(%%esp)\n\t"
        "movl %c[args]+8(%%ebx), %%eax\n\t"
        "movl %%eax, 8(%%esp)\n\t"
        "movl %c[args]+12(%%ebx), %%eax\n\t"
        "movl %%eax, 12(%%esp)\n\t"
        "movl %c[stack](%%ebx), %%eax\n\t"
        "movl %%eax, 0x98(%%esp)\n\t"
        "cmpl $0, %c[loadSt0](%%ebx)\n\t"
        "je 1f\n\t"
        "flds %c[st0](%%ebx)\n\t"
        "1:\n\t"
        "movl %c[eax](%%ebx), %%eax\n\t"
        "movl %c[ecx](%%ebx), %%ecx\n\t"
        "movl %c[edx](%%ebx), %%edx\n\t"
        "movl %c[esi](%%ebx), %%esi\n\t"
        "movl %c[edi](%%ebx), %%edi\n\t"
        "call *%c[entry](%%ebx)\n\t"
        "leal -12(%%ebp), %%esp\n\t"
        "popl %%edi\n\t"
        "popl %%esi\n\t"
        "popl %%ebx\n\t"
        "popl %%ebp\n\t"
        "ret"
        :
        : [entry] "i"(offsetof(HostCall, entry)), [eax] "i"(offsetof(HostCall, eax)),
          [ecx] "i"(offsetof(HostCall, ecx)), [edx] "i"(offsetof(HostCall, edx)),
          [esi] "i"(offsetof(HostCall, esi)), [edi] "i"(offsetof(HostCall, edi)),
          [loadSt0] "i"(offsetof(HostCall, loadSt0)), [st0] "i"(offsetof(HostCall, st0)),
          [args] "i"(offsetof(HostCall, args)), [stack] "i"(offsetof(HostCall, stackAt9C)));
}

// Enters a request handler with the host's request frame (argument at +0x48C, out-pointer at
// +0x484) above a return address the exits return through.
extern "C" std::uint32_t __cdecl hostsim_RunRequest(Addr handler, std::int32_t argument, void* out);
// The inner call pushes the address of the jump to label 3, then 0x490 bytes are reserved below it
// and the handler is entered by a jump. An exit that releases 0x490 and returns therefore lands on
// that jump, which leads to the register restore.
__attribute__((naked)) std::uint32_t __cdecl hostsim_RunRequest(Addr, std::int32_t, void*) {
    asm volatile(
        "pushl %%ebp\n\t"
        "movl %%esp, %%ebp\n\t"
        "pushl %%ebx\n\t"
        "pushl %%esi\n\t"
        "pushl %%edi\n\t"
        "movl 8(%%ebp), %%ecx\n\t"
        "movl 12(%%ebp), %%eax\n\t"
        "movl 16(%%ebp), %%edx\n\t"
        "call 2f\n\t"
        "jmp 3f\n\t"
        "2:\n\t"
        "subl $0x490, %%esp\n\t"
        "movl %%eax, %c[argument](%%esp)\n\t"
        "movl %%edx, %c[out](%%esp)\n\t"
        "jmp *%%ecx\n\t"
        "3:\n\t"
        "leal -12(%%ebp), %%esp\n\t"
        "popl %%edi\n\t"
        "popl %%esi\n\t"
        "popl %%ebx\n\t"
        "popl %%ebp\n\t"
        "ret"
        :
        : [argument] "i"(hw::device::kRequestArgument), [out] "i"(hw::device::kRequestOut));
}

}  // namespace

std::uint32_t Run(const HostCall& call) { return hostsim_RunHostCall(&call); }

float CapturedFpu() { return g_capturedFpu; }
// Index 0 or 1. A one-word capture leaves the second word as it was.
float CapturedStack(int index) { return g_capturedStack[index]; }

Addr EntryFor(Addr site) {
    for (const FramedSite& f : kFramedSites) {
        // Framed sites are entered three bytes early so that the sub esp runs first; the others
        // start at the site itself.
        if (f.site == site) return site - kReserveSize;
    }
    return site;
}

void SetDisplayModes(const std::vector<Mode>& modes, bool onEnumerate) {
    if (onEnumerate) {
        // Keeps the modes back and publishes an empty list, so they appear only once the host's
        // enumerate routine has run.
        g_modesOnEnumerate = modes;
        PublishModes({});
    } else {
        PublishModes(modes);
    }
}

std::int16_t ModeAspectSlot(int index) {
    std::int16_t slot;
    // Reads the published record itself, so it sees values written there through the host's list.
    // The index must be below the number of modes published.
    std::memcpy(&slot, g_modeRecords.data() + index * hw::kModeRecordSize + hw::kModeAspectSlotOffset, 2);
    return slot;
}

int EnumerationCount() { return g_enumerations; }

std::uint32_t Request(int code, std::int32_t argument, void* out) {
    // Table and bound are read back from the laid-out code, so a patch that swaps the table or
    // raises the limit takes effect here.
    const auto table = *reinterpret_cast<const std::uint32_t* const*>(kDeviceSystem + hw::device::kTableOperand);
    const std::uint8_t bound = *reinterpret_cast<const std::uint8_t*>(kDeviceSystem + hw::device::kBoundByte);
    // Stands in for the compare in the dispatch code: with the bound at 22, code 22 is looked up
    // and 23 returns 0, like the failure exit.
    if (code < 0 || code > bound) return 0;
    return hostsim_RunRequest(table[code], argument, out);
}

void SelectMode(std::int32_t modeIndex) {
    HostCall call;
    call.entry = kDeviceSystem + hw::device::kModeSelectStore;
    // The store instruction takes the mode index from esi, so it is passed in that register and
    // not as an argument.
    call.esi = static_cast<std::uint32_t>(modeIndex);
    Run(call);
}

void ReleaseModes() {
    HostCall call;
    call.entry = kReleaseModes;
    Run(call);
}

int HostSetFovCalls() { return g_setFovCalls; }
int HostAspectCalls() { return g_aspectCalls; }

}  // namespace hostsim::widescreen
