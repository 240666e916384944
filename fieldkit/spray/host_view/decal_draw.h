// Drawing one record (spot, archive entry or preview) on its wall through the host's
// immediate-mode 3D pipeline. Called with g_lock held and the frame's render states set.
#pragma once
#include <cstdint>

#include "common/host/types.h"
#include "spray/core/decal_math.h"
#include "spray/core/kept_mesh.h"

namespace mod_spray {

// What every record of one frame shares, read from the host once per frame.
struct FrameView {
    host::RwV3d cameraPos;
    std::uint32_t nowMs;
    float nightTint;
};
FrameView ReadFrameView();

// Draws one record; `slot` (core::kPreviewSlot, kFirstArchiveSlot + entry, kFirstSpotSlot + spot)
// names the meshes kept for it between frames.
void RenderSingleSpotLocked(core::SpraySpot& spot, bool isPreview, const FrameView& frame, int slot);

// Draws a decal from the meshes kept in `kept`, brought up to date first.
void RenderDecalMesh(core::KeptDecal& kept, const host::RwV3d& centre, const core::WallBasis& basis, float halfW,
                     float halfH, float lift, host::RwTexture* texture, float reveal, bool revealMode, float alpha,
                     std::uint32_t rgb, const float* gridOffsets, std::uint32_t fitSerial);

void RenderWallCornerBrackets(const host::RwV3d& centre, const core::WallBasis& basis, float halfW, float halfH,
                              float lift, std::uint32_t argb);

}  // namespace mod_spray
