// Fakes of the host's sky, grain raster, device-layer shader routines and the unlit-geometry
// submit routine (laid out as real code: the 12 skipped bytes and the shader selection call
// recorders, the resume point calls the draw).
#include <cmath>
#include <cstring>

#include "common/host/im3d.h"
#include "common/host/sky.h"
#include "common/host/widescreen.h"
#include "hostsim/image.h"
#include "hostsim/layout.h"
#include "hostsim/record.h"
#include "hostsim/rwengine.h"
#include "hostsim/sky.h"
#include "hostsim/widescreen.h"

namespace hostsim {

namespace {

namespace s = host::sky;

// Fixed addresses that receive laid-out code. Relative calls and jumps are worked out from these
// bases, so a block must be built with the base it is written to.
constexpr Addr kSubmitRoutine = 0x74E000;
constexpr Addr kShaderStepsOwner = 0x5D8000;
constexpr Addr kPostEffectsClose = 0x7010C0;
constexpr Addr kHostMatrixBuffer = s::kShaderMatrixBuffer;

int g_hostSkyDraws = 0;
int g_hostGrainCreations = 0;
int g_rasterCreates = 0;
// Only the address of this variable matters: the mesh record points at it, and the default step
// records the pointer it is handed.
void* g_defaultStepValue = nullptr;
// Static storage, because the host's matrix pointer keeps referring to it after SetSkyCameraMatrix
// has returned.
float g_cameraMatrix[18];

// The fake device: only the two shader bindings are expected of it.
struct FakeDevice {
    void** vtable;
};
// One slot for each IDirect3DDevice9 method. LayOutSky fills slots 92 (SetVertexShader) and 107
// (SetPixelShader); the rest stay null, so calling another method through this device jumps to
// address zero.
void* g_fakeDeviceTable[119] = {};
FakeDevice g_fakeDevice = {g_fakeDeviceTable};

// COM methods are __stdcall with the object as first argument, so the signature must match exactly
// or the caller's stack ends up unbalanced.
HRESULT __stdcall FakeSetVertexShader(FakeDevice*, void* shader) {
    Sky().deviceVertexShaders.push_back(shader);
    return D3D_OK;
}
HRESULT __stdcall FakeSetPixelShader(FakeDevice*, void* shader) {
    Sky().devicePixelShaders.push_back(shader);
    return D3D_OK;
}

// The newest draw, or null before the first one. The pointer is good only until another draw is
// appended, so callers fetch it afresh instead of keeping it.
SkyDraw* CurrentDraw() { return Sky().draws.empty() ? nullptr : &Sky().draws.back(); }

host::RwRaster* __cdecl FakeRasterCreate(int width, int height, int depth, int flags) {
    const int index = g_rasterCreates++;
    // The index is taken before this test, so a refused creation uses one up too. With
    // failRasterCreateAt at 1, the first call succeeds, the second returns null and the third gets
    // index 2.
    if (index == Sky().failRasterCreateAt) return nullptr;
    auto raster = std::make_unique<FakeRaster>();
    raster->index = index;
    raster->width = width;
    raster->height = height;
    raster->depth = depth;
    raster->flags = flags;
    // Depth is in bits, so a 64 by 64 raster takes 4096 bytes at depth 8 and 16384 at depth 32,
    // all starting at zero.
    raster->pixels.assign(static_cast<std::size_t>(width) * height * (depth / 8), 0);
    if (IDirect3DDevice9* device = Sky().realDevice) {
        device->CreateTexture(width, height, 1, 0, depth == 8 ? D3DFMT_L8 : D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                              &raster->texture, nullptr);
    }
    Sky().rasters.push_back(std::move(raster));
    // The host handle is simply the address of the FakeRaster. Each one is held by its own
    // pointer, so the address survives growth of the list, and AsFakeRaster can find it again.
    return reinterpret_cast<host::RwRaster*>(Sky().rasters.back().get());
}

std::uint8_t* __cdecl FakeRasterLock(host::RwRaster* r, std::uint8_t, int) {
    FakeRaster* raster = AsFakeRaster(r);
    // An unknown handle and the raster chosen to fail both return null without counting a lock, so
    // locks and unlocks can be compared for balance.
    if (!raster || raster->index == Sky().failLockAt) return nullptr;
    ++raster->locks;
    // Callers write into this memory copy. A real texture sees the new pixels only when
    // FakeRasterUnlock copies them over.
    return raster->pixels.data();
}

host::RwRaster* __cdecl FakeRasterUnlock(host::RwRaster* r) {
    FakeRaster* raster = AsFakeRaster(r);
    if (!raster) return r;
    ++raster->unlocks;
    if (raster->texture) {
        D3DLOCKED_RECT locked{};
        if (SUCCEEDED(raster->texture->LockRect(0, &locked, nullptr, 0))) {
            const int rowBytes = raster->width * raster->depth / 8;
            for (int y = 0; y < raster->height; ++y) {
                // Copied row by row because the texture's pitch may be larger than the packed row.
                // A 64 pixel row at depth 8 is 64 bytes here, whatever the pitch.
                std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch,
                            raster->pixels.data() + y * rowBytes, rowBytes);
            }
            raster->texture->UnlockRect(0);
        }
    }
    return r;
}

int __cdecl FakeRasterDestroy(host::RwRaster* raster) {
    // Only the request is recorded. The FakeRaster stays in the list, so its pixels and counters
    // can still be read and AsFakeRaster still accepts the handle.
    Sky().destroyedRasters.push_back(raster);
    return 1;
}

void __cdecl FakeWorldMatrixStep(void* matrix) {
    Sky().worldMatrixArguments.push_back(matrix);
    if (SkyDraw* d = CurrentDraw()) ++d->worldMatrixSteps;
}

// Camera position and horizontal forward direction as the host would have them.
void CameraBasis(host::RwV3d& p, host::RwV3d& d) {
    // A non-null matrix pointer wins; position and heading count only when it is null.
    // SetSkyCamera and SetSkyCameraMatrix choose the branch by writing this pointer.
    const auto* matrix = host::Read<const std::uint8_t*>(s::kCameraMatrixPointer);
    if (matrix) {
        p = host::Field<host::RwV3d>(matrix, s::kMatrixPosition);
        const auto f = host::Field<host::RwV3d>(matrix, s::kMatrixForward);
        // Height is dropped, so pitch has no effect on the resulting view.
        d = {f.x, f.y, 0};
    } else {
        p = host::Read<host::RwV3d>(s::kCameraPosition);
        const float h = host::Read<float>(s::kCameraHeading);
        // Heading is in radians, counter-clockwise from +y: 0 gives (0, 1) and a quarter turn
        // gives (-1, 0).
        d = {-std::sin(h), std::cos(h), 0};
    }
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A camera looking straight up or down has no horizontal part. The test avoids dividing by
    // zero and leaves the direction at zero.
    if (len > 0) d = {d.x / len, d.y / len, 0};
}

// Rows of the composed world-view-projection transform the vertex shader takes as c0-c3: a
// pinhole camera looking along the horizontal forward direction, z up.
void __cdecl FakeTransformStep(void* buffer) {
    host::RwV3d p, d;
    CameraBasis(p, d);
    const float fov = host::Read<float>(host::widescreen::kCurrentFov);
    const float aspect = host::Read<float>(host::widescreen::kAspectRatio);
    // The field of view is in degrees and horizontal; the constant turns degrees into radians. At
    // 90 degrees sx is 1, and an aspect ratio of 1.5 makes sy 1.5.
    const float sx = 1.0f / std::tan(fov * 0.5f * 0.017453292f), sy = sx * aspect;
    // Maps view depth to 0..1 after the divide by w. Here a is about 1.0101 and b about -1.0101,
    // so depth 1 gives 0 and depth 100 gives 100 / 100 = 1.
    const float zn = 1.0f, zf = 100.0f, a = zf / (zf - zn), b = -zn * zf / (zf - zn);
    // The right-hand vector, a quarter turn clockwise from forward: looking along +y puts +x on
    // the right.
    const host::RwV3d r{d.y, -d.x, 0};
    const float rows[16] = {
        sx * r.x, sx * r.y, 0,    -sx * (r.x * p.x + r.y * p.y),
        0,        0,        sy,   -sy * p.z,
        a * d.x,  a * d.y,  0,    -a * (d.x * p.x + d.y * p.y) + b,
        d.x,      d.y,      0,    -(d.x * p.x + d.y * p.y),
    };
    // Writes 16 floats, so the buffer needs at least 64 bytes. The last row yields the distance
    // along the forward direction as w.
    std::memcpy(buffer, rows, sizeof rows);
}

void __cdecl FakeSubmitDefaultStep(void* argument) {
    Sky().defaultStepArguments.push_back(argument);
    if (SkyDraw* d = CurrentDraw()) ++d->defaultSteps;
}

// Returns nonzero for success. Without a real device the handle is a marker value that must not be
// dereferenced, and it differs from the pixel shader's marker so that the two can't be mixed up
// unnoticed.
int __cdecl FakeCreateVertexShader(const void* bytecode, void** handle) {
    Sky().vertexShaderBytecode.push_back(bytecode);
    if (IDirect3DDevice9* device = Sky().realDevice) {
        IDirect3DVertexShader9* vs = nullptr;
        const HRESULT hr = device->CreateVertexShader(static_cast<const DWORD*>(bytecode), &vs);
        *handle = vs;
        return SUCCEEDED(hr);
    }
    *handle = reinterpret_cast<void*>(0x5A5A0001);
    return 1;
}
int __cdecl FakeCreatePixelShader(const void* bytecode, void** handle) {
    Sky().pixelShaderBytecode.push_back(bytecode);
    if (IDirect3DDevice9* device = Sky().realDevice) {
        IDirect3DPixelShader9* ps = nullptr;
        const HRESULT hr = device->CreatePixelShader(static_cast<const DWORD*>(bytecode), &ps);
        *handle = ps;
        return SUCCEEDED(hr);
    }
    *handle = reinterpret_cast<void*>(0x5A5A0002);
    return 1;
}
void __cdecl FakeDeleteVertexShader(void* handle) {
    Sky().deletedVertexShaders.push_back(handle);
    // Released only with a real device, since the marker handles are not objects. Shaders made
    // before UseRealDevice must therefore not be deleted after it.
    if (Sky().realDevice && handle) static_cast<IDirect3DVertexShader9*>(handle)->Release();
}
void __cdecl FakeDeletePixelShader(void* handle) {
    Sky().deletedPixelShaders.push_back(handle);
    if (Sky().realDevice && handle) static_cast<IDirect3DPixelShader9*>(handle)->Release();
}
void __cdecl FakeSetVertexShaderConstants(std::uint32_t first, const void* data, std::uint32_t count) {
    Sky().constantUploads.push_back({first, data, count});
    if (SkyDraw* d = CurrentDraw()) ++d->constantUploads;
    if (IDirect3DDevice9* device = Sky().realDevice) {
        // The count arrives in floats while Direct3D wants four-float registers: 16 floats become
        // 4 registers. The first register is passed on unscaled.
        device->SetVertexShaderConstantF(first, static_cast<const float*>(data), count / 4);
    }
}

// Appends one quad to the host's shared vertex and index buffers without drawing it. Several calls
// can pile up before FakeDrawBuffer submits them together.
void __cdecl FakeFourCorners(float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
                             float cz, float dx, float dy, float dz, int topR, int topG, int topB, int bottomR,
                             int bottomG, int bottomB) {
    auto& n = host::At<std::int32_t>(s::kBufferVertexCount);
    auto& k = host::At<std::int32_t>(s::kBufferIndexCount);
    auto* vertices = &host::At<host::RwIm3DVertex>(s::kBufferVertices);
    auto* indices = &host::At<std::uint16_t>(s::kBufferIndices);
    const host::RwV3d corners[4] = {{ax, ay, az}, {bx, by, bz}, {cx, cy, cz}, {dx, dy, dz}};
    // Packs an opaque ARGB colour, keeping the low eight bits of each channel: (255, 128, 0)
    // becomes 0xFFFF8000.
    auto pack = [](int r, int g, int b) {
        return 0xFF000000u | std::uint32_t(r & 0xFF) << 16 | std::uint32_t(g & 0xFF) << 8 | std::uint32_t(b & 0xFF);
    };
    for (int i = 0; i < 4; ++i) {
        // The first two corners take the top colour and the last two the bottom one, so the
        // gradient depends on the order in which the caller passes corners.
        vertices[n + i] = {corners[i], {0, 0, 0}, i < 2 ? pack(topR, topG, topB) : pack(bottomR, bottomG, bottomB), 0, 0};
    }
    // Two triangles sharing the edge between corners 1 and 2. For a second quad n is 4, giving
    // indices 4, 5, 6, 6, 5, 7.
    const std::uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) indices[k + i] = static_cast<std::uint16_t>(n + order[i]);
    // The counts move only after both loops, because the indices are offset by the old vertex
    // count.
    n += 4;
    k += 6;
}

