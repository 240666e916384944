// aspectfix.asi loaded into the simulated host: the attach patches, the set-FOV routine with its
// table, the one-time HUD patches and the other HUD plug-in's file.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "common/host/screen.h"
#include "common/host/widescreen.h"
#include "hostsim/fixture.h"
#include "hostsim/widescreen.h"

namespace {

namespace hw = host::widescreen;
namespace sim = hostsim::widescreen;
using hostsim::Addr;

// Copied with memcpy because an operand inside an instruction need not be aligned to four bytes.
std::uint32_t Le32At(Addr a) {
    std::uint32_t v;
    std::memcpy(&v, reinterpret_cast<const void*>(a), 4);
    return v;
}
// The operand holds the address of a float, not the float itself, so this takes two reads: the
// address first, then the value there.
float OperandValue(Addr operand) { return *reinterpret_cast<const float*>(Le32At(operand)); }

class AspectFixTest : public hostsim::HostTest {
protected:
    // Called by each test rather than from SetUp, so that a test can take snapshots or create
    // files before the plug-in attaches.
    void Load() {
        plugin_ = std::make_unique<hostsim::Plugin>("aspectfix.asi");
        ASSERT_TRUE(plugin_->Loaded());
    }
    void SetFov(int w, int h, float fov) {
        hostsim::SetScreenSize(w, h);
        // The table lists the call's displacement field, one byte past its opcode, so subtracting
        // 1 gives the call instruction. The screen size must be set before this, since the
        // widening depends on the aspect.
        hostsim::RunSite<void (*)(float)>(hw::kSetFovCallFields[0] - 1, fov);
    }
    std::unique_ptr<hostsim::Plugin> plugin_;
};

TEST_F(AspectFixTest, AttachWritesTheNopSpansAndTheCallRedirects) {
    const auto before = hostsim::Snapshot(hw::kHorizontalScaleDataWords[0], hw::kHorizontalScaleDataWords[0] + 4);
    Load();
    for (const auto& fill : hw::kAspectFixNopFills) {
        for (int i = 0; i < fill.length; ++i) EXPECT_EQ(0x90, *reinterpret_cast<const std::uint8_t*>(fill.site + i));
    }
    hostsim::SetScreenSize(1920, 1080);
    for (Addr field : hw::kAspectCallFields) {
        // Cleared before every run, so a correct value afterwards can only come from this call and
        // not from the previous one.
        hw::AspectRatio() = 0;
        EXPECT_EQ(1920.0f / 1080.0f, hostsim::RunSite<float (*)()>(field - 1)) << std::hex << field;
        EXPECT_EQ(1920.0f / 1080.0f, hw::AspectRatio());
    }
    EXPECT_EQ(0, sim::HostAspectCalls());
    // Attaching alone leaves this scale word as it was; it is repointed only by the first wide FOV
    // set.
    EXPECT_EQ(before, hostsim::Snapshot(hw::kHorizontalScaleDataWords[0], hw::kHorizontalScaleDataWords[0] + 4));
}

TEST_F(AspectFixTest, EveryRedirectedSetFovCallWidens) {
    Load();
    const Addr fields[] = {hw::kSetFovCallFieldAspectFix, hw::kSetFovCallFields[0], hw::kSetFovCallFields[1],
                           hw::kSetFovCallFields[2]};
    hostsim::SetScreenSize(1920, 1080);
    for (Addr field : fields) {
        hw::CurrentFov() = 0;
        hostsim::RunSite<void (*)(float)>(field - 1, 70.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(70.0 * 1.265), hw::CurrentFov()) << std::hex << field;
    }
    EXPECT_EQ(0, sim::HostSetFovCalls());
}

TEST_F(AspectFixTest, FourThirdsKeepsTheFovAndMakesNoOneTimePatches) {
    Load();
    // The four HUD scale data words, horizontal and vertical, lie within one span.
    const Addr operandsFrom = hw::kHorizontalScaleDataWords[0], operandsTo = hw::kVerticalScaleDataWords[1] + 4;
    const auto operands = hostsim::Snapshot(operandsFrom, operandsTo);
    const auto flag = hostsim::Snapshot(hw::kSpriteSizeFlag, hw::kSpriteSizeFlag + 1);
    SetFov(1024, 768, 70.0f);
    EXPECT_EQ(70.0f, hw::CurrentFov());
    EXPECT_EQ(operands, hostsim::Snapshot(operandsFrom, operandsTo));
    EXPECT_EQ(flag, hostsim::Snapshot(hw::kSpriteSizeFlag, hw::kSpriteSizeFlag + 1));
    // These operands are repointed on every FOV set, so they read 12 even at 4:3, where the
    // one-time group is not applied.
    for (Addr operand : hw::kRadarEdgeOperands) EXPECT_EQ(12.0f, OperandValue(operand));
    // At 4:3 the horizontal scale is 0.0015625 / 1.3333 * 1.185185, about 1/720, which makes the
    // derived value about 0.154.
    EXPECT_FLOAT_EQ(static_cast<float>(0.0015625 / (1024.0f / 768.0f) * 1.185185186 * 110.9954944),
                    hw::HudScaleXDerived());
}

TEST_F(AspectFixTest, WideScreenMakesTheOneTimePatches) {
    Load();
    SetFov(1920, 1080, 70.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(70.0 * 1.265), hw::CurrentFov());
    for (Addr operand : hw::kHudOperandsWithoutIvHud) EXPECT_FLOAT_EQ(1.0f / 960.0f, OperandValue(operand));
    for (Addr operand : hw::kHorizontalScaleDataWords) EXPECT_FLOAT_EQ(1.0f / 960.0f, OperandValue(operand));
    for (Addr operand : hw::kVerticalScaleDataWords) EXPECT_EQ(0.0017170331f, OperandValue(operand));
    EXPECT_EQ(1, *reinterpret_cast<const std::uint8_t*>(hw::kSpriteSizeFlag));
    EXPECT_EQ(0.6325f, OperandValue(hw::kHalfFovOperand));
    EXPECT_EQ(0xE9, *reinterpret_cast<const std::uint8_t*>(hw::kFovRatioSite));

    // The scales follow later FOV sets; the patches stay.
    SetFov(1366, 768, 70.0f);
    // 1366 / 768 is about 1.77865, which falls in a narrow row of its own with 1.27 instead of
    // 1.265.
    EXPECT_FLOAT_EQ(70.0f * 1.27f, hw::CurrentFov());
    EXPECT_EQ(0.635f, OperandValue(hw::kHalfFovOperand));
    SetFov(1024, 768, 70.0f);
    EXPECT_EQ(0.5f, OperandValue(hw::kHalfFovOperand));
    // Going back to 4:3 resets the half-FOV factor but does not undo the one-time patches.
    EXPECT_EQ(1, *reinterpret_cast<const std::uint8_t*>(hw::kSpriteSizeFlag));
}

TEST_F(AspectFixTest, FovRatioStubFeedsTheCameraObject) {
    Load();
    SetFov(1920, 1080, 56.0f);
    float object[0x100] = {};
    sim::HostCall call;
    call.entry = hw::kFovRatioSite;
    // The stub finds the camera object through ESI, so the local array stands in for it.
    call.esi = reinterpret_cast<std::uint32_t>(object);
    sim::Run(call);
    // The ratio uses the FOV passed in, 56, giving 1.25, and not the widened 70.84. The field is a
    // byte offset, hence the division by 4 to index floats.
    EXPECT_EQ(70.0f / 56.0f, object[hw::kFovRatioField / 4]);
}

TEST_F(AspectFixTest, BlockByteKeepsTheFov) {
    Load();
    hostsim::WriteHost<std::uint8_t>(hw::kFovWideningBlocked, 1);
    // This aspect, about 2.37, would otherwise get the largest multiplier, so an unchanged FOV
    // shows that the block byte took effect.
    SetFov(2560, 1080, 70.0f);
    EXPECT_EQ(70.0f, hw::CurrentFov());
    EXPECT_EQ(0.5f, OperandValue(hw::kHalfFovOperand));
}

TEST_F(AspectFixTest, IvHudFileKeepsTheEightOperands) {
    // An empty file is enough, as only its presence matters. It is created before Load so that it
    // exists at whatever point the plug-in looks for it.
    std::FILE* f = std::fopen(Scratch().File("gta_iv_hud.asi").c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fclose(f);
    Load();
    std::vector<std::uint32_t> before;
    for (Addr operand : hw::kHudOperandsWithoutIvHud) before.push_back(Le32At(operand));
    SetFov(1920, 1080, 70.0f);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], Le32At(hw::kHudOperandsWithoutIvHud[i]));
    // The data words outside those eight are still repointed, which shows that the one-time group
    // did run.
    EXPECT_FLOAT_EQ(1.0f / 960.0f, OperandValue(hw::kHorizontalScaleDataWords[0]));
}

}  // namespace
