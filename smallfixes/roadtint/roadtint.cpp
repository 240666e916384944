// roadtint.asi: the host step that reads the first texels of a compressed texture yields black on
// some systems. Its raster lock call is wrapped to remember the raster and level; its texel read
// call is replaced, for compressed textures with several levels, by a copy of the first block of
// level L - 1 straight from the raster's Direct3D 9 texture.
#include <windows.h>

#include <d3d9.h>

#include <cstring>

#include "common/host/renderware.h"
#include "common/host/texels.h"
#include "common/patch.h"
#include "common/probes.h"
#include "common/startlog.h"
#include "core/block_read.h"

namespace {

namespace t = host::texels;

roadtint::LockMemory g_lastLock;

std::uint8_t* __cdecl LockRasterRemembering(host::RwRaster* raster, int level, int mode) {
    g_lastLock.Remember(reinterpret_cast<std::uintptr_t>(raster), level);
    return host::rw::RasterLock(raster, level, mode);
}

IDirect3DTexture9* TextureOf(const void* raster) { return host::Field<IDirect3DTexture9*>(raster, t::kRasterD3DTexture); }

roadtint::RasterFacts FactsOf(const void* raster) {
    return {host::Field<std::uint8_t>(raster, t::kRasterType), host::Field<std::uint8_t>(raster, t::kRasterFlagsByte),
            TextureOf(raster) != nullptr, host::Field<std::uint32_t>(raster, t::kRasterD3DFormat)};
}

// Copies the first block of level L - 1; false (nothing copied) when the raster does not qualify
// or the texture cannot be locked.
bool CopyFirstBlock(const roadtint::RememberedLock& lock, void* destination) {
    const void* raster = reinterpret_cast<const void*>(lock.raster);
    if (!fk::IsPlausiblePtr(raster)) return false;
    const std::uint32_t bytes = roadtint::FirstBlockBytes(FactsOf(raster));
    if (bytes == 0) return false;
    IDirect3DTexture9* texture = TextureOf(raster);
    const UINT level = static_cast<UINT>(lock.level - 1);
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY)) || !locked.pBits) return false;
    std::memcpy(destination, locked.pBits, bytes);
    texture->UnlockRect(level);
    return true;
}

int __cdecl ReadTexelsOrFirstBlock(void* first, void* destination, int third) {
    if (const auto lock = g_lastLock.TakeFor(third); lock && CopyFirstBlock(*lock, destination)) return 0;
    return t::TexelRead(first, destination, third);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("roadtint");
        fk::startlog::HostUs10();
        fk::WriteCall(t::kRasterLockCall, reinterpret_cast<const void*>(&LockRasterRemembering));
        fk::WriteCall(t::kTexelReadCall, reinterpret_cast<const void*>(&ReadTexelsOrFirstBlock));
        fk::startlog::EndStartup();
    }
    return TRUE;
}
