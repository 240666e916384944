// Fakes the zone runtime reaches beyond the shared ones: drawing the text queued during the
// script-text pass.
#include "common/host/text_frame.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"

namespace hostsim {

namespace {

void __cdecl FakeDrawFrameText() { CountCall("DrawFrameText"); }

void LayOutZones() { PlaceJump(host::text::kDrawFrameText, reinterpret_cast<const void*>(&FakeDrawFrameText)); }

LayoutRegistrar g_zones(30, &LayOutZones);

}  // namespace

}  // namespace hostsim
