// Module state of the spray tags, guarded by one critical section: the spot records, the tag
// catalog, the texture cache and the render redirection.
#pragma once
#include <windows.h>

#include "common/host/types.h"
#include "common/patch.h"
#include "frame/module.h"
#include "spray/core/spray_spot.h"
#include "spray/core/tag_catalog.h"
#include "spray/core/tex_cache.h"

namespace mod_spray {

// Started once the version gate passed; guards everything below.
extern fk::frame::Module g_module;
extern core::SprayRecords g_records;  // spots, archive and preview
extern core::TagCatalog g_catalog;
extern core::TexCache g_texCache;
extern host::RwTexture* g_rivalTex;
extern fk::CallSiteHook g_renderHook;  // its previous target is the host's render routine

}  // namespace mod_spray
