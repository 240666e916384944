// What a clip file of the media double describes: its text is a list of key=value words, e.g.
//   video=nv12 size=128x96 fps=10 frames=20 audio=22050 channels=2 fail=read failat=5
// video     the one picture subtype the decoder offers: rgb32 (default) or nv12
// size      picture width x height (default 128x96); stride: MF_MT_DEFAULT_STRIDE to report (none
//           by default; negative for an RGB32 picture stored bottom row first)
// fps, frames   frame rate and number of pictures (default 10, 20); start: first timestamp in ms
// audio     16-bit PCM sample rate, 0 (default) for no sound track; channels (default 2)
// fail      open (the reader does not open), videotype (no picture subtype is accepted),
//           framesize (the type has no frame size), read (reading picture `failat` fails),
//           shortbuffer (every picture's buffer is one byte short)
// Any other text is not a clip: the reader refuses to open it.
#pragma once
#include <string>

namespace mfdouble {

enum class Failure { kNone, kOpen, kVideoType, kFrameSize, kRead, kShortBuffer };

struct ClipRecipe {
    bool rgb32 = true;
    int width = 128, height = 96;
    bool hasStride = false;
    int stride = 0;
    int fps = 10, frames = 20, startMs = 0;
    int audioRate = 0, channels = 2;
    Failure fail = Failure::kNone;
    int failAt = 0;
};

// False when the text is not a description (a word without "=", an unknown key or value).
bool ParseClipRecipe(const std::string& text, ClipRecipe& out);

}  // namespace mfdouble
