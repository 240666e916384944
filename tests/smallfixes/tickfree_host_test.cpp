// tickfree.asi in the simulated host: after its thread ran, the frame limiter's entry reads
// C2 04 00, its page protection is what it was, and calling it returns at once.
#include <windows.h>

#include "common/host/framelimit.h"
#include "hostsim/fixture.h"

namespace {

namespace f = host::framelimit;
using Bytes = std::vector<std::uint8_t>;

template <class Condition>
bool WaitFor(Condition done) {
    for (int i = 0; i < 3000 && !done(); ++i) Sleep(10);
    return done();
}

class TickFreeTest : public hostsim::HostTest {};

TEST_F(TickFreeTest, LimiterReturnsAtOnceWithItsProtectionKept) {
    const auto protection = hostsim::ProtectionAt(f::kFrameLimiter);
    // Kept loaded: the worker thread runs on after the load returns.
    static hostsim::Plugin* plugin = new hostsim::Plugin("tickfree.asi");
    ASSERT_TRUE(plugin->Loaded());
    const Bytes returnAtOnce = {0xC2, 0x04, 0x00};
    EXPECT_TRUE(WaitFor([&] { return hostsim::Snapshot(f::kFrameLimiter, f::kFrameLimiter + 3) == returnAtOnce; }));
    EXPECT_TRUE(WaitFor([&] { return hostsim::ProtectionAt(f::kFrameLimiter) == protection; }));
    EXPECT_EQ(returnAtOnce, hostsim::Snapshot(f::kFrameLimiter, f::kFrameLimiter + 3));
    EXPECT_EQ(protection, hostsim::ProtectionAt(f::kFrameLimiter));

    std::uint32_t drift = 0;
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "pushl $16\n\t"
        "call *%[fn]\n\t"
        "subl %%esp, %%esi"
        : "=&S"(drift)
        : [fn] "r"(f::kFrameLimiter)
        : "eax", "ecx", "edx", "memory", "cc");
    EXPECT_EQ(0u, drift);
}

}  // namespace
