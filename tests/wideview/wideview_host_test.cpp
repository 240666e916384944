// wideview.asi loaded into the simulated host: the change list as written, the redirected
// calls, every stub run with host-like registers and stack, and the device-system requests.
#include <windows.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/host/screen.h"
#include "common/host/widescreen.h"
#include "core/horplus_scale.h"
#include "core/patch_table.h"
#include "hostsim/fixture.h"
#include "hostsim/widescreen.h"
#include "hostsim/widescreen_menu.h"

namespace {

namespace hw = host::widescreen;
namespace sim = hostsim::widescreen;
using hostsim::Addr;

// Follows the DOS header to the NT headers of the loaded image. The result is one past the
// module's last byte.
Addr ModuleEnd(HMODULE module) {
    const auto base = reinterpret_cast<const std::uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return reinterpret_cast<Addr>(base) + nt->OptionalHeader.SizeOfImage;
}

// Patch sites have no alignment, so the value is copied out rather than read through a pointer.
// The byte order is the processor's own, lowest first.
std::uint32_t Le32At(Addr a) {
    std::uint32_t v;
    std::memcpy(&v, reinterpret_cast<const void*>(a), 4);
    return v;
}

// Loading is a separate step, not part of SetUp, so that a test can first take a snapshot or
// arrange the host that the plug-in will find on attach.
class WideviewTest : public hostsim::HostTest {
protected:
    // A failed assertion here returns from Load only, and the calling test goes on.
    void Load() {
        plugin_ = std::make_unique<hostsim::Plugin>("wideview.asi");
        ASSERT_TRUE(plugin_->Loaded());
    }
    // Tells whether an address lies in the loaded image. It needs plugin_, so Load has to come
    // first.
    bool InPlugin(Addr a) const {
        const auto base = reinterpret_cast<Addr>(plugin_->Module());
        return a >= base && a < ModuleEnd(plugin_->Module());
    }
    void ReportScreen(int w, int h) {
        hostsim::SetScreenSize(w, h);
        // The constant names the call's displacement field, and the opcode sits one byte before
        // it. Running the redirected call is what makes the plug-in pick up the new screen size.
        hostsim::RunSite<void (*)()>(hw::kAspectCallFields[0] - 1);
        // Worked out with the same function the plug-in's core offers, so tests can state
        // expectations in terms of the scale. It stays all zero until this runs.
        scale_ = wideview::ComputeHorPlusScale(w, h);
    }
    std::unique_ptr<hostsim::Plugin> plugin_;
    wideview::HorPlusScale scale_{};
};

TEST_F(WideviewTest, AttachWritesTheListedSitesAndNothingElse) {
    const auto before = hostsim::Snapshot(hostsim::kHostLow, hostsim::kCodeEnd);
    // Writing into code pages needs their protection changed; comparing before and after shows
    // that it was put back.
    const auto protection = hostsim::ProtectionAt(hw::kHorizontalScaleCodeOperands[0]);
    Load();
    const auto after = hostsim::Snapshot(hostsim::kHostLow, hostsim::kCodeEnd);
    EXPECT_EQ(protection, hostsim::ProtectionAt(hw::kHorizontalScaleCodeOperands[0]));

    // The begin and the end come from two separate calls, so both must refer to the same storage.
    std::vector<fk::PatchRow> rows(wideview::FixedPatchRows().begin(), wideview::FixedPatchRows().end());
    fk::PatchRow device[wideview::kMaxDeviceRows];
    // These rows depend on where the two routines lie, so they are not in the fixed list and are
    // built here from the simulated addresses.
    const std::size_t n = wideview::DevicePatchRows(sim::kDeviceSystem, sim::kReleaseModes, device);
    ASSERT_EQ(4u, n);
    rows.insert(rows.end(), device, device + n);

    // One flag for each host byte in the snapshot, indexed from kHostLow.
    std::vector<bool> listed(before.size(), false);
    for (const fk::PatchRow& row : rows) {
        for (std::size_t i = 0; i < fk::PatchSpan(row); ++i) listed[row.site + i - hostsim::kHostLow] = true;
        switch (row.kind) {
            case fk::PatchKind::Bytes:
                EXPECT_EQ(0, std::memcmp(row.bytes, reinterpret_cast<const void*>(row.site), row.size))
                    << std::hex << "0x" << row.site;
                break;
            case fk::PatchKind::Rel32:
                // A relative call lands at the end of its four-byte field plus the displacement,
                // so this recovers the address that the host will reach.
                EXPECT_TRUE(InPlugin(row.site + 4 + Le32At(row.site))) << std::hex << "0x" << row.site;
                break;
            case fk::PatchKind::Jump: {
                EXPECT_EQ(0xE9, *reinterpret_cast<const std::uint8_t*>(row.site)) << std::hex << "0x" << row.site;
                // The displacement starts after the opcode byte and counts from the end of the
                // jump, at site + 5.
                const Addr target = row.site + 5 + Le32At(row.site + 1);
                // Stubs built around copied host code live in memory the plug-in allocated.
                const bool built = row.target == wideview::kModeSelectStub || row.target == wideview::kReleaseStub ||
                                   row.target == wideview::kMenuStoreStubA || row.target == wideview::kMenuStoreStubB;
                // The address of allocated memory is not known in advance, so for built stubs only
                // a lower limit is checked: Windows hands out no memory below 0x10000.
                EXPECT_TRUE(built ? target >= 0x10000 : InPlugin(target)) << std::hex << "0x" << row.site;
                break;
            }
            case fk::PatchKind::Address:
                EXPECT_TRUE(InPlugin(Le32At(row.site))) << std::hex << "0x" << row.site;
                break;
        }
    }
    // Works in one direction only: a changed byte must be listed, while a listed byte may already
    // have held the value written.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            EXPECT_TRUE(listed[i]) << std::hex << "unlisted change at 0x" << (hostsim::kHostLow + i);
        }
    }
}

