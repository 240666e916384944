/*
 * Loads GDI+ at run time and uses it to decode picture files. Modules count themselves in and out
 * with the hold and release calls, and the shared library handle, token and entry points change
 * only under one lock. LoadPngToCpuImage starts GDI+ when needed, then has DecodePictureRows open
 * the file, check its size and lend the locked rows to a callback, here StoreCpuImage. Callers of
 * DecodePictureRows must start GDI+ themselves first.
 */
#include "gdiplus_loader.h"

#include <windows.h>

#include <utility>

namespace fk::pictures {

namespace {

// GDI+ flat API as documented: status 0 is Ok; everything is stdcall.
using GpStatus = int;
// Left incomplete because bitmaps are handled only through pointers that GDI+ gives out.
struct GpBitmap;
struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};
struct GpRect {
    INT X, Y, Width, Height;
};
struct BitmapData {
    UINT Width;
    UINT Height;
    INT Stride;
    INT PixelFormat;
    void* Scan0;
    UINT_PTR Reserved;
};
constexpr UINT kImageLockModeRead = 1;
constexpr INT kPixelFormat32bppARGB = 0x26200A;

using GdiplusStartupFn = GpStatus(WINAPI*)(ULONG_PTR*, const GdiplusStartupInput*, void*);
using GdiplusShutdownFn = void(WINAPI*)(ULONG_PTR);
using GdipCreateBitmapFromFileFn = GpStatus(WINAPI*)(const WCHAR*, GpBitmap**);
using GdipGetImageSizeFn = GpStatus(WINAPI*)(GpBitmap*, UINT*);
using GdipBitmapLockBitsFn = GpStatus(WINAPI*)(GpBitmap*, const GpRect*, UINT, INT, BitmapData*);
using GdipBitmapUnlockBitsFn = GpStatus(WINAPI*)(GpBitmap*, BitmapData*);
using GdipDisposeImageFn = GpStatus(WINAPI*)(GpBitmap*);

HMODULE g_gdiplusDll = nullptr;
// Remembers a failed load so that later calls do not search the disk again; the retrying variant
// and FreeGdiplusLocked clear it.
bool g_gdiplusLoadTried = false;
// Nonzero only after every entry point was found and startup succeeded, so a set token also means
// that the function pointers below can be called.
ULONG_PTR g_gdiplusToken = 0;
GdiplusStartupFn pGdiplusStartup = nullptr;
GdiplusShutdownFn pGdiplusShutdown = nullptr;
GdipCreateBitmapFromFileFn pGdipCreateBitmapFromFile = nullptr;
GdipGetImageSizeFn pGdipGetImageWidth = nullptr;
GdipGetImageSizeFn pGdipGetImageHeight = nullptr;
GdipBitmapLockBitsFn pGdipBitmapLockBits = nullptr;
GdipBitmapUnlockBitsFn pGdipBitmapUnlockBits = nullptr;
GdipDisposeImageFn pGdipDisposeImage = nullptr;

// Modules holding GDI+, and the lock over the state above: the modules that load pictures each
// have their own lock.
int g_holders = 0;
// An SRW lock is not recursive. Functions ending in Locked expect it to be held already and must
// not take it again, or the thread would deadlock.
SRWLOCK g_loaderLock = SRWLOCK_INIT;

class LoaderLock {
public:
    LoaderLock() { AcquireSRWLockExclusive(&g_loaderLock); }
    ~LoaderLock() { ReleaseSRWLockExclusive(&g_loaderLock); }
    LoaderLock(const LoaderLock&) = delete;
    LoaderLock& operator=(const LoaderLock&) = delete;
};

// Stores the result even when the name is missing, so the return value has to be checked before
// the pointer is called.
template <class Fn>
bool Lookup(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(g_gdiplusDll, name)));
    return fn != nullptr;
}

// Call with the lock held and no token set: the entry points lie inside the DLL and are dangling
// once it is freed.
void FreeGdiplusLocked() {
    if (g_gdiplusDll) FreeLibrary(g_gdiplusDll);
    g_gdiplusDll = nullptr;
    g_gdiplusLoadTried = false;
}

bool StartGdiplusLocked() {
    if (g_gdiplusToken) return true;
    if (!g_gdiplusDll && !g_gdiplusLoadTried) {
        g_gdiplusLoadTried = true;
        g_gdiplusDll = LoadLibraryA("gdiplus.dll");
    }
    if (!g_gdiplusDll) return false;
    const bool all = Lookup(pGdiplusStartup, "GdiplusStartup") && Lookup(pGdiplusShutdown, "GdiplusShutdown") &&
                     Lookup(pGdipCreateBitmapFromFile, "GdipCreateBitmapFromFile") &&
                     Lookup(pGdipGetImageWidth, "GdipGetImageWidth") &&
                     Lookup(pGdipGetImageHeight, "GdipGetImageHeight") &&
                     Lookup(pGdipBitmapLockBits, "GdipBitmapLockBits") &&
                     Lookup(pGdipBitmapUnlockBits, "GdipBitmapUnlockBits") &&
                     Lookup(pGdipDisposeImage, "GdipDisposeImage");
    // The DLL stays loaded here, so the next call skips loading and looks the names up again.
    if (!all) return false;
    // Startup may get a null output argument because the background thread is not suppressed.
    const GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    ULONG_PTR token = 0;
    if (pGdiplusStartup(&token, &input, nullptr) != 0 || !token) return false;
    g_gdiplusToken = token;
    return true;
}

}  // namespace

