// Sprite projection. edx points at the camera-space point (x, y, z); the size out-pointers lie
// on the stack. x and y become screen coordinates, the sizes keep sprites square on any screen
// and grow as the view narrows: k = (host sprite constant) / (current FOV).
#include "common/host/screen.h"
#include "common/host/widescreen.h"
#include "scale_state.h"
#include "stubs.h"

namespace wideview {

namespace hw = host::widescreen;

// The function is naked, so the slot offsets count from the host's own esp and must be read before
// esp moves. k stays on the x87 stack through both coordinates and the first size, and the last
// fmulp and fstps consume it, leaving the stack as it was found. x and y are overwritten in place,
// but z is not, since all four results divide by it; z and the FOV must be nonzero. With x = 0.5,
// z = 2 and W = 1280, x' is 320; halving the FOV doubles both sizes and leaves x' alone.
#define WV_SPRITE_STUB(name, entry)                                                            \
    __attribute__((naked)) void name() {                                                       \
        asm volatile(                                                                          \
            "movl %c[slotX](%%esp), %%eax\n\t"                                                 \
            "movl %c[slotY](%%esp), %%ecx\n\t"                                                 \
            "flds %c[numerator]\n\t"                                                           \
            "fdivs %c[fov]\n\t" /* k */                                                        \
            "flds (%%edx)\n\t"                                                                 \
            "fimull %c[width]\n\t"                                                             \
            "fdivs 8(%%edx)\n\t"                                                               \
            "fstps (%%edx)\n\t" /* x' = x W / z */                                             \
            "flds 4(%%edx)\n\t"                                                                \
            "fimull %c[height]\n\t"                                                            \
            "fdivs 8(%%edx)\n\t"                                                               \
            "fstps 4(%%edx)\n\t" /* y' = y H / z */                                            \
            "fildl %c[width]\n\t"                                                              \
            "fdivs 8(%%edx)\n\t"                                                               \
            "fmuls %c[invAspectX]\n\t"                                                         \
            "fmul %%st(1), %%st\n\t"                                                           \
            "fstps (%%eax)\n\t" /* (W / z) invAspectX k */                                     \
            "fildl %c[height]\n\t"                                                             \
            "fdivs 8(%%edx)\n\t"                                                               \
            "fmuls %c[aspectY]\n\t"                                                            \
            "fmulp %%st, %%st(1)\n\t"                                                          \
            "fstps (%%ecx)\n\t" /* (H / z) aspectY k */                                        \
            "movl $1, %%eax\n\t"                                                               \
            "addl %[dropped], %%esp\n\t"                                                       \
            "ret"                                                                              \
            :                                                                                  \
            : [slotX] "i"(entry.sizeXSlot), [slotY] "i"(entry.sizeXSlot + 4),                  \
              [numerator] "i"(hw::kSpriteScaleNumerator), [fov] "i"(hw::kCurrentFov),          \
              [width] "i"(host::screen::kWidth), [height] "i"(host::screen::kHeight),          \
              [invAspectX] "i"(&g_scale.invAspectX), [aspectY] "i"(&g_scale.aspectY),          \
              [dropped] "i"(entry.dropped));                                                   \
    }

// The two stubs differ only in where the size pointers lie and how much stack is released; the y
// pointer is taken from the slot 4 bytes above the x pointer. The dropped count must be the
// distance from esp at entry to the host routine's return address, because ret pops whatever lies
// there: with 8 dropped, it returns through the value at entry esp + 8. The caller gets 1 in eax,
// while ecx is overwritten and edx is kept.
WV_SPRITE_STUB(SpriteStubA, hw::kSpriteProjectionA)
WV_SPRITE_STUB(SpriteStubB, hw::kSpriteProjectionB)

#undef WV_SPRITE_STUB

}  // namespace wideview
