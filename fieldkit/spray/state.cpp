/*
 * Holds the shared spray records, catalog, texture cache and render hook.
 */
#include "spray/state.h"

namespace mod_spray {

core::SprayRecords g_records{};
core::TagCatalog g_catalog{};
core::TexCache g_texCache{};
host::RwTexture* g_rivalTex = nullptr;
fk::CallSiteHook g_renderHook;

}  // namespace mod_spray