TEST_F(WideviewTest, HeldBackRowsLeaveTheHostBytesAlone) {
    const auto before = hostsim::Snapshot(hostsim::kHostLow, hostsim::kCodeEnd);
    Load();
    int held = 0;
    for (const wideview::TableRow& row : wideview::PatchTable()) {
        if (row.hold == wideview::Hold::Applied) continue;
        ++held;
        for (std::size_t i = 0; i < fk::PatchSpan(row.patch); ++i) {
            const Addr a = row.patch.site + i;
            EXPECT_EQ(before[a - hostsim::kHostLow], *reinterpret_cast<const std::uint8_t*>(a))
                << std::hex << "held-back row changed 0x" << a;
        }
    }
    // Adds up from the held-back counts per family: 2 layout hooks, 14 jump table entries, 4 short
    // jumps, 2 fills and 4 long jumps.
    EXPECT_EQ(26, held);
}

TEST_F(WideviewTest, FovSetBeforeTheFirstAspectUpdateKeepsTheFov) {
    Load();
    // No screen size has been reported yet, so no scale has been worked out; the FOV must pass
    // through unchanged instead of being multiplied by an unset scale.
    hostsim::RunSite<void (*)(float)>(hw::kSetFovCallFields[0] - 1, 70.0f);
    EXPECT_EQ(70.0f, hw::CurrentFov());
    // The call was redirected, so the host's own routine must not run, even on this path.
    EXPECT_EQ(0, sim::HostSetFovCalls());
}

TEST_F(WideviewTest, AspectCallsRecomputeAndFovCallsWiden) {
    Load();
    for (Addr field : hw::kAspectCallFields) {
        hostsim::SetScreenSize(1920, 1080);
        // Cleared before each call, so a correct ratio can only come from the site being run and
        // not from the one before.
        hw::AspectRatio() = 0;
        hostsim::RunSite<void (*)()>(field - 1);
        EXPECT_EQ(1920.0f / 1080.0f, hw::AspectRatio()) << std::hex << field;
    }
    EXPECT_EQ(0, sim::HostAspectCalls());
    // The last aspect call left the screen at 1920 x 1080, and the widening below relies on it, so
    // this part has to follow the loop above.
    const Addr setFov[] = {hw::kSetFovCallFieldWideview, hw::kSetFovCallFields[0], hw::kSetFovCallFields[1],
                           hw::kSetFovCallFields[2]};
    for (Addr field : setFov) {
        hw::CurrentFov() = 0;
        hostsim::RunSite<void (*)(float)>(field - 1, 70.0f);
        // 70 x 1.2295 is about 86.07 at 16:9.
        EXPECT_NEAR(70.0f * 1.2295f, hw::CurrentFov(), 0.01f) << std::hex << field;
    }
}

