// Pictures and sound the media double serves. The picture is the test clips' pattern: the top two
// thirds red on the left half and blue on the right; the bottom third black with a white bar
// from the left edge, (frame + 1) / frames of the width long. Sound: a 16-bit sawtooth.
#pragma once
#include <cstdint>
#include <vector>

#include "clip_recipe.h"

namespace mfdouble {

// One picture in the offered subtype: BGRX rows (bottom row first for a negative stride), or NV12
// (Y plane, then interleaved U, V at half size) with rows `stride` bytes apart (width when no
// stride is given).
std::vector<std::uint8_t> MakePicture(const ClipRecipe& recipe, int frame);

// `frames` sample frames of interleaved 16-bit PCM.
std::vector<std::uint8_t> MakeSound(const ClipRecipe& recipe, int frames);

}  // namespace mfdouble
