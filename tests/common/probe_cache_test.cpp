// The probe cache answers as the plain probes do, for memory it has and has not seen, and
// remembers regions only until cleared.
#include <windows.h>

#include <vector>

#include "common/probe_cache.h"
#include "common/probes.h"
#include "hostsim/hostile_args.h"

#include <gtest/gtest.h>

namespace {

TEST(ProbeCache, AnswersAsThePlainProbes) {
    const hostsim::HostileArgs args;
    std::vector<char> heap(20000);
    char stack[64];
    struct Case {
        const char* name;
        void* p;
    };
    std::vector<Case> cases = {{"heap", heap.data()},
                               {"heap end", heap.data() + heap.size() - 8},
                               {"stack", stack},
                               {"writable page", args.WritablePage()},
                               {"page end", args.WritablePage() + hostsim::HostileArgs::kPage - 4}};
    for (const hostsim::HostilePointer& h : args.Buffers()) cases.push_back({h.name, h.pointer});
    fk::ProbeCache cache;
    // Twice: first answers from the system, then from the regions remembered.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            for (std::uint32_t size : {1u, 8u, 4096u, 0x100000u}) {
                EXPECT_EQ(fk::IsValidReadPtr(c.p, size), cache.IsReadable(c.p, size)) << c.name << " " << size;
                EXPECT_EQ(fk::IsValidWritePtr(c.p, size), cache.IsWritable(c.p, size)) << c.name << " " << size;
            }
        }
    }
}

TEST(ProbeCache, ForgetsRegionsWhenCleared) {
    fk::ProbeCache cache;
    void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(cache.IsWritable(page, 16));
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(page, 4096, PAGE_READONLY, &old));
    EXPECT_TRUE(cache.IsWritable(page, 16));  // remembered until cleared
    cache.Clear();
    EXPECT_FALSE(cache.IsWritable(page, 16));
    EXPECT_TRUE(cache.IsReadable(page, 16));
    VirtualFree(page, 0, MEM_RELEASE);
    cache.Clear();
    EXPECT_FALSE(cache.IsReadable(page, 16));
}

}  // namespace