// For tests that run single stubs. The order in SetUp matters: the simulated host, then the
// plug-in, then the screen size, which goes through a call that the plug-in has redirected.
class WideviewStubTest : public WideviewTest {
protected:
    void SetUp() override {
        WideviewTest::SetUp();
        Load();
        ReportScreen(1920, 1080);
    }
    // Runs one stub and hands back the floating-point value captured from that run.
    float Fpu(const sim::HostCall& call) {
        sim::Run(call);
        return sim::CapturedFpu();
    }
};

TEST_F(WideviewStubTest, FovLoadsAreWidenedByFovScale) {
    // Stands for the memory the host's registers point to, 0x1000 bytes in all. The offsets passed
    // to put are in bytes and must be multiples of 4.
    std::vector<float> record(0x400, 0.0f);
    const Addr base = reinterpret_cast<Addr>(record.data());
    auto put = [&](std::uint32_t offset, float v) { std::memcpy(record.data() + offset / 4, &v, 4); };
    put(hw::kFovCameraFieldOffset, 50.0f);
    // The indexed loads add eax, ecx and a fixed offset, so this value is placed 0x40 further on
    // to match the ecx set below.
    put(0x40 + hw::kFovIndexedOffset, 60.0f);
    struct Case {
        Addr site;
        sim::HostCall call;
        float fov;
    };
    // Each call sets only the register its sites read from, so a stub that uses another one does
    // not find the expected value.
    sim::HostCall esi, edi, eaxEcx, stack;
    esi.esi = base;
    edi.edi = base;
    eaxEcx.eax = base;
    eaxEcx.ecx = 0x40;
    // The stack slot is an integer field, so the float goes in as its raw bits.
    stack.stackAt9C = std::bit_cast<std::uint32_t>(45.0f);
    const Case cases[] = {
        {hw::kFovLoadEaxEcx228A.site, eaxEcx, 60}, {hw::kFovLoadEdiB4A.site, edi, 50},
        {hw::kFovLoadEdiB4B.site, edi, 50},        {hw::kFovLoadEsiB4A.site, esi, 50},
        {hw::kFovLoadEsp9C.site, stack, 45},       {hw::kFovLoadEaxEcx228B.site, eaxEcx, 60},
        {hw::kFovLoadEsiB4B.site, esi, 50},        {hw::kFovLoadEsiB4C.site, esi, 50},
    };
    // Taken by value because the entry address is filled in for each case; calls are shared
    // between sites.
    for (Case c : cases) {
        c.call.entry = c.site;
        EXPECT_FLOAT_EQ(c.fov * scale_.fovScale, Fpu(c.call)) << std::hex << c.site;
    }
}

TEST_F(WideviewStubTest, ActiveCameraFovIsWidened) {
    hostsim::WriteHost<std::uint8_t>(hw::kActiveCameraIndex, 2);
    hostsim::WriteHost<float>(hw::kActiveCameraFovBase + 2 * hw::kCameraRecordSize, 40.0f);
    // A decoy in the neighbouring record, so a stub that ignores the camera index or is off by one
    // gives 99 instead of 40.
    hostsim::WriteHost<float>(hw::kActiveCameraFovBase + 1 * hw::kCameraRecordSize, 99.0f);
    sim::HostCall call;
    call.entry = hw::kFovLoadActiveCamera.site;
    EXPECT_FLOAT_EQ(40.0f * scale_.fovScale, Fpu(call));
}

