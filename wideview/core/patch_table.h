// wideview's changes to the host as data. Targets are the plug-in's routines, stubs and values,
// resolved at attach; every host site comes from common/host/widescreen.h.
//
// Every known row is in the table. A row whose stub cannot be built from what is known of the
// host, or which skips host code that no applied hook takes over, is held back: it stays in the
// table, marked with the reason, and is not written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/patch_list.h"

namespace wideview {

enum Target : std::uint16_t {
    kSetFovScaled,
    kUpdateAspectScale,
    // FOV load stubs, in the order of their sites.
    kFovStubEaxEcx228A,
    kFovStubEdiB4A,
    kFovStubEdiB4B,
    kFovStubEsiB4A,
    kFovStubEsp9C,
    kFovStubEaxEcx228B,
    kFovStubEsiB4B,
    kFovStubEsiB4C,
    kFovStubActiveCamera,
    // Sprite projection entries.
    kSpriteStubA,
    kSpriteStubB,
    // Values the host's operands are pointed at.
    kScaleX,
    kScaleY,
    kPixelsPerUnitX,
    kPixelsPerUnitY,
    kUnitsPerPixel,
    kConst3_1,
    kConst24,
    kConst0_05859375,
    kConst143,
    kModeFilterRatio,
    // Layout stubs.
    kTextScaleStub,
    kRightAnchorStub,
    kGapOffsetStub,
    kFarMarginStub,
    kFarFactorStub,
    kStatsColumnStub,
    // Menu stubs: two built at attach around the host's own stores, one restoring the byte.
    kMenuStoreStubA,
    kMenuStoreStubB,
    kMenuByteRestoreStub,
    // Device-system extension.
    kRequestTableCopy,
    kModeSelectStub,
    kReleaseStub,
    kTargetCount,
    // A held-back row's stub that does not exist; never resolvable.
    kNoStub = kTargetCount,
};

enum class Family : std::uint8_t {
    FovCalls,
    AspectCalls,
    FovStubs,
    TangentEdits,
    ModeFilter,
    SpriteHooks,
    ScaleXOperands,
    ScaleYOperands,
    PixelsPerUnitOperands,
    UnitsPerPixelOperand,
    ConstantOperands,
    HostValueLoads,
    LayoutHooks,
    JumpTableEntries,
    ShortJumps,
    NopFills,
    LongJumps,
    OpcodeEdits,
    FloatImmediates,
    kCount
};

enum class Hold : std::uint8_t {
    Applied,
    // What the stub computes is not known.
    StubWorkUnknown,
    // Which registers hold the stub's inputs, or where its results go, is not known.
    RegistersUnknown,
    // The edit skips host code, and no applied hook is known to take that code over.
    SkippedCodeNotTakenOver,
};

struct TableRow {
    fk::PatchRow patch;
    Family family = Family::FovCalls;
    Hold hold = Hold::Applied;
    // An edit that skips host code: the site of the hook row that takes that code over. A row
    // that relies on another row's work: that row's site. 0: none.
    fk::HostAddr reliesOn = 0;
};

// Every known row, applied or held back, in list order.
std::span<const TableRow> PatchTable();

// The rows that are written at attach: the table's rows that are not held back, in list order.
std::span<const fk::PatchRow> FixedPatchRows();

// The device-system rows, whose sites hang off D (the request function) and R (the mode-list
// release routine); a zero R leaves its row out. Returns the number of rows written to `out`.
constexpr std::size_t kMaxDeviceRows = 4;
std::size_t DevicePatchRows(fk::HostAddr d, fk::HostAddr r, fk::PatchRow out[kMaxDeviceRows]);

// The highest request code the extended dispatch accepts.
constexpr std::uint8_t kLastRequest = 27;

}  // namespace wideview
