// The host's sky, post-effect grain and unlit-geometry submit places in the simulator: rasters
// (optionally backed by textures of a real Direct3D 9 device), the device layer's shader
// routines, the four-corner set-up and buffer draw, and a submit routine laid out as real code
// around the places the sky plug-in rewrites.
#pragma once
#include <d3d9.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct FakeRaster {
    int index;  // creation order
    int width, height, depth, flags;
    std::vector<std::uint8_t> pixels;
    int locks = 0, unlocks = 0;
    IDirect3DTexture9* texture = nullptr;
};

// One buffer draw: what the buffer held, the render states in force, and what the submit
// routine's shader selection left bound.
struct SkyDraw {
    std::vector<host::RwIm3DVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::map<int, std::uintptr_t> states;
    void* boundVertexShader = nullptr;
    void* boundPixelShader = nullptr;
    int defaultSteps = 0;
    int worldMatrixSteps = 0;
    int constantUploads = 0;
    int hostSelections = 0;  // the host's own shader selection ran
    int skippedBlockRuns = 0;
};

struct SkyHost {
    std::vector<std::unique_ptr<FakeRaster>> rasters;
    std::vector<void*> destroyedRasters;
    int failRasterCreateAt = -1;  // index of the create call that returns null
    int failLockAt = -1;          // index of the raster whose lock returns null
    std::vector<SkyDraw> draws;
    std::vector<const void*> vertexShaderBytecode, pixelShaderBytecode;
    std::vector<void*> deletedVertexShaders, deletedPixelShaders;
    std::vector<void*> worldMatrixArguments;
    std::vector<void*> defaultStepArguments;
    struct Upload {
        std::uint32_t first;
        const void* data;
        std::uint32_t count;
    };
    std::vector<Upload> constantUploads;
    // Device calls recorded by the fake device.
    std::vector<void*> deviceVertexShaders, devicePixelShaders;
    IDirect3DDevice9* realDevice = nullptr;
    std::uint8_t meshRecord[16] = {};
};

SkyHost& Sky();
FakeRaster* AsFakeRaster(void* raster);

// Draws of the band go to this device: rasters become textures, shaders are created on it and the
// submit routine renders the buffer with whatever the plug-in bound.
void UseRealDevice(IDirect3DDevice9* device);

// Camera without a matrix: position and heading (radians); or a matrix (null = none).
void SetSkyCamera(host::RwV3d position, float heading);
void SetSkyCameraMatrix(const float* matrix18);
void SetSkyColours(host::CRGBA top, host::CRGBA bottom, host::CRGBA belowHorizon);
void SetViewAngles(float fieldOfViewDegrees, float aspectRatio);

// The host's calls: start-up shader creation, per-frame sky, shut-down shader deletion, grain
// raster creation, post-effects close; the submit routine outside the sky drawing.
void RunShaderCreation();
void RunSkyDraw();
void RunShaderDeletion();
void RunCreateGrainRaster();
void RunPostEffectsClose();
void RunSubmitOutsideSky();
std::uintptr_t SubmitRoutineAddress();
int HostSkyDraws();
int HostGrainCreations();

}  // namespace hostsim