TEST_F(WideviewStubTest, SpritesStaySquareOnAWideScreen) {
    hw::CurrentFov() = 70.0f;
    hostsim::WriteHost<float>(hw::kSpriteScaleNumerator, 35.0f);  // k = 0.5
    for (const auto& entry : {hw::kSpriteProjectionA, hw::kSpriteProjectionB}) {
        // The expected position is x / z and y / z times the screen size: 2 / 4 x 1920 = 960 and 1
        // / 4 x 1080 = 270. The depth is left as it was.
        float point[3] = {2.0f, 1.0f, 4.0f};
        float sizeX = 0, sizeY = 0;
        sim::HostCall call;
        call.entry = sim::EntryFor(entry.site);
        // The point is passed in edx and as the first argument, so one set-up serves both entries.
        call.edx = reinterpret_cast<std::uint32_t>(point);
        call.args[0] = reinterpret_cast<std::uint32_t>(point);
        call.args[2] = reinterpret_cast<std::uint32_t>(&sizeX);
        call.args[3] = reinterpret_cast<std::uint32_t>(&sizeY);
        // The host's caller tests the result, and a visible point must give a value other than
        // zero.
        EXPECT_NE(0u, sim::Run(call));
        EXPECT_FLOAT_EQ(960.0f, point[0]);
        EXPECT_FLOAT_EQ(270.0f, point[1]);
        EXPECT_FLOAT_EQ(4.0f, point[2]);
        EXPECT_FLOAT_EQ(135.0f, sizeX);  // 1920 / 4 x (1080 / 1920) x 0.5
        EXPECT_FLOAT_EQ(135.0f, sizeY);  // 1080 / 4 x 1 x 0.5
    }
}

TEST_F(WideviewStubTest, LayoutQuantities) {
    sim::HostCall text;
    text.entry = hw::kTextScaleSite;
    sim::Run(text);
    // One run leaves two values on the stack, a width share and a height share, and both are
    // checked.
    EXPECT_FLOAT_EQ(1920 * scale_.scaleX * 0.35f, sim::CapturedStack(0));
    EXPECT_FLOAT_EQ(1080 * scale_.scaleY * 0.95f, sim::CapturedStack(1));

    sim::HostCall anchor;
    anchor.entry = hw::kRightAnchorSite;
    // This site expects a value already on the FPU stack. It enters the result twice: as the
    // starting point and as the size that the 210 units are scaled by.
    anchor.loadSt0 = 1;
    anchor.st0 = 100.0f;
    EXPECT_NEAR(100.0f - 100.0f * scale_.scaleX * 210.0f, Fpu(anchor), 1e-4);

    sim::HostCall gap;
    gap.entry = sim::EntryFor(hw::kGapOffsetSite);
    sim::Run(gap);
    EXPECT_NEAR(17.5f * scale_.gapX + 44.0f, sim::CapturedStack(0), 1e-4);

    sim::HostCall margin;
    // Nothing is loaded first here, so the 1920 in the result has to come from the reported screen
    // size.
    margin.entry = hw::kFarMarginSite;
    EXPECT_NEAR(1920 * scale_.farMarginX * 40.0f, Fpu(margin), 1e-3);
}

TEST_F(WideviewStubTest, FarFactorOnATallScreen) {
    // Replaces the 1920 x 1080 set by SetUp, to reach the case where the screen is higher than it
    // is wide.
    ReportScreen(768, 1024);
    sim::HostCall call;
    call.entry = hw::kFarFactorSite;
    call.loadSt0 = 1;
    call.st0 = 10.0f;
    // 10 x 1.475 x 0.05 = 0.7375.
    EXPECT_NEAR(10.0f * 1.475f * 0.05f, Fpu(call), 1e-5);
}

TEST_F(WideviewStubTest, StatsColumnRows) {
    // With 448 loaded below, u is 1 and the expected positions are in plain units.
    ReportScreen(640, 480);  // u = ST0 / 448
    // Player 1's stat byte is the second player's byte (0xB7CEE7 + 400 = 0xB7D077).
    const struct {
        std::uint8_t focused, player0Stat, player1Stat;
        std::int32_t second;
        // With one player the focused player's byte decides: 101 gives 144 and 102 gives 156. With
        // a second player active the base is 132 and each byte above 101 adds 12, so 200 and 50
        // give 144.
        float first;
    } cases[] = {
        {0, 200, 0, 0, 156},  {0, 101, 0, 0, 144},  {1, 0, 50, 0, 144},   {1, 0, 102, 0, 156},
        {0, 50, 50, 1, 132},  {0, 200, 50, 1, 144}, {0, 200, 102, 1, 156}, {1, 0, 50, 1, 132},
    };
    for (const auto& c : cases) {
        // All four inputs are written for each case, so nothing carries over from the one before.
        hostsim::WriteHost<std::uint8_t>(hw::kFocusedPlayerIndex, c.focused);
        hostsim::WriteHost<std::uint8_t>(hw::kPlayerStatByteBase, c.player0Stat);
        hostsim::WriteHost<std::uint8_t>(hw::kPlayerStatByteBase + hw::kPlayerInfoSize, c.player1Stat);
        hostsim::WriteHost<std::int32_t>(hw::kSecondPlayerActive, c.second);
        sim::HostCall call;
        call.entry = sim::EntryFor(hw::kStatsColumnSite);
        call.loadSt0 = 1;
        call.st0 = 448.0f;
        sim::Run(call);
        EXPECT_NEAR(c.first, sim::CapturedStack(1), 1e-3) << int(c.focused) << " " << int(c.player0Stat) << " "
                                                            << int(c.player1Stat) << " " << c.second;
        // The other stacked value lies a fixed 72 units further on.
        EXPECT_NEAR(c.first + 72, sim::CapturedStack(0), 1e-3);
    }
}

