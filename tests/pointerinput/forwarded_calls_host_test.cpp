// The wrapped host calls whose arguments and convention are not known (G-key SDK start and stop,
// key pressed for redefinition) reach the host routine exactly as the caller set them up: a
// recording host routine sees the same registers, stack position and stack arguments with the
// plug-in as without it, cleans its arguments or not as before, and the caller gets back the
// registers the routine left, with only the result the plug-in gives in eax.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/host/mousestate.h"
#include "hostsim/fixture.h"

namespace {

namespace m = host::mousestate;

struct Regs {
    std::uint32_t eax, ecx, edx, ebx, esi, edi, ebp, esp;
};

// What the caller sets and gets back around one call (offsets used by the assembly below).
struct CallRun {
    std::uint32_t target;   // 0
    std::uint32_t args[2];  // 4, 8
    Regs in;                // 12
    Regs out;               // 44
};

// What the recording host routine saw, and what it leaves behind.
struct Seen {
    Regs at;                  // 0
    std::uint32_t args[2];    // 32, 36
    std::uint32_t calls;      // 40
    std::uint32_t leave[3];   // 44 eax, 48 ecx, 52 edx
};

}  // namespace

extern "C" {
CallRun fwd_run;
Seen fwd_seen;
void fwd_RunCall();
void fwd_CallerCleans();
void fwd_CalleePopsTwo();
}

asm(R"(
    .text
_fwd_RunCall:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl _fwd_run+8
    pushl _fwd_run+4
    movl _fwd_run+16, %ecx
    movl _fwd_run+20, %edx
    movl _fwd_run+24, %ebx
    movl _fwd_run+28, %esi
    movl _fwd_run+32, %edi
    movl _fwd_run+36, %ebp
    movl %esp, _fwd_run+40
    call *_fwd_run
    movl %eax, _fwd_run+44
    movl %ecx, _fwd_run+48
    movl %edx, _fwd_run+52
    movl %ebx, _fwd_run+56
    movl %esi, _fwd_run+60
    movl %edi, _fwd_run+64
    movl %ebp, _fwd_run+68
    movl %esp, _fwd_run+72
    movl _fwd_run+40, %esp
    addl $8, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .macro RECORDING name, popped
_\name:
    movl %ecx, _fwd_seen+4
    movl %edx, _fwd_seen+8
    movl %ebx, _fwd_seen+12
    movl %esi, _fwd_seen+16
    movl %edi, _fwd_seen+20
    movl %ebp, _fwd_seen+24
    movl %esp, _fwd_seen+28
    movl 4(%esp), %eax
    movl %eax, _fwd_seen+32
    movl 8(%esp), %eax
    movl %eax, _fwd_seen+36
    incl _fwd_seen+40
    movl _fwd_seen+44, %eax
    movl _fwd_seen+48, %ecx
    movl _fwd_seen+52, %edx
    ret $\popped
    .endm

    RECORDING fwd_CallerCleans, 0
    RECORDING fwd_CalleePopsTwo, 8
)");

namespace {

constexpr Regs kCallerRegs = {0, 0x0C0C0C0Cu, 0x0D0D0D0Du, 0x0B0B0B0Bu, 0x05050505u, 0x0D1D1D1Du, 0x0E0E0E0Eu, 0};
constexpr std::uint32_t kArgs[2] = {0xA1A1A1A1u, 0xA2A2A2A2u};
constexpr std::uint32_t kLeftEcx = 0x1C1C1C1Cu, kLeftEdx = 0x1D1D1D1Du;

struct Outcome {
    Seen seen;
    CallRun run;
};

Outcome RunSite(hostsim::Addr site, std::uint32_t hostResult) {
    fwd_seen = {};
    fwd_seen.leave[0] = hostResult;
    fwd_seen.leave[1] = kLeftEcx;
    fwd_seen.leave[2] = kLeftEdx;
    fwd_run = {};
    fwd_run.target = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hostsim::SiteTarget(site)));
    fwd_run.args[0] = kArgs[0];
    fwd_run.args[1] = kArgs[1];
    fwd_run.in = kCallerRegs;
    if (fwd_run.target) fwd_RunCall();
    return {fwd_seen, fwd_run};
}

