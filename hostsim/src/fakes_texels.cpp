// The texel read-back step of the host: its raster lock and texel read calls, and a recording
// fake of the texel read routine.
#include "common/host/renderware.h"
#include "common/host/texels.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/texels.h"

namespace hostsim {

TexelRecord& TexelRec() {
    static TexelRecord record;
    return record;
}

namespace {

int __cdecl FakeTexelRead(void* first, void* destination, int third) {
    CountCall("TexelRead");
    TexelRec().reads.push_back({first, destination, third});
    return TexelRec().result;
}

void LayOutTexelReadBack() {
    namespace t = host::texels;
    TexelRec() = TexelRecord{};
    PlaceCall(t::kRasterLockCall, host::rw::kRasterLock);
    PlaceCall(t::kTexelReadCall, t::kTexelRead);
    PlaceJump(t::kTexelRead, reinterpret_cast<const void*>(&FakeTexelRead));
}

LayoutRegistrar g_texels(20, &LayOutTexelReadBack);

}  // namespace

}  // namespace hostsim