class WideviewRequestTest : public WideviewTest {
protected:
    void SetUp() override {
        WideviewTest::SetUp();
        // The modes are in place before the plug-in loads. Modes 0 and 2 share one aspect, and the
        // one without a width is there to be left out.
        sim::SetDisplayModes({{1920, 1080, 1}, {1280, 1024, 1}, {1280, 720, 1}, {0, 600, 1}});
        Load();
    }
};

TEST_F(WideviewRequestTest, DispatchAcceptsTheNewRequests) {
    EXPECT_EQ(27, *reinterpret_cast<const std::uint8_t*>(sim::kDeviceSystem + hw::device::kBoundByte));
    // Starts at a value that is no valid count, so the request must really write it.
    std::int32_t count = -1;
    EXPECT_EQ(1u, sim::Request(23, 0, &count));
    // Four modes make two entries: 16:9 for modes 0 and 2, and 1280 x 1024 for mode 1. The mode of
    // width 0 gets no slot, shown as -1.
    EXPECT_EQ(2, count);
    EXPECT_EQ(0, sim::ModeAspectSlot(0));
    EXPECT_EQ(1, sim::ModeAspectSlot(1));
    EXPECT_EQ(0, sim::ModeAspectSlot(2));
    EXPECT_EQ(-1, sim::ModeAspectSlot(3));
}

TEST_F(WideviewRequestTest, RequestsInAndOutOfRange) {
    std::int32_t value = 77;
    // Request 24 turns a mode index into its aspect entry. It is the first request of this test,
    // so it must work without request 23 before it.
    EXPECT_EQ(1u, sim::Request(24, 1, &value));
    EXPECT_EQ(1, value);
    // There are four modes, so 4 is the first index out of range; a refused request returns 0.
    EXPECT_EQ(0u, sim::Request(24, 4, &value));
    EXPECT_EQ(0u, sim::Request(24, -1, &value));
    // Request 26 fills a record, and the flag checked below is at offset 16, the last byte of this
    // buffer.
    std::uint8_t info[17] = {};
    EXPECT_EQ(1u, sim::Request(26, 0, info));
    EXPECT_EQ(1, info[16]);
    EXPECT_EQ(1u, sim::Request(25, 0, &value));
    EXPECT_EQ(0, value);
    EXPECT_EQ(0u, sim::Request(26, -1, info));
    EXPECT_EQ(0u, sim::Request(26, 2, info));
    // The index is valid, but there is nowhere to put the record.
    EXPECT_EQ(0u, sim::Request(26, 0, nullptr));
    // Request 27 sets the current aspect entry and has no output, so a null pointer is accepted
    // here.
    EXPECT_EQ(1u, sim::Request(27, 1, nullptr));
    EXPECT_EQ(0u, sim::Request(27, 2, nullptr));
    // Asked after the refused request 27, so this also shows that a bad index leaves the current
    // entry alone.
    EXPECT_EQ(1u, sim::Request(25, 0, &value));
    EXPECT_EQ(1, value);
}

TEST_F(WideviewRequestTest, SelectingAModeMakesItsAspectCurrent) {
    std::int32_t value = 0;
    ASSERT_EQ(1u, sim::Request(23, 0, &value));
    // Goes through the host's own store of the mode index, which the plug-in has hooked, and not
    // through one of the new requests.
    sim::SelectMode(2);
    EXPECT_EQ(2, hw::CurrentModeIndex());
    ASSERT_EQ(1u, sim::Request(25, 0, &value));
    EXPECT_EQ(0, value);  // 1280 x 720 shares the 16:9 entry
    sim::SelectMode(1);
    ASSERT_EQ(1u, sim::Request(25, 0, &value));
    // Entry 0 is also where the plug-in starts, so this second selection is the one that shows the
    // entry moving.
    EXPECT_EQ(1, value);
}

