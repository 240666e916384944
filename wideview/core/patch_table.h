// wideview's changes to the host as data. Targets are the plug-in's routines, stubs and values,
// resolved at attach; every host site comes from common/host/widescreen.h.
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
    // Device-system extension.
    kRequestTableCopy,
    kModeSelectStub,
    kReleaseStub,
    kTargetCount
};

// The fixed rows of the list: FOV calls and stubs, the aspect calls, the display-mode filter,
// then the 2D sites.
std::span<const fk::PatchRow> FixedPatchRows();

// The device-system rows, whose sites hang off D (the request function) and R (the mode-list
// release routine); a zero R leaves its row out. Returns the number of rows written to `out`.
constexpr std::size_t kMaxDeviceRows = 4;
std::size_t DevicePatchRows(fk::HostAddr d, fk::HostAddr r, fk::PatchRow out[kMaxDeviceRows]);

// The highest request code the extended dispatch accepts.
constexpr std::uint8_t kLastRequest = 27;

}  // namespace wideview