void HOST_THISCALL FakeNormalise(host::RwV3d* v) {
    const float len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
    // A zero vector is left as it is, which avoids a division by zero.
    if (len > 0) *v = {v->x / len, v->y / len, v->z / len};
}

void __cdecl FakeDrawBuffer() {
    auto& n = host::At<std::int32_t>(s::kBufferVertexCount);
    auto& k = host::At<std::int32_t>(s::kBufferIndexCount);
    const auto* vertices = &host::At<host::RwIm3DVertex>(s::kBufferVertices);
    const auto* indices = &host::At<std::uint16_t>(s::kBufferIndices);
    SkyDraw draw;
    draw.vertices.assign(vertices, vertices + n);
    draw.indices.assign(indices, indices + k);
    // Vertices, indices and render states are copied before the submit routine runs, so the record
    // shows what the caller had set up.
    draw.states = Engine().renderStates;
    // The draw must be in the list before the routine is called, because the recorders inside it
    // write to the newest entry.
    Sky().draws.push_back(std::move(draw));
    // Called by address, so any patch applied to the laid-out bytes takes part in the draw.
    reinterpret_cast<void (*)()>(kSubmitRoutine)();
    // Emptied after submission, otherwise the next quad would be appended to this one and both
    // drawn again.
    n = 0;
    k = 0;
}

