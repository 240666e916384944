// Fakes of the host's raster and texture routines and its 2D sprite draw. Texture destroys are
// recorded as the core fake does and also counted here, so that clearing the draws keeps the count.
#include <cstring>
#include <deque>
#include <memory>

#include "common/host/renderware.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/rwtextures.h"

namespace hostsim {

namespace {

// Host layout: width +0x0C, height +0x10, row stride +0x18.
struct FakeRaster {
    std::uint8_t head[0x0C];
    std::int32_t width;
    std::int32_t height;
    // Filler that moves stride to 0x18: 0x0C for the head, two four-byte sizes and these four
    // bytes.
    std::uint8_t gap[4];
    std::int32_t stride;
    std::uint8_t tail[0x40];
    // Lies behind the host's fields, so code using the host offsets checked below does not touch
    // it.
    std::uint8_t* pixels;  // owned by the store
};
static_assert(offsetof(FakeRaster, width) == host::rw::kRasterWidth);
static_assert(offsetof(FakeRaster, height) == host::rw::kRasterHeight);
static_assert(offsetof(FakeRaster, stride) == host::rw::kRasterStride);

// Host layout: raster +0x00, filter and addressing +0x50.
struct FakeTexture {
    // The filter field lands at 0x50 only with a four-byte pointer here, so the assertion below
    // also holds the build to 32 bits.
    FakeRaster* raster;
    std::uint8_t gap[0x4C];
    std::uint32_t filterAddressing;
    std::uint8_t tail[0x10];
};
static_assert(offsetof(FakeTexture, filterAddressing) == host::rw::kTextureFilterAddressing);

struct Store {
    TextureRecord record;
    // A deque does not move its elements when more are added at the end, so pointers given to
    // callers stay valid until the store is cleared.
    std::deque<FakeRaster> rasters;    // stable addresses for the life of a test
    std::deque<FakeTexture> textures;
    std::deque<std::unique_ptr<std::uint8_t[]>> pixels;
    int texturesDestroyed = 0;
};

Store& S() {
    static Store store;
    return store;
}

// Accepts only positive sizes, 32-bit depth and the one flag combination; otherwise it returns
// null and counts nothing. A 64 by 32 raster gets a stride of 256 and 8192 zeroed bytes.
host::RwRaster* __cdecl FakeRasterCreate(int width, int height, int depth, int flags) {
    if (width <= 0 || height <= 0 || depth != 32 || flags != host::rw::kRasterFlagsTexture8888) return nullptr;
    FakeRaster& r = S().rasters.emplace_back();
    std::memset(&r, 0, sizeof r);
    r.width = width;
    r.height = height;
    r.stride = width * 4;
    r.pixels = S().pixels.emplace_back(new std::uint8_t[std::size_t(width) * height * 4]()).get();
    ++S().record.rastersCreated;
    return reinterpret_cast<host::RwRaster*>(&r);
}

// Only counts. The raster and its pixels stay in the store until the next layout, so they can
// still be inspected afterwards.
int __cdecl FakeRasterDestroy(host::RwRaster*) {
    ++S().record.rastersDestroyed;
    return 1;
}

// Counts the attempt before checking it, so refused locks are included. A lock succeeds only for
// level 0 in write mode, and it returns the raster's real buffer, not a copy.
std::uint8_t* __cdecl FakeRasterLock(host::RwRaster* raster, int level, int mode) {
    ++S().record.locks;
    if (S().record.failLocks || !raster || level != 0 || mode != host::rw::kRasterLockWrite) return nullptr;
    return reinterpret_cast<FakeRaster*>(raster)->pixels;
}

host::RwRaster* __cdecl FakeRasterUnlock(host::RwRaster* raster) {
    ++S().record.unlocks;
    return raster;
}

// The texture also stays in the store, so PixelsOf still finds it after its destruction.
int __cdecl FakeTextureDestroy(host::RwTexture* texture) {
    Rec().destroyedTextures.push_back(texture);
    ++S().texturesDestroyed;
    return 1;
}

// The texture refers to the raster without owning it; destroying one does not destroy the other. A
// null raster gives null and is not counted.
host::RwTexture* __cdecl FakeTextureCreate(host::RwRaster* raster) {
    if (!raster) return nullptr;
    FakeTexture& t = S().textures.emplace_back();
    std::memset(&t, 0, sizeof t);
    t.raster = reinterpret_cast<FakeRaster*>(raster);
    ++S().record.texturesCreated;
    return reinterpret_cast<host::RwTexture*>(&t);
}

void HOST_THISCALL FakeSpriteDraw(host::sprite2d::Sprite2d* sprite, const host::CRect* rect, const host::CRGBA* color) {
    // The number of rectangles drawn so far fixes the sprite's place among them: 3 means it came
    // after the third rectangle. A null sprite is recorded with a null texture.
    S().record.sprites.push_back({*rect, *color, sprite ? sprite->texture : nullptr, Rec().rects.size()});
}

// Clearing the store ends the life of the textures, rasters and pixels handed out earlier. Rec()
// is not reset here.
void LayOutTextures() {
    S().record = TextureRecord{};
    S().textures.clear();
    S().rasters.clear();
    S().pixels.clear();
    S().texturesDestroyed = 0;
    namespace rw = host::rw;
    PlaceJump(rw::kRasterCreate, reinterpret_cast<const void*>(&FakeRasterCreate));
    PlaceJump(rw::kRasterDestroy, reinterpret_cast<const void*>(&FakeRasterDestroy));
    PlaceJump(rw::kRasterLock, reinterpret_cast<const void*>(&FakeRasterLock));
    PlaceJump(rw::kRasterUnlock, reinterpret_cast<const void*>(&FakeRasterUnlock));
    PlaceJump(rw::kTextureDestroy, reinterpret_cast<const void*>(&FakeTextureDestroy));
    PlaceJump(rw::kTextureCreate, reinterpret_cast<const void*>(&FakeTextureCreate));
    PlaceJump(host::sprite2d::kDraw, reinterpret_cast<const void*>(&FakeSpriteDraw));
}

LayoutRegistrar g_textures(10, &LayOutTextures);

}  // namespace

TextureRecord& TexRec() { return S().record; }

// With three created and one destroyed this gives 2. The destroy count lives outside
// TextureRecord, so resetting the whole record would zero only one side of the subtraction.
int LiveTextures() { return S().record.texturesCreated - S().texturesDestroyed; }

// Compares addresses only, so a pointer the store does not know is not dereferenced and gives an
// empty result. The returned pixel pointer refers to the store's buffer and lasts until the next
// layout.
TexturePixels PixelsOf(const host::RwTexture* texture) {
    for (const FakeTexture& t : S().textures) {
        if (reinterpret_cast<const host::RwTexture*>(&t) != texture || !t.raster) continue;
        return {t.raster->width, t.raster->height, t.raster->stride, t.raster->pixels};
    }
    return {};
}

}  // namespace hostsim