// The host routine saw the caller's registers, stack position and arguments; the caller got back
// what the routine left, its stack cleaned as the routine cleans it.
void ExpectUntouched(const Outcome& o, std::uint32_t popped) {
    EXPECT_EQ(o.seen.calls, 1u);
    EXPECT_EQ(o.seen.at.esp, o.run.in.esp - 4) << "the routine's return slot sits where the caller's call put it";
    EXPECT_EQ(o.seen.args[0], kArgs[0]);
    EXPECT_EQ(o.seen.args[1], kArgs[1]);
    EXPECT_EQ(o.seen.at.ecx, kCallerRegs.ecx);
    EXPECT_EQ(o.seen.at.edx, kCallerRegs.edx);
    EXPECT_EQ(o.seen.at.ebx, kCallerRegs.ebx);
    EXPECT_EQ(o.seen.at.esi, kCallerRegs.esi);
    EXPECT_EQ(o.seen.at.edi, kCallerRegs.edi);
    EXPECT_EQ(o.seen.at.ebp, kCallerRegs.ebp);
    EXPECT_EQ(o.run.out.esp, o.run.in.esp + popped);
    EXPECT_EQ(o.run.out.ecx, kLeftEcx);
    EXPECT_EQ(o.run.out.edx, kLeftEdx);
    EXPECT_EQ(o.run.out.ebx, kCallerRegs.ebx);
    EXPECT_EQ(o.run.out.esi, kCallerRegs.esi);
    EXPECT_EQ(o.run.out.edi, kCallerRegs.edi);
    EXPECT_EQ(o.run.out.ebp, kCallerRegs.ebp);
}

struct Case {
    const char* what;
    hostsim::Addr site;
    bool calleePops;
    std::uint32_t hostResult;
    std::uint32_t withPlugin;  // what the caller gets in eax with the plug-in
};

const Case kCases[] = {
    {"SDK start, host routine reports 0: the SDK (absent) is tried, 0", m::kUsSites.sdkStartCall, false, 0, 0},
    {"SDK start, host routine reports 5: 1", m::kUsSites.sdkStartCall, true, 5, 1},
    {"SDK stop: the host's result", m::kUsSites.sdkStopCall, false, 0x12345678u, 0x12345678u},
    {"SDK stop, routine pops its arguments", m::kUsSites.sdkStopCall, true, 7, 7},
    {"redefinition, host found no key and no G-key is new", m::kRedefinitionKeyCall, false, 1056, 1056},
    {"redefinition, the host's key", m::kRedefinitionKeyCall, true, 0x20, 0x20},
};

class ForwardedCallsTest : public hostsim::HostTest {
protected:
    void TearDown() override {
        plugin_.reset();
        HostTest::TearDown();
    }
    std::unique_ptr<hostsim::Plugin> plugin_;
};

TEST_F(ForwardedCallsTest, HostRoutineSeesTheCallersStateWithAndWithoutThePlugin) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        plugin_.reset();
        hostsim::ResetHost();
        hostsim::PlaceCall(c.site, reinterpret_cast<const void*>(c.calleePops ? &fwd_CalleePopsTwo : &fwd_CallerCleans));
        const std::uint32_t popped = c.calleePops ? 8 : 0;

        const Outcome without = RunSite(c.site, c.hostResult);
        ExpectUntouched(without, popped);
        EXPECT_EQ(without.run.out.eax, c.hostResult);

        plugin_ = std::make_unique<hostsim::Plugin>("pointerinput.asi");
        ASSERT_TRUE(plugin_->Loaded());
        ASSERT_NE(hostsim::SiteTarget(c.site), reinterpret_cast<void*>(c.calleePops ? &fwd_CalleePopsTwo : &fwd_CallerCleans))
            << "the plug-in wraps the call";
        const Outcome with = RunSite(c.site, c.hostResult);
        ExpectUntouched(with, popped);
        EXPECT_EQ(with.run.out.eax, c.withPlugin);
    }
}

TEST_F(ForwardedCallsTest, StartThenStopEachReachTheHostRoutineOnce) {
    hostsim::PlaceCall(m::kUsSites.sdkStartCall, reinterpret_cast<const void*>(&fwd_CallerCleans));
    hostsim::PlaceCall(m::kUsSites.sdkStopCall, reinterpret_cast<const void*>(&fwd_CalleePopsTwo));
    plugin_ = std::make_unique<hostsim::Plugin>("pointerinput.asi");
    ASSERT_TRUE(plugin_->Loaded());
    const Outcome start = RunSite(m::kUsSites.sdkStartCall, 0);
    ExpectUntouched(start, 0);
    EXPECT_EQ(start.run.out.eax, 0u);
    const Outcome stop = RunSite(m::kUsSites.sdkStopCall, 3);
    ExpectUntouched(stop, 8);
    EXPECT_EQ(stop.run.out.eax, 3u);
}

}  // namespace