void HoldGdiplus() {
    LoaderLock lock;
    ++g_holders;
}

void ReleaseGdiplus(bool unload) {
    LoaderLock lock;
    // The check keeps an unmatched release from driving the count below zero.
    if (g_holders > 0) --g_holders;
    // At process exit the count still drops, but the token and the DLL are left alone.
    if (g_holders > 0 || !unload) return;
    // Shutdown has to come before the DLL is freed, since its code lives there.
    if (g_gdiplusToken) pGdiplusShutdown(g_gdiplusToken);
    g_gdiplusToken = 0;
    FreeGdiplusLocked();
}

bool EnsureGdiplusLoaded() {
    LoaderLock lock;
    return StartGdiplusLocked();
}

namespace {

struct CpuImageTarget {
    CpuImage* out;
    int maxWidth;
    int maxHeight;
};

// Runs while GDI+ still holds the rows, so it makes its own copy. The caller's image is replaced
// only after that copy succeeds.
bool StoreCpuImage(void* context, const std::uint8_t* firstRow, int stride, int width, int height) {
    auto* target = static_cast<CpuImageTarget*>(context);
    // 32bppARGB rows in memory are B, G, R, A bytes: the stored order already.
    CpuImage image;
    if (!MakeCpuImage(firstRow, stride, width, height, target->maxWidth, target->maxHeight, image)) return false;
    *target->out = std::move(image);
    return true;
}

}  // namespace

bool LoadPngToCpuImage(const char* path, CpuImage& out, int maxWidth, int maxHeight) {
    if (!path || !path[0] || !EnsureGdiplusLoaded()) return false;
    // The target can live on the stack because the callback runs before DecodePictureRows returns.
    CpuImageTarget target{&out, maxWidth, maxHeight};
    return DecodePictureRows(path, kMinSourceSide, kMaxSourceSide, &StoreCpuImage, &target);
}

}  // namespace fk::pictures

namespace fk::pictures {

bool EnsureGdiplusLoadedRetrying() {
    LoaderLock lock;
    if (!g_gdiplusDll) g_gdiplusLoadTried = false;  // a missing DLL is looked for again
    if (StartGdiplusLocked()) return true;
    // Nothing of GDI+ is in use without a token: freeing it lets the next load of either kind
    // start from the beginning.
    FreeGdiplusLocked();
    return false;
}

bool DecodePictureRows(const char* path, int minSide, int maxSide, PictureRowsUse use, void* context) {
    // The token is read without the lock, so the caller must keep GDI+ held until this function
    // returns.
    if (!path || !path[0] || !use || !g_gdiplusToken) return false;
    WCHAR wide[MAX_PATH];
    // The length -1 converts the terminator too; a path that does not fit in MAX_PATH characters
    // with it gives 0 and is refused.
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH) == 0) return false;
    GpBitmap* bitmap = nullptr;
    if (pGdipCreateBitmapFromFile(wide, &bitmap) != 0 || !bitmap) {
        if (bitmap) pGdipDisposeImage(bitmap);
        return false;
    }
    UINT width = 0, height = 0;
    // Requiring minSide >= 1 rejects empty pictures and keeps a negative minimum from turning into
    // a huge unsigned number.
    bool ok = pGdipGetImageWidth(bitmap, &width) == 0 && pGdipGetImageHeight(bitmap, &height) == 0 &&
              minSide >= 1 && width >= UINT(minSide) && width <= UINT(maxSide) && height >= UINT(minSide) &&
              height <= UINT(maxSide);
    if (ok) {
        const GpRect rect{0, 0, INT(width), INT(height)};
        BitmapData data{};
        // Asking for 32bppARGB makes GDI+ convert other pixel formats, so the callback sees a
        // single layout whatever the file holds.
        ok = pGdipBitmapLockBits(bitmap, &rect, kImageLockModeRead, kPixelFormat32bppARGB, &data) == 0;
        if (ok) {
            // The row pointer is valid only until the unlock below, which also runs when `use`
            // fails; the callback must copy what it wants to keep.
            ok = data.Scan0 && use(context, static_cast<const std::uint8_t*>(data.Scan0), data.Stride, INT(width),
                                   INT(height));
            pGdipBitmapUnlockBits(bitmap, &data);
        }
    }
    pGdipDisposeImage(bitmap);
    return ok;
}

}  // namespace fk::pictures
