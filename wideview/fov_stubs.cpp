// FOV loads widened in place: each stub repeats the host's FPU load, multiplies it by fovScale and
// goes on after the replaced instruction.
#include "common/host/widescreen.h"
#include "scale_state.h"
#include "stubs.h"

namespace wideview {

namespace hw = host::widescreen;

#define WV_FOV_STUB(name, load, resumeAt)                                                        \
    __attribute__((naked)) void name() {                                                       \
        asm volatile(load "\n\t"                                                                \
                     "fmuls %c[scale]\n\t"                                                      \
                     "pushl %[resume]\n\t"                                                      \
                     "ret"                                                                      \
                     :                                                                          \
                     : [scale] "i"(&g_scale.fovScale), [resume] "i"(resumeAt),                  \
                       [field] "i"(hw::kFovCameraFieldOffset), [indexed] "i"(hw::kFovIndexedOffset), \
                       [stack] "i"(hw::kFovStackOffset));                                       \
    }

// Stubs with the same load cannot be merged, because each returns to its own site. The esp-based
// load depends on nothing being pushed before it runs.
WV_FOV_STUB(FovStubEaxEcx228A, "flds %c[indexed](%%eax,%%ecx)", hw::kFovLoadEaxEcx228A.resume)
WV_FOV_STUB(FovStubEdiB4A, "flds %c[field](%%edi)", hw::kFovLoadEdiB4A.resume)
WV_FOV_STUB(FovStubEdiB4B, "flds %c[field](%%edi)", hw::kFovLoadEdiB4B.resume)
WV_FOV_STUB(FovStubEsiB4A, "flds %c[field](%%esi)", hw::kFovLoadEsiB4A.resume)
WV_FOV_STUB(FovStubEsp9C, "flds %c[stack](%%esp)", hw::kFovLoadEsp9C.resume)
WV_FOV_STUB(FovStubEaxEcx228B, "flds %c[indexed](%%eax,%%ecx)", hw::kFovLoadEaxEcx228B.resume)
WV_FOV_STUB(FovStubEsiB4B, "flds %c[field](%%esi)", hw::kFovLoadEsiB4B.resume)
WV_FOV_STUB(FovStubEsiB4C, "flds %c[field](%%esi)", hw::kFovLoadEsiB4C.resume)

#undef WV_FOV_STUB

// The active camera's FOV: camera array + record size x active index, FOV field.
__attribute__((naked)) void FovStubActiveCamera() {
    // eax is borrowed for the address and restored before the resume address is pushed, keeping
    // the stack balanced. The index is a byte, zero-extended and multiplied by the record size;
    // fovBase already includes the field offset, so index 2 reads fovBase + 2 x recordSize. The
    // pop does not disturb the value already loaded on the FPU stack.
    asm volatile(
        "pushl %%eax\n\t"
        "movzbl %c[index], %%eax\n\t"
        "imull %[recordSize], %%eax, %%eax\n\t"
        "flds %c[fovBase](%%eax)\n\t"
        "popl %%eax\n\t"
        "fmuls %c[scale]\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [index] "i"(hw::kActiveCameraIndex), [recordSize] "i"(hw::kCameraRecordSize),
          [fovBase] "i"(hw::kActiveCameraFovBase), [scale] "i"(&g_scale.fovScale),
          [resume] "i"(hw::kFovLoadActiveCamera.resume));
}

}  // namespace wideview