TEST_F(WideviewRequestTest, RequestOneAndTheReleaseDropTheList) {
    std::int32_t count = 0;
    ASSERT_EQ(1u, sim::Request(23, 0, &count));
    ASSERT_EQ(2, count);
    // The host's modes change, but the plug-in keeps the list it built until something tells it to
    // drop it.
    sim::SetDisplayModes({{640, 480, 0}, {800, 600, 0}, {1024, 768, 0}});
    ASSERT_EQ(1u, sim::Request(23, 0, &count));
    EXPECT_EQ(2, count);  // still the first list
    // Request 1 still returns the host's own result; dropping the list comes on top of it.
    EXPECT_EQ(sim::kHostRequest1Result, sim::Request(1, 0, nullptr));
    ASSERT_EQ(1u, sim::Request(23, 0, &count));
    // These three modes are all 4:3 yet give three entries, while the 16:9 pair above, with 1 as
    // its last field, shared one.
    EXPECT_EQ(3, count);
    sim::SetDisplayModes({{640, 480, 0}});
    // The second way to drop the list: the host's release routine, which the plug-in also hooks.
    sim::ReleaseModes();
    ASSERT_EQ(1u, sim::Request(23, 0, &count));
    EXPECT_EQ(1, count);
}

TEST_F(WideviewRequestTest, EnumeratesModesWhenTheHostHasNone) {
    sim::SetDisplayModes({{1680, 1050, 1}}, true);
    std::int32_t count = 0;
    EXPECT_EQ(sim::kHostRequest1Result, sim::Request(1, 0, nullptr));
    ASSERT_EQ(1u, sim::Request(23, 0, &count));
    // Two requests were made, but the modes were enumerated just once.
    EXPECT_EQ(1, sim::EnumerationCount());
    EXPECT_EQ(1, count);
}

// The menu stores: the host's own store runs from the stub, the object's byte at +0x4B is
// remembered, and the later store of ecx writes it into 0xBA6793. Each resumes at its address
// with every register as the host left it and nothing on the FPU stack.
class WideviewMenuTest : public WideviewTest {
protected:
    // Stands for the host's menu object: zeroed, and long enough for both the stored field and the
    // remembered byte.
    struct Menu {
        std::uint8_t bytes[0x100] = {};
        Addr Address() { return reinterpret_cast<Addr>(bytes); }
        std::uint32_t StoredField() {
            std::uint32_t v;
            std::memcpy(&v, bytes + hw::kMenuStoreOffset, 4);
            return v;
        }
    };
    // Each register gets its own pattern, so one that is clobbered or swapped with another shows
    // up after the run.
    static sim::HostCall Registers(Addr entry) {
        sim::HostCall call;
        call.entry = entry;
        call.eax = 0xA0A0A0A0;
        call.ecx = 0xC0C0C0C0;
        call.edx = 0xD0D0D0D0;
        call.esi = 0x50505050;
        call.edi = 0x70707070;
        return call;
    }
    // Compares the state captured at the resume address with the one the call started from. The
    // depth check matters because a value left on the FPU stack would stay there for the host's
    // later code.
    static void ExpectResumedWith(const sim::HostCall& call, Addr resume) {
        const sim::ResumeState& r = sim::Resumed();
        EXPECT_EQ(resume, r.resumedAt) << std::hex << call.entry;
        EXPECT_EQ(call.eax, r.eax);
        EXPECT_EQ(call.ecx, r.ecx);
        EXPECT_EQ(call.edx, r.edx);
        EXPECT_EQ(call.esi, r.esi);
        EXPECT_EQ(call.edi, r.edi);
        EXPECT_EQ(0, sim::FpuDepth(r.fpuStatus));
    }
    // Runs a menu store with the object in register `base`.
    void RunStore(std::size_t site, int base, Menu& menu) {
        sim::HostCall call = Registers(hw::kMenuStoreSites[site].site);
        // Indexed by x86 register number: 0 eax, 1 ecx, 2 edx, 6 esi, 7 edi. Numbers 3 to 5 have
        // no slot and must not be passed. Changing the call itself means that the later comparison
        // expects the object's address in that register.
        std::uint32_t* regs[8] = {&call.eax, &call.ecx, &call.edx, nullptr, nullptr, nullptr, &call.esi, &call.edi};
        *regs[base] = menu.Address();
        // Without this, a stub that never came back would be judged by the state of the previous
        // run.
        sim::ClearResumed();
        sim::Run(call);
        ExpectResumedWith(call, hw::kMenuStoreSites[site].resume);
        // The host's store was moved into the stub, so it must still have taken place, with edx as
        // its source.
        EXPECT_EQ(call.edx, menu.StoredField());
    }
    void RunRestore(std::uint32_t ecx) {
        sim::HostCall call = Registers(hw::kMenuByteRestoreSite);
        call.ecx = ecx;
        sim::ClearResumed();
        sim::Run(call);
        ExpectResumedWith(call, hw::kMenuByteRestoreResume);
        // The host's store of ecx was replaced by the jump, so the stub has to carry it out as
        // well.
        EXPECT_EQ(ecx, host::Read<std::uint32_t>(hw::kMenuByteRestoreStore));
    }
};

