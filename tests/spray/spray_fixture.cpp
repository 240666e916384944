/*
 * Runs the spray plug-in inside a simulated host, from loading to the recorded draws. SetUp
 * prepares the host, clock and daylight, loads the plug-in and notes how many textures are alive;
 * the tests then call it through the function pointers in x. Pictures and raw files are written to
 * disk for the plug-in to find. Render empties the recordings and runs one effects pass, and
 * TexturedDraws reads that pass, so it has to follow a Render.
 */
#include "spray_fixture.h"

#include <windows.h>

#include <fstream>

#include "common/host/entity.h"
#include "common/host/worldclock.h"
#include "hostsim/image.h"
#include "hostsim/plugin.h"
#include "hostsim/raster_png.h"
#include "hostsim/record.h"
#include "hostsim/rwtextures.h"
#include "hostsim/world.h"

namespace spray_test {

const char kSprayFolder[] = "modloader\\KIRO(Stable)\\Main\\Custom Sprays";

namespace {

// CreateDirectoryA makes one level at a time, so each prefix is created in turn: "a\b" makes "a",
// then "a\b". The loop runs one step past the end to include the last folder. A folder that
// already exists just makes the call fail, which is ignored.
void MakeFolders(const std::string& folder) {
    std::string path;
    for (std::size_t i = 0; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '\\') CreateDirectoryA(path.c_str(), nullptr);
        if (i < folder.size()) path += folder[i];
    }
}

}  // namespace

void SprayTest::SetUp() {
    HostTest::SetUp();
    hostsim::SetGameTime(50000);
    hostsim::WriteHost<std::uint8_t>(host::worldclock::kHours, 12);  // full daylight
    Load();
    // Taken after Load, so textures the plug-in creates while loading do not count as tags.
    baseTextures_ = hostsim::LiveTextures();
}

void SprayTest::TearDown() {
    // The plug-in goes first, while the host it was loaded into still exists.
    plugin_.reset();
    HostTest::TearDown();
}

void SprayTest::Load() {
    // The new Plugin is built before the assignment releases an old one, so a clean reload needs
    // Unload first. The texture baseline is not taken again here.
    plugin_ = std::make_unique<hostsim::Plugin>("fieldkit.asi");
    const hostsim::Plugin& p = *plugin_;
    // Filled by position, so the order must match the fields of Exports. Several share a type,
    // such as the two spot counts, and swapping those would still compile.
    x = {p.Get<decltype(x.AddSpot)>("SprayAddSpot"),
         p.Get<decltype(x.AddSpotEx)>("SprayAddSpotEx"),
         p.Get<decltype(x.RemoveSpot)>("SprayRemoveSpot"),
         p.Get<decltype(x.ClearAll)>("SprayClearAll"),
         p.Get<decltype(x.SetProgress)>("SpraySetSpotProgress"),
         p.Get<decltype(x.GetProgress)>("SprayGetSpotProgress"),
         p.Get<decltype(x.GetSpotCount)>("SprayGetSpotCount"),
         p.Get<decltype(x.GetCompletedCount)>("SprayGetCompletedCount"),
         p.Get<decltype(x.CheckPlayerSpraying)>("SprayCheckPlayerSpraying"),
         p.Get<decltype(x.RaycastWall)>("SprayRaycastWall"),
         p.Get<decltype(x.SetPreview)>("SpraySetPreview"),
         p.Get<decltype(x.SetPreviewEx)>("SpraySetPreviewEx"),
         p.Get<decltype(x.Init)>("SprayInit"),
         p.Get<decltype(x.RescanFolder)>("SprayRescanFolder"),
         p.Get<decltype(x.GetCustomCount)>("SprayGetCustomCount"),
         p.Get<decltype(x.GetImageCount)>("SprayGetImageCount"),
         p.Get<decltype(x.GetImageName)>("SprayGetImageName"),
         p.Get<decltype(x.FindImageByName)>("SprayFindImageByName")};
}

int SprayTest::TagTextures() const { return hostsim::LiveTextures() - baseTextures_; }

void SprayTest::WritePicture(const std::string& folder, const std::string& name, int width, int height,
                             std::uint32_t rgba) {
    MakeFolders(folder);
    hostsim::Canvas c = hostsim::MakeCanvas(width, height, 0);
    const float cx = width / 2.0f, cy = height / 2.0f;
    for (int y = 0; y < height; ++y) {
        for (int x0 = 0; x0 < width; ++x0) {
            // Offsets are measured from the pixel centre and scaled by half the side, so the disc
            // has radius 0.9 and becomes an ellipse in an oblong picture. In a picture 100 wide,
            // column 0 gives -0.99, whose square 0.98 exceeds 0.81, so the border stays
            // transparent.
            const float dx = (x0 + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            if (dx * dx + dy * dy > 0.81f) continue;
            std::uint8_t* p = &c.rgba[(std::size_t(y) * width + x0) * 4];
            p[0] = std::uint8_t(rgba >> 24);
            p[1] = std::uint8_t(rgba >> 16);
            p[2] = std::uint8_t(rgba >> 8);
            p[3] = std::uint8_t(rgba);
        }
    }
    // A failed assertion leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(hostsim::WritePng(folder + "\\" + name, c));
}

void SprayTest::WriteBytes(const std::string& folder, const std::string& name, const std::string& bytes) {
    MakeFolders(folder);
    // Binary mode keeps line feeds as given, and the temporary stream closes the file at the end
    // of the statement.
    std::ofstream(folder + "\\" + name, std::ios::binary) << bytes;
}

void SprayTest::RemoveFile(const std::string& folder, const std::string& name) {
    DeleteFileA((folder + "\\" + name).c_str());
}

void SprayTest::AddWallAt(float faceY) { hostsim::AddWall({-5, faceY, 0}, {5, faceY + 1, 5}); }

void SprayTest::Render(std::uint32_t advanceMs) {
    hostsim::AdvanceGameTime(advanceMs);
    hostsim::Rec().ClearDraws();
    hostsim::Im3DRec().draws.clear();
    hostsim::Im3DRec().stateSets.clear();
    // Cleared together with the draws, because TexturedDraws pairs the two lists by position.
    hostsim::StageRec().bound.clear();
    hostsim::StageRec().sets.clear();
    hostsim::RunEffects();
}

// The nth textured draw gets the nth bound texture; draws without one are skipped and use up no
// binding. A draw with no binding left gets null. The draw pointers refer to the live recording
// and last only until the next Render.
std::vector<std::pair<const hostsim::Im3DDraw*, host::RwTexture*>> SprayTest::TexturedDraws() {
    std::vector<std::pair<const hostsim::Im3DDraw*, host::RwTexture*>> out;
    std::size_t next = 0;
    for (const hostsim::Im3DDraw& d : hostsim::Im3DRec().draws) {
        if (!d.textureBound) continue;
        out.emplace_back(&d, next < hostsim::StageRec().bound.size() ? hostsim::StageRec().bound[next] : nullptr);
        ++next;
    }
    return out;
}

std::vector<float> SprayTest::Hit(host::RwV3d point, host::RwV3d normal) {
    return {point.x, point.y, point.z, normal.x, normal.y, normal.z};
}

void PlacePed(void* ped, host::RwV3d position, host::RwV3d forward) {
    hostsim::SetPosition(ped, position);
    void* matrix = host::entity::Matrix(ped);
    // Only the forward row changes; the vector is stored as given, and the other axes keep their
    // old values.
    host::Field<host::RwV3d>(matrix, host::entity::kMatrixForward) = forward;
}

int AlphaOf(std::uint32_t argb) { return int(argb >> 24); }

}  // namespace spray_test
