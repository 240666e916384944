// Tag pictures as BGRA pixels: the procedural gang tags, the alpha-weighted resample of a
// picture file into a power-of-two texture, and the edge preparation before upload.
#pragma once
#include <cstdint>

namespace mod_spray::core {

constexpr int kProceduralSide = 128;
constexpr int kRivalTagKind = 4;
constexpr int kMinPictureSide = 1;
constexpr int kMaxPictureSide = 4096;
constexpr int kMinTextureSide = 64;
constexpr int kMaxTextureSide = 1024;

// Paints tag `kind` (0..3 the built-ins, 4 the rival tag) into 128 x 128 BGRA pixels.
void PaintProceduralTag(int kind, std::uint8_t* bgra);

// Width / height clamped to 0.25 .. 4.
float PictureAspect(int width, int height);

// Smallest power of two >= `source`, at least 64, at most 1024.
int TextureSide(int source);

// Bilinear resample of `srcW` x `srcH` BGRA rows (`stride` bytes apart) into `dstW` x `dstH`,
// colour weighted by alpha.
void ResampleAlphaWeighted(const std::uint8_t* firstRow, int stride, int srcW, int srcH, std::uint8_t* dst, int dstW,
                           int dstH);

// Clears texels with alpha <= 17 and bleeds the neighbours' colour into them (up to 4 passes),
// so that bilinear filtering at the tag's edges does not pull in black. `scratch` holds
// 2 * w * h bytes.
void PrepareTagTexels(std::uint8_t* bgra, int w, int h, std::uint8_t* scratch);

}  // namespace mod_spray::core
