// wideview's patch list applied to a simulated host image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "common/host/widescreen.h"
#include "core/patch_table.h"

namespace {

using fk::PatchKind;
using fk::PatchRow;
using Bytes = std::vector<std::uint8_t>;

constexpr fk::HostAddr kHostLow = 0x401000;
constexpr fk::HostAddr kHostHigh = 0x1600000;
constexpr std::uint8_t kFill = 0xCC;

// Every target at a distinct address outside the host image, as a loaded plug-in has them.
std::vector<fk::HostAddr> FakeTargets() {
    std::vector<fk::HostAddr> t(wideview::kTargetCount);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = 0x10001000 + 0x40 * i;
    return t;
}

Bytes* g_image = nullptr;

bool WriteImage(fk::HostAddr dst, const void* bytes, std::size_t size) {
    if (dst < kHostLow || dst + size > kHostHigh) return false;
    std::memcpy(g_image->data() + (dst - kHostLow), bytes, size);
    return true;
}

Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

Bytes Jump(fk::HostAddr site, fk::HostAddr target) {
    Bytes b{0xE9};
    const Bytes rel = Le32(static_cast<std::uint32_t>(target - (site + 5)));
    b.insert(b.end(), rel.begin(), rel.end());
    return b;
}

class WideviewPatchTable : public ::testing::Test {
protected:
    void SetUp() override {
        image_.assign(kHostHigh - kHostLow, kFill);
        g_image = &image_;
        const auto rows = wideview::FixedPatchRows();
        applied_ = fk::ApplyPatchRows(rows.data(), rows.size(), targets_.data(), targets_.size(), &WriteImage);
    }
    void TearDown() override { g_image = nullptr; }

    Bytes At(fk::HostAddr site, std::size_t n) const {
        return Bytes(image_.begin() + (site - kHostLow), image_.begin() + (site - kHostLow + n));
    }
    fk::HostAddr T(wideview::Target t) const { return targets_[t]; }

    std::vector<fk::HostAddr> targets_ = FakeTargets();
    Bytes image_;
    int applied_ = 0;
};

TEST_F(WideviewPatchTable, EveryRowIsWrittenAndNoTwoOverlap) {
    const auto rows = wideview::FixedPatchRows();
    EXPECT_EQ(static_cast<int>(rows.size()), applied_);
    std::vector<std::pair<fk::HostAddr, fk::HostAddr>> spans;
    for (const PatchRow& row : rows) spans.emplace_back(row.site, row.site + fk::PatchSpan(row));
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        EXPECT_LE(spans[i - 1].second, spans[i].first) << std::hex << "0x" << spans[i - 1].first
                                                       << " overlaps 0x" << spans[i].first;
    }
    // Nothing outside the listed spans changed.
    std::size_t changed = 0, listed = 0;
    for (const auto& s : spans) listed += s.second - s.first;
    for (std::uint8_t b : image_) changed += b != kFill;
    EXPECT_LE(changed, listed);
    for (const auto& s : spans) {
        for (fk::HostAddr a = s.first; a < s.second; ++a) image_[a - kHostLow] = kFill;
    }
    EXPECT_EQ(image_.end(), std::find_if(image_.begin(), image_.end(), [](std::uint8_t b) { return b != kFill; }));
}

TEST_F(WideviewPatchTable, RowCountsPerTarget) {
    std::map<std::pair<PatchKind, std::uint16_t>, int> counts;
    for (const PatchRow& row : wideview::FixedPatchRows()) {
        if (row.kind != PatchKind::Bytes) ++counts[{row.kind, row.target}];
    }
    const struct {
        PatchKind kind;
        wideview::Target target;
        int count;
    } expected[] = {
        {PatchKind::Rel32, wideview::kSetFovScaled, 4},
        {PatchKind::Rel32, wideview::kUpdateAspectScale, 5},
        {PatchKind::Address, wideview::kScaleX, 7},
        {PatchKind::Address, wideview::kScaleY, 7},
        {PatchKind::Address, wideview::kPixelsPerUnitX, 5},
        {PatchKind::Address, wideview::kPixelsPerUnitY, 5},
        {PatchKind::Address, wideview::kUnitsPerPixel, 1},
        {PatchKind::Address, wideview::kConst3_1, 2},
        {PatchKind::Address, wideview::kConst24, 1},
        {PatchKind::Address, wideview::kConst0_05859375, 1},
        {PatchKind::Address, wideview::kConst143, 4},
        {PatchKind::Address, wideview::kModeFilterRatio, 1},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.count, (counts[{e.kind, static_cast<std::uint16_t>(e.target)}])) << "target " << e.target;
    }
    for (int stub = wideview::kFovStubEaxEcx228A; stub <= wideview::kFovStubActiveCamera; ++stub) {
        EXPECT_EQ(1, (counts[{PatchKind::Jump, static_cast<std::uint16_t>(stub)}])) << "stub " << stub;
    }
}