TEST_F(WideviewMenuTest, BothStoresRememberTheByteTheRestoreWrites) {
    // Written before the plug-in loads, as a value that none of the cases below uses.
    hostsim::WriteHost<std::uint8_t>(hw::kMenuByteDestination, 0x11);
    Load();
    RunRestore(0x1234);  // nothing remembered yet: the byte stays as it was
    EXPECT_EQ(0x11, host::Read<std::uint8_t>(hw::kMenuByteDestination));

    const struct {
        std::size_t site;
        // The closing 0x00 shows that zero is a real remembered value and not a sign that nothing
        // was remembered.
        std::uint8_t remembered;
    } cases[] = {{0, 0x5A}, {1, 0x33}, {0, 0x00}};
    for (const auto& c : cases) {
        Menu menu;
        menu.bytes[hw::kMenuRememberedByteOffset] = c.remembered;
        RunStore(c.site, sim::kMenuStoreBase[c.site], menu);
        // The value in ecx differs from case to case, 0x405A, 0x4033 and 0x4000, so a store left
        // from an earlier run cannot pass.
        RunRestore(0x4000 + c.remembered);
        EXPECT_EQ(c.remembered, host::Read<std::uint8_t>(hw::kMenuByteDestination)) << c.site;
    }
}

TEST_F(WideviewMenuTest, TheStubUsesTheRegisterOfTheHostsStore) {
    // Has to come before Load: the plug-in reads the store's base register on attach and builds
    // its stub around it.
    sim::PlaceMenuStore(hw::kMenuStoreSites[0].site, sim::kEax, hw::kMenuStoreOffset);
    Load();
    Menu menu;
    menu.bytes[hw::kMenuRememberedByteOffset] = 0x77;
    RunStore(0, sim::kEax, menu);
    RunRestore(1);
    EXPECT_EQ(0x77, host::Read<std::uint8_t>(hw::kMenuByteDestination));
}

TEST_F(WideviewMenuTest, AnUnexpectedStoreLeavesItAndTheRestoreUnpatched) {
    // The store now writes a field four bytes further on, so it no longer matches what the plug-in
    // looks for and must not be copied into a stub.
    sim::PlaceMenuStore(hw::kMenuStoreSites[1].site, sim::kEdi, hw::kMenuStoreOffset + 4);
    const auto before = hostsim::Snapshot(hostsim::kHostLow, hostsim::kCodeEnd);
    Load();
    // The restore depends on both stores, so one that is not recognised leaves the restore
    // unpatched too.
    for (Addr site : {hw::kMenuStoreSites[1].site, hw::kMenuByteRestoreSite}) {
        for (Addr a = site; a < site + 6; ++a) {
            EXPECT_EQ(before[a - hostsim::kHostLow], host::Read<std::uint8_t>(a)) << std::hex << a;
        }
    }
    // The other store is still hooked, so one mismatch does not hold back the rest.
    EXPECT_EQ(0xE9, host::Read<std::uint8_t>(hw::kMenuStoreSites[0].site));
}

}  // namespace
