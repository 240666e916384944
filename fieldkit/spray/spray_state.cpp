/*
 * Holds the spray tags' shared records, catalog, texture cache, lock and render hook.
 */
#include "spray/spray_state.h"

namespace mod_spray {

CRITICAL_SECTION g_lock;
bool g_lockInit = false;
core::SprayRecords g_records{};
core::TagCatalog g_catalog{};
core::TexCache g_texCache{};
host::RwTexture* g_rivalTex = nullptr;
fk::CallSiteHook g_renderHook;

}  // namespace mod_spray