TEST_F(WideviewPatchTable, SitesHoldTheSpecifiedBytes) {
    namespace hw = host::widescreen;
    const struct {
        fk::HostAddr site;
        Bytes bytes;
    } expected[] = {
        {0x460306, Le32(static_cast<std::uint32_t>(T(wideview::kSetFovScaled) - 0x46030A))},
        {0x53EB1A, Le32(static_cast<std::uint32_t>(T(wideview::kUpdateAspectScale) - 0x53EB1E))},
        {0x50AD4A, Jump(0x50AD4A, T(wideview::kFovStubEaxEcx228A))},
        {0x56ED97, Jump(0x56ED97, T(wideview::kFovStubActiveCamera))},
        {0x51A240, {0xD9, 0xF2, 0xDD, 0xD8, 0xD9, 0xC0, 0xEB, 0x0C}},
        {0x56EDA7, {0xD9, 0xF2, 0xDD, 0xD8, 0xD9, 0xC0, 0xEB, 0x01}},
        {0x70CEAD, Jump(0x70CEAD, T(wideview::kSpriteStubA))},
        {0x71DA42, Jump(0x71DA42, T(wideview::kSpriteStubB))},
        {0x854828, Le32(static_cast<std::uint32_t>(T(wideview::kScaleX)))},
        {0x854888, Le32(static_cast<std::uint32_t>(T(wideview::kScaleY)))},
        {0x5AF8E9, Le32(static_cast<std::uint32_t>(T(wideview::kUnitsPerPixel)))},
        {0x578F63, {0xDB, 0x05, 0x44, 0x70, 0xC1, 0x00}},  // fild dword [0xC17044]
        {0x582DFC, {0x48, 0x70, 0xC1, 0x00}},
        {0x5A8660, {0xD9, 0x05, 0xB0, 0x52, 0x86, 0x00}},  // fld dword [0x8652B0]
        {0x7459A2, Le32(static_cast<std::uint32_t>(T(wideview::kModeFilterRatio)))},
        {0x7459AD, {0x41, 0x7A}},
        {0x7459B0, {0xEB, 0x31}},
        {0x52C9BB, {0xEB, 0x10}},
        {0x745B5B, {0xEB, 0x6E}},
        {0x58B432, {0xEB, 0x69}},
        {0x57A471, {0x90, 0x90}},
        {0x57F241, {0x90, 0x90, 0x90}},
        {0x5791CE, {0xE9, 0x48, 0x01, 0x00, 0x00}},
        {0x57B7AC, {0xE9, 0xBD, 0x01, 0x00, 0x00}},
        {0x58BDDC, {0xE9, 0xEC, 0x00, 0x00, 0x00}},
        {0x58DDD9, {0xE9, 0xF1, 0x00, 0x00, 0x00}},
        {0x745BD1, {0x7D}},
        {0x745BD9, {0x7C}},
        {0x57F8FC, {0x00, 0x00, 0x1B, 0x44}},
        {0x57FC42, {0x00, 0x00, 0x1B, 0x44}},
        {hw::kTextScaleSite, Jump(hw::kTextScaleSite, T(wideview::kTextScaleStub))},
        {hw::kStatsColumnSite, Jump(hw::kStatsColumnSite, T(wideview::kStatsColumnStub))},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.bytes, At(e.site, e.bytes.size())) << std::hex << "at 0x" << e.site;
    }
}

TEST(WideviewDeviceRows, ExtendTheDispatchAndHookModeSelectAndRelease) {
    constexpr fk::HostAddr d = 0x748000, r = 0x746000;
    PatchRow rows[wideview::kMaxDeviceRows];
    ASSERT_EQ(4u, wideview::DevicePatchRows(d, r, rows));
    EXPECT_EQ(d + 0x0C, rows[0].site);
    ASSERT_EQ(1, rows[0].size);
    EXPECT_EQ(27, rows[0].bytes[0]);
    EXPECT_EQ(d + 0x19, rows[1].site);
    EXPECT_EQ(PatchKind::Address, rows[1].kind);
    EXPECT_EQ(wideview::kRequestTableCopy, rows[1].target);
    EXPECT_EQ(d + 0x4F2, rows[2].site);
    EXPECT_EQ(PatchKind::Jump, rows[2].kind);
    EXPECT_EQ(wideview::kModeSelectStub, rows[2].target);
    EXPECT_EQ(r + 1, rows[3].site);
    EXPECT_EQ(wideview::kReleaseStub, rows[3].target);
    EXPECT_EQ(3u, wideview::DevicePatchRows(d, 0, rows));
}

}  // namespace
