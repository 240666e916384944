// Loads fieldkit.asi into a fresh simulated host, binds the spray exports and offers pictures,
// walls and frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/fixture.h"
#include "hostsim/im3d.h"
#include "hostsim/spray.h"

namespace spray_test {

struct Exports {
    int(__cdecl* AddSpot)(int, int, float, int, int, const float*);
    int(__cdecl* AddSpotEx)(int, int, float, int, float, int, const float*);
    void(__cdecl* RemoveSpot)(int);
    void(__cdecl* ClearAll)();
    void(__cdecl* SetProgress)(int, float);
    int(__cdecl* GetProgress)(int);
    int(__cdecl* GetSpotCount)();
    int(__cdecl* GetCompletedCount)();
    int(__cdecl* CheckPlayerSpraying)(void*, int, float);
    int(__cdecl* RaycastWall)(void*, float, float*);
    void(__cdecl* SetPreview)(int, int, float, int, const float*);
    void(__cdecl* SetPreviewEx)(int, int, float, int, float, const float*);
    int(__cdecl* Init)();
    int(__cdecl* RescanFolder)();
    int(__cdecl* GetCustomCount)();
    int(__cdecl* GetImageCount)();
    int(__cdecl* GetImageName)(int, char*, int);
    int(__cdecl* FindImageByName)(const char*);
};

extern const char kSprayFolder[];  // "modloader\KIRO(Stable)\Main\Custom Sprays"

class SprayTest : public hostsim::HostTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Load();
    void Unload() { plugin_.reset(); }
    hostsim::Plugin& Dll() { return *plugin_; }

    // A PNG of `width` x `height`: opaque `rgba` (0xRRGGBBAA) in a centred disc, transparent
    // around it, in `folder` (made when missing) below the game folder.
    void WritePicture(const std::string& folder, const std::string& name, int width, int height,
                      std::uint32_t rgba = 0xE03020FF);
    void WriteBytes(const std::string& folder, const std::string& name, const std::string& bytes);
    void RemoveFile(const std::string& folder, const std::string& name);

public:
    // A wall 1 m thick whose face towards -y lies at y = `faceY`, spanning x -5..5, z 0..5.
    static void AddWallAt(float faceY);
    // One effects pass after `advanceMs` of game time, with fresh recordings.
    static void Render(std::uint32_t advanceMs = 33);
    // Textured draws of the last pass with the textures bound for them, in order.
    static std::vector<std::pair<const hostsim::Im3DDraw*, host::RwTexture*>> TexturedDraws();

    // The six floats a script passes: wall point, then normal.
    static std::vector<float> Hit(host::RwV3d point, host::RwV3d normal = {0, -1, 0});

protected:
    // Textures alive beyond those the plug-in held right after loading.
    int TagTextures() const;

    Exports x{};

private:
    int baseTextures_ = 0;
    std::unique_ptr<hostsim::Plugin> plugin_;
};

// Position and facing of a ped through its matrix.
void PlacePed(void* ped, host::RwV3d position, host::RwV3d forward);

int AlphaOf(std::uint32_t argb);

}  // namespace spray_test