void __cdecl FakeSkippedBlock() {
    // Runs only if execution reaches the start of the skipped bytes; a patch that jumps over them
    // leaves this count at zero.
    if (SkyDraw* d = CurrentDraw()) ++d->skippedBlockRuns;
}
void __cdecl FakeHostShaderSelection() {
    if (SkyDraw* d = CurrentDraw()) ++d->hostSelections;
}

void RenderOnRealDevice(IDirect3DDevice9* device, const SkyDraw& draw) {
    static IDirect3DVertexDeclaration9* declaration = nullptr;
    static IDirect3DDevice9* declaredOn = nullptr;
    // The declaration belongs to one device, so it is kept between draws and made again when
    // another device is passed.
    if (declaredOn != device) {
        // Position, normal, colour and texture coordinates take 12 + 12 + 4 + 8 = 36 bytes. The
        // offsets must follow host::RwIm3DVertex, whose size is the stride of the draw below.
        const D3DVERTEXELEMENT9 elements[] = {
            {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
            {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
            {0, 24, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
            {0, 28, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
            D3DDECL_END()};
        declaration = nullptr;
        device->CreateVertexDeclaration(elements, &declaration);
        declaredOn = device;
    }
    // The render state holds the raster handle as an integer. If the state is missing or the
    // handle unknown, the draw goes ahead with no texture.
    auto texture = draw.states.find(host::sky::rs::kTextureRaster);
    FakeRaster* raster = texture == draw.states.end() ? nullptr : AsFakeRaster(reinterpret_cast<void*>(texture->second));
    // Each draw opens and closes its own scene, so the caller must not already have one open.
    device->BeginScene();
    device->SetVertexDeclaration(declaration);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTexture(0, raster ? raster->texture : nullptr);
    // Point sampling returns single texels unblended, so the output can be traced back to raster
    // pixels.
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    // Three indices make one triangle, so a single quad with 6 indices is drawn as 2 primitives.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(draw.vertices.size()),
                                   static_cast<UINT>(draw.indices.size() / 3), draw.indices.data(), D3DFMT_INDEX16,
                                   draw.vertices.data(), sizeof(host::RwIm3DVertex));
    device->EndScene();
    // A bound texture is kept referenced by the device, so it is unbound once the draw is done.
    device->SetTexture(0, nullptr);
}

void __cdecl FakeSubmitDraw() {
    SkyDraw* d = CurrentDraw();
    if (!d) return;
    // The shaders are read here, at the resume point, so they reflect whatever the selection step
    // or its replacement stored just before.
    d->boundVertexShader = host::Read<void*>(s::kCurrentVertexShader);
    d->boundPixelShader = host::Read<void*>(s::kCurrentPixelShader);
    IDirect3DDevice9* device = Sky().realDevice;
    // Only the shaded band is rendered for real: the fixed-function draws would need the host's
    // transforms, which the simulator does not keep.
    if (device && d->boundVertexShader) RenderOnRealDevice(device, *d);
}

void __cdecl FakeHostSky() { ++g_hostSkyDraws; }
void __cdecl FakeHostShaderStep() { CountCall("HostShaderStep"); }
void __cdecl FakeHostCreateGrainRaster() { ++g_hostGrainCreations; }

template <class Fn>
const void* Code(Fn fn) {
    return reinterpret_cast<const void*>(fn);
}

void Le32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// Encodes a five-byte call (0xE8) or jump (0xE9). The displacement counts from the end of the
// instruction: at 0x1000 with target 0x1100 it is 0xFB. The at argument is where the bytes will
// run, not where they are being built.
void PlaceRel(std::uint8_t* code, Addr at, std::uint8_t opcode, Addr target) {
    code[0] = opcode;
    Le32(code + 1, static_cast<std::uint32_t>(target - (at + 5)));
}

void LayOutSubmitRoutine() {
    std::uint8_t code[0x170];
    // Filled with nops so that execution slides through the gaps between the placed instructions.
    std::memset(code, 0x90, sizeof code);
    code[0] = 0x60;  // pushad
    code[1] = 0xBF;  // mov edi, mesh record
    Le32(code + 2, reinterpret_cast<std::uint32_t>(Sky().meshRecord));
    PlaceRel(code + s::kSubmitSkipFrom, kSubmitRoutine + s::kSubmitSkipFrom, 0xE8,
             reinterpret_cast<Addr>(&FakeSkippedBlock));
    PlaceRel(code + s::kSubmitShaderSelection, kSubmitRoutine + s::kSubmitShaderSelection, 0xE8,
             reinterpret_cast<Addr>(&FakeHostShaderSelection));
    // Directly behind the selection call, this jumps to the resume point, so the patched and
    // unpatched paths meet at the same draw.
    PlaceRel(code + s::kSubmitShaderSelection + 5, kSubmitRoutine + s::kSubmitShaderSelection + 5, 0xE9,
             kSubmitRoutine + s::kSubmitResume);
    PlaceRel(code + s::kSubmitResume, kSubmitRoutine + s::kSubmitResume, 0xE8, reinterpret_cast<Addr>(&FakeSubmitDraw));
    code[s::kSubmitResume + 5] = 0x61;  // popad
    code[s::kSubmitResume + 6] = 0xC3;
    // Copies up to and including the ret, which sits 6 bytes past the resume point.
    WriteHostBytes(kSubmitRoutine, code, s::kSubmitResume + 7);
    WriteHost<Addr>(s::kSubmitRoutinePointer, kSubmitRoutine);
    // Must come after LayOutSky has rebuilt SkyHost, or the reset would wipe this field.
    host::Field<void*>(Sky().meshRecord, s::kMeshRecordDefaultArgument) = &g_defaultStepValue;
}

void LayOutPostEffectsClose() {
    std::uint8_t code[20];
    std::memset(code, 0x90, sizeof code);
    code[0] = 0xFF;  // push dword [grain raster]
    code[1] = 0x35;
    Le32(code + 2, static_cast<std::uint32_t>(s::kGrainRaster));
    // The call sits 6 bytes in, right behind the push, so kCloseRasterDestroyCall has to equal the
    // routine's base plus 6 for the displacement to be right.
    PlaceRel(code + 6, s::kCloseRasterDestroyCall, 0xE8, reinterpret_cast<Addr>(&FakeRasterDestroy));
    // FakeRasterDestroy is __cdecl, so the caller drops the one pushed argument itself.
    code[0x10] = 0x83;  // add esp, 4
    code[0x11] = 0xC4;
    code[0x12] = 0x04;
    code[0x13] = 0xC3;
    // Ties the 0x04 operand of the cleanup to the address the host header gives: 0x7010C0 + 0x12
    // is 0x7010D2.
    static_assert(kPostEffectsClose + 0x12 == s::kCloseCleanupImmediate);
    WriteHostBytes(kPostEffectsClose, code, sizeof code);
}

void LayOutSky() {
    // Destroyed and built again in the same storage, so references from Sky() and the address of
    // meshRecord stay the same across layouts.
    Sky().~SkyHost();
    new (&Sky()) SkyHost{};
    g_hostSkyDraws = g_hostGrainCreations = g_rasterCreates = 0;
    std::memset(g_cameraMatrix, 0, sizeof g_cameraMatrix);
    g_fakeDeviceTable[92] = reinterpret_cast<void*>(&FakeSetVertexShader);
    g_fakeDeviceTable[107] = reinterpret_cast<void*>(&FakeSetPixelShader);
    // Every layout puts the fake device back, so UseRealDevice has to be called after it.
    WriteHost<void*>(s::kDevice, &g_fakeDevice);

    // The constants name the four-byte operand of a call, so the instruction starts one byte
    // earlier.
    PlaceCall(s::kShaderDeleteDisplacement - 1, Code(&FakeHostShaderStep));
    PlaceCall(s::kSkyDrawDisplacement - 1, Code(&FakeHostSky));
    PlaceCall(s::kShaderCreateDisplacement - 1, Code(&FakeHostShaderStep));
    PlaceJump(s::kCreateGrainRasterEntry, Code(&FakeHostCreateGrainRaster));
    LayOutPostEffectsClose();

    PlaceCall(s::kRasterCreateDisplacement - 1, Code(&FakeRasterCreate));
    PlaceCall(s::kRasterLockDisplacement - 1, Code(&FakeRasterLock));
    PlaceCall(s::kRasterUnlockDisplacement - 1, Code(&FakeRasterUnlock));
    PlaceCall(s::kRasterDestroyDisplacement - 1, Code(&FakeRasterDestroy));
    // The two matrix steps are reached through an owner routine: the target of this call gives its
    // address, and the calls placed inside it give the steps.
    PlaceCall(s::kShaderStepsOwnerDisplacement - 1, kShaderStepsOwner);
    PlaceCall(kShaderStepsOwner + s::kWorldMatrixStepDisplacement - 1, Code(&FakeWorldMatrixStep));
    PlaceCall(kShaderStepsOwner + s::kTransformStepDisplacement - 1, Code(&FakeTransformStep));

    // These entries live at offsets from a base that the host reads through a pointer, so both the
    // pointer and the jumps are needed.
    const Addr base = widescreen::kDeviceSystem;
    WriteHost<Addr>(host::widescreen::kDeviceSystemPointer, base);
    PlaceJump(base + s::kSubmitDefaultStep, Code(&FakeSubmitDefaultStep));
    PlaceJump(base + s::kCreateVertexShader, Code(&FakeCreateVertexShader));
    PlaceJump(base + s::kDeleteVertexShader, Code(&FakeDeleteVertexShader));
    PlaceJump(base + s::kSetVertexShaderConstants, Code(&FakeSetVertexShaderConstants));
    PlaceJump(base + s::kCreatePixelShader, Code(&FakeCreatePixelShader));
    PlaceJump(base + s::kDeletePixelShader, Code(&FakeDeletePixelShader));

    PlaceJump(s::kSetUpFourCorners, Code(&FakeFourCorners));
    PlaceJump(s::kDrawBuffer, Code(&FakeDrawBuffer));
    PlaceJump(s::kNormalise, Code(&FakeNormalise));
    LayOutSubmitRoutine();
}

// Runs after the widescreen layout (order 40), which sets up the same device system.
LayoutRegistrar g_sky(50, &LayOutSky);

}  // namespace

SkyHost& Sky() {
    static SkyHost host;
    return host;
}

FakeRaster* AsFakeRaster(void* raster) {
    for (const auto& r : Sky().rasters) {
        // Compares addresses without dereferencing the argument, so null or a foreign pointer just
        // yields null.
        if (r.get() == raster) return r.get();
    }
    return nullptr;
}

void UseRealDevice(IDirect3DDevice9* device) {
    Sky().realDevice = device;
    WriteHost<void*>(s::kDevice, device);
}

void SetSkyCamera(host::RwV3d position, float heading) {
    // Clearing the matrix pointer makes CameraBasis fall back to the position and heading written
    // below.
    WriteHost<void*>(s::kCameraMatrixPointer, nullptr);
    WriteHost(s::kCameraPosition, position);
    WriteHost(s::kCameraHeading, heading);
}

void SetSkyCameraMatrix(const float* matrix18) {
    // A non-null argument must hold 18 floats. Null switches back to whatever position and heading
    // were last written.
    if (matrix18) std::memcpy(g_cameraMatrix, matrix18, sizeof g_cameraMatrix);
    WriteHost<void*>(s::kCameraMatrixPointer, matrix18 ? g_cameraMatrix : nullptr);
}

void SetSkyColours(host::CRGBA top, host::CRGBA bottom, host::CRGBA belowHorizon) {
    // The host keeps these two colours as 16-bit words per channel, so bytes are widened: 255 is
    // stored as 0x00FF. The colour below the horizon stays in bytes.
    const std::uint16_t topWords[3] = {top.r, top.g, top.b};
    const std::uint16_t bottomWords[3] = {bottom.r, bottom.g, bottom.b};
    WriteHostBytes(s::kSkyTopRgb, topWords, sizeof topWords);
    WriteHostBytes(s::kSkyBottomRgb, bottomWords, sizeof bottomWords);
    WriteHost(s::kBelowHorizonRgba, belowHorizon);
}

void SetViewAngles(float fieldOfViewDegrees, float aspectRatio) {
    WriteHost(host::widescreen::kCurrentFov, fieldOfViewDegrees);
    WriteHost(host::widescreen::kAspectRatio, aspectRatio);
}

// Running the call site itself, not a known function, means a redirected call reaches its new
// target.
void RunShaderCreation() { RunSite<void (*)()>(s::kShaderCreateDisplacement - 1); }
void RunSkyDraw() { RunSite<void (*)()>(s::kSkyDrawDisplacement - 1); }
void RunShaderDeletion() { RunSite<void (*)()>(s::kShaderDeleteDisplacement - 1); }
void RunCreateGrainRaster() { reinterpret_cast<void (*)()>(s::kCreateGrainRasterEntry)(); }
void RunPostEffectsClose() { reinterpret_cast<void (*)()>(kPostEffectsClose)(); }
void RunSubmitOutsideSky() {
    // The recorders need an entry to count into, so an empty draw is added by hand for a
    // submission that does not go through FakeDrawBuffer.
    Sky().draws.emplace_back();
    reinterpret_cast<void (*)()>(kSubmitRoutine)();
}
std::uintptr_t SubmitRoutineAddress() { return kSubmitRoutine; }
int HostSkyDraws() { return g_hostSkyDraws; }
int HostGrainCreations() { return g_hostGrainCreations; }

}  // namespace hostsim
