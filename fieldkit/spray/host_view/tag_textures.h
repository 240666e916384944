// The tag catalog scan and the catalog's textures: picture files through GDI+, procedural tags,
// the cache of 32 textures and the rival tag. Everything here runs with g_lock held.
#pragma once
#include <cstdint>

#include "common/host/types.h"

namespace mod_spray {

// Rebuilds the catalog from the custom-sprays folder; every cached texture is destroyed.
void ScanCustomSpraysLocked();
// Builds the catalog when it has not been built yet.
void EnsureCatalogLocked();

// Texture of catalog entry `index` (loaded on a miss) and its picture aspect (1 when unknown);
// null for an index out of range or a picture that failed to load.
host::RwTexture* GetOrLoadCatalogTextureLocked(int index, float& aspect);
// The rival tag, painted on first use.
host::RwTexture* RivalTextureLocked();
// Loads the textures a record needs for its first frame.
void PreloadRecordTexturesLocked(int imageIdx, int underlay);

// Destroys every cached texture and the rival tag.
void ReleaseTagTexturesLocked();

host::RwTexture* BuildProceduralTagTexture(int kind);
host::RwTexture* LoadPngToRwTexture(const char* path, float& aspect);
// Clears faint texels, bleeds colour into the empty ones, then uploads into a new texture.
host::RwTexture* CreateRwTextureFromBGRA(std::uint8_t* bgra, int width, int height);

}  // namespace mod_spray
