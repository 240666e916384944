// The tag catalog and its textures on the real DLL: folder order, built-ins, names, rescan,
// bad files, texture sizes, the cache's eviction and textures released on clear and unload.
#include <windows.h>

#include <string>

#include "hostsim/image.h"
#include "hostsim/record.h"
#include "hostsim/rwtextures.h"
#include "hostsim/world.h"
#include "spray_fixture.h"

namespace spray_test {
namespace {

// Drives the plugin's exports against real picture files in the test folders and reads back both
// the names it lists and the textures it creates. A picture travels from the folder scan into the
// catalog, from there by index into a spot, and becomes a texture when the spot is added or
// rendered. Failed loads, evictions and releases are observed through the simulated host's records
// of created, destroyed and live textures, so counters are read or cleared just before the step
// they are meant to judge.
std::string NameOf(const Exports& x, int index, int size = 64) {
    char buf[64] = {};
    if (!x.GetImageName(index, buf, size)) return "<none>";
    return buf;
}

TEST_F(SprayTest, PicturesInNameOrderThenTheBuiltInTags) {
    WritePicture(kSprayFolder, "b.png", 16, 16);
    WritePicture(kSprayFolder, "A.png", 16, 16);
    WritePicture(kSprayFolder, "c.PNG", 16, 16);
    EXPECT_EQ(7, x.Init());
    EXPECT_EQ(3, x.GetCustomCount());
    const char* const expected[] = {"A.png", "b.png", "c.PNG", "Built-in: Grove St", "Built-in: Ballas",
                                    "Built-in: Vagos", "Built-in: Aztecas"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(expected[i], NameOf(x, i)) << i;
    EXPECT_EQ("A", NameOf(x, 0, 24));
    EXPECT_EQ("c", NameOf(x, 2, 24));
    EXPECT_EQ("A", NameOf(x, 0, 4));
    EXPECT_EQ("Built-i", NameOf(x, 3, 8));
    EXPECT_EQ("<none>", NameOf(x, 7));
    EXPECT_EQ(0, x.FindImageByName("a"));
    EXPECT_EQ(0, x.FindImageByName("A.PNG"));
    EXPECT_EQ(1, x.FindImageByName("B"));
    EXPECT_EQ(2, x.FindImageByName("c.png"));
    // Three files come first, so the built-ins hold indices 3 to 6 and Vagos is 5. Unknown names
    // below answer 0, the first image.
    EXPECT_EQ(5, x.FindImageByName("built-in: vagos"));
    EXPECT_EQ(0, x.FindImageByName("nothing"));
    EXPECT_EQ(0, x.FindImageByName("b.pn"));
}

TEST_F(SprayTest, PlainFolderOnlyWhenTheModloaderFolderHasNoPicture) {
    WriteBytes(kSprayFolder, "readme.txt", "not a picture");
    WritePicture("Custom Sprays", "one.png", 16, 16);
    WritePicture("Custom Sprays", "two.png", 16, 16);
    WritePicture("Custom Sprays", "three.png", 16, 16);
    // No Init is needed first, since asking for the count already scans. A text file does not
    // count as a picture, so the plain folder is used: 3 files + 4 built-ins = 7.
    EXPECT_EQ(7, x.GetImageCount());
    EXPECT_EQ("one.png", NameOf(x, 0));
    WritePicture(kSprayFolder, "own.png", 16, 16);
    // One picture in the modloader folder is enough to hide the plain folder entirely; the two are
    // not merged, so 1 + 4 = 5.
    EXPECT_EQ(5, x.RescanFolder());
    EXPECT_EQ("own.png", NameOf(x, 0));
}

TEST_F(SprayTest, RescanPicksUpNewFilesAndDropsRemovedOnes) {
    WritePicture(kSprayFolder, "a.png", 16, 16);
    WritePicture(kSprayFolder, "b.png", 16, 16);
    EXPECT_EQ(6, x.Init());
    WritePicture(kSprayFolder, "c.png", 16, 16);
    RemoveFile(kSprayFolder, "a.png");
    EXPECT_EQ(6, x.GetImageCount());  // the catalog is kept until a rescan
    // One file came and one went, so the count is 6 before and after. Only the names below prove
    // that the folder was read again.
    EXPECT_EQ(6, x.RescanFolder());
    EXPECT_EQ("b.png", NameOf(x, 0));
    EXPECT_EQ("c.png", NameOf(x, 1));
    EXPECT_EQ("Built-in: Grove St", NameOf(x, 2));
}

TEST_F(SprayTest, At128FilesTheRestIsNotListed) {
    for (int i = 0; i < 129; ++i) {
        char name[16];
        wsprintfA(name, "t%03d.png", i);
        // The content is no picture at all, yet the file is listed: the scan does not look inside,
        // and a bad file shows only when its texture is loaded.
        WriteBytes(kSprayFolder, name, "x");
    }
    EXPECT_EQ(132, x.Init());
    EXPECT_EQ(128, x.GetCustomCount());
}

TEST_F(SprayTest, CorruptAndBadPicturesGiveNoTextureWhileGoodOnesLoad) {
    // A correct eight-byte PNG signature followed by junk, so the file looks like a PNG at its
    // start and fails only when decoded.
    WriteBytes(kSprayFolder, "a_corrupt.png", std::string("\x89PNG\r\n\x1a\n garbage garbage", 24));
    WriteBytes(kSprayFolder, "b_empty.png", "");
    WritePicture(kSprayFolder, "c_wide.png", 300, 100);
    WritePicture(kSprayFolder, "d_tall.png", 10, 1000);
    AddWallAt(5);
    const std::vector<float> left = Hit({-2, 5, 2}), mid = Hit({0, 5, 2}), right = Hit({2, 5, 2}),
                             top = Hit({0, 5, 4});
    ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 0, 0, left.data()));
    // Underlay 1 is the rival tag and higher values mean catalog image value - 2, so 3 selects
    // image 1.
    ASSERT_EQ(1, x.AddSpot(1, 1, 1.0f, 3, 0, mid.data()));  // underlay: catalog image 1 (empty file)
    ASSERT_EQ(1, x.AddSpot(2, 2, 2.0f, 0, 0, right.data()));
    ASSERT_EQ(1, x.AddSpot(3, 3, 1.0f, 0, 0, top.data()));
    // At 0.9 both layers are still wanted: the tag is visible and the underlay has not yet faded
    // out.
    for (int s = 0; s < 4; ++s) x.SetProgress(s, 0.9f);
    Render();
    const auto draws = TexturedDraws();
    // Spot 0 and 1 have no tag; spot 1's missing underlay falls back to the rival tag.
    ASSERT_EQ(3u, draws.size());
    const hostsim::TexturePixels rival = hostsim::PixelsOf(draws[0].second);
    EXPECT_EQ(128, rival.width);
    const hostsim::TexturePixels wide = hostsim::PixelsOf(draws[1].second);
    // Sides are raised to powers of two, 300 to 512 and 100 to 128. The tall picture's 10 becomes
    // 64, not 16, so there is also a lower bound.
    EXPECT_EQ(512, wide.width);
    EXPECT_EQ(128, wide.height);
    // 2 m wide, aspect 3: 0.667 m high.
    const auto& v = draws[1].first->vertices;
    EXPECT_NEAR(2.0f, v[6].position.x - v[0].position.x, 1e-4f);
    EXPECT_NEAR(2.0f / 3.0f, v[0].position.z - v[28].position.z, 1e-4f);
    const hostsim::TexturePixels tall = hostsim::PixelsOf(draws[2].second);
    EXPECT_EQ(64, tall.width);
    EXPECT_EQ(1024, tall.height);
    // Loads are not retried while the failure is cached.
    const int created = hostsim::TexRec().texturesCreated;
    Render();
    EXPECT_EQ(created, hostsim::TexRec().texturesCreated);
}

TEST_F(SprayTest, PictureTexelsAreBledAndFaintOnesCleared) {
    // The colour is given as red, green, blue, alpha, while texels are read as blue, green, red,
    // alpha; the centre therefore reads 40, C0, 20, FF.
    WritePicture(kSprayFolder, "disc.png", 64, 64, 0x20C040FF);
    AddWallAt(5);
    const std::vector<float> hit = Hit({0, 5, 2});
    ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 0, 0, hit.data()));
    x.SetProgress(0, 1);
    Render();
    const auto draws = TexturedDraws();
    ASSERT_EQ(1u, draws.size());
    const hostsim::TexturePixels px = hostsim::PixelsOf(draws[0].second);
    ASSERT_EQ(64, px.width);
    const std::uint8_t* centre = px.bgra + 32 * px.stride + 32 * 4;
    EXPECT_EQ(0x40, centre[0]);
    EXPECT_EQ(0xC0, centre[1]);
    EXPECT_EQ(0x20, centre[2]);
    EXPECT_EQ(0xFF, centre[3]);
    // Just outside the disc: transparent but carrying the disc's colour; far corner: black.
    const std::uint8_t* edge = px.bgra + 32 * px.stride + 61 * 4;
    EXPECT_EQ(0, edge[3]);
    EXPECT_EQ(0xC0, edge[1]);
    const std::uint8_t* corner = px.bgra;
    EXPECT_EQ(0u, unsigned(corner[0] | corner[1] | corner[2] | corner[3]));
}

TEST_F(SprayTest, TexturesAreReleasedOnClearRescanAndUnload) {
    WritePicture(kSprayFolder, "a.png", 32, 32);
    AddWallAt(5);
    const std::vector<float> hit = Hit({0, 5, 2}), other = Hit({2, 5, 2});
    ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 1, 0, hit.data()));
    ASSERT_EQ(1, x.AddSpot(1, 1, 1.0f, 0, 0, other.data()));
    x.SetProgress(0, 0.5f);
    x.SetProgress(1, 0.5f);
    Render();
    EXPECT_EQ(3, TagTextures());  // the picture, a built-in tag and the rival tag
    // Clearing must release the textures as well as the spots; with no spot left, nothing would
    // ask for them again.
    x.ClearAll();
    EXPECT_EQ(0, TagTextures());

    ASSERT_EQ(1, x.AddSpot(0, 0, 1.0f, 1, 0, hit.data()));
    x.SetProgress(0, 0.5f);
    Render();
    EXPECT_EQ(2, TagTextures());
    // A rescan drops the textures but keeps the spots, so the next render loads the picture and
    // the rival tag once more.
    x.RescanFolder();
    EXPECT_EQ(0, TagTextures());
    Render();
    EXPECT_EQ(2, TagTextures());
    Unload();
    EXPECT_EQ(0, hostsim::LiveTextures());
}

// Fills the 32 cache entries with pictures 0..31, each placed as spot 1 in turn.
void FillCache(const Exports& x, const std::vector<float>& hit) {
    // Adding a spot loads its picture at once, so no render is needed to fill the cache. A failing
    // ASSERT_EQ leaves only this helper, and the calling test carries on.
    for (int i = 0; i < 32; ++i) ASSERT_EQ(1, x.AddSpot(1, i, 1.0f, 0, 0, hit.data()));
}

// Provides 34 pictures, two more than the cache holds, so that the last two miss a full cache.
// They alone have other sizes, 64 and 128, and a draw can be told apart by its texture width. The
// tests fill the cache first and then force misses under different clock conditions.
class SprayCache : public SprayTest {
protected:
    void SetUp() override {
        SprayTest::SetUp();
        for (int i = 0; i < 34; ++i) {
            char name[16];
            wsprintfA(name, "p%02d.png", i);
            const int side = i == 32 ? 64 : (i == 33 ? 128 : 16);
            WritePicture(kSprayFolder, name, side, side);
        }
        AddWallAt(5);
        hit_ = Hit({0, 5, 2});
    }

    // Spot 1 with picture 32 (64 x 64) over picture 33 (128 x 128): both miss the full cache.
    void DrawBothMisses() {
        // The tag and its underlay are both needed for one record. Loading the second evicts
        // something, and if that were the first, the draw would bind a destroyed texture, which
        // staleBinds counts.
        ASSERT_EQ(1, x.AddSpot(1, 32, 1.0f, 33 + 2, 0, hit_.data()));
        x.SetProgress(1, 0.5f);
        Render(0);
        EXPECT_EQ(0, hostsim::StageRec().staleBinds);
        const auto draws = TexturedDraws();
        ASSERT_EQ(2u, draws.size());
        EXPECT_EQ(128, hostsim::PixelsOf(draws[0].second).width);  // underlay
        EXPECT_EQ(64, hostsim::PixelsOf(draws[1].second).width);   // tag
        // Both pictures came in by replacing others, so the cache must not have grown past its 32
        // entries.
        EXPECT_LE(TagTextures(), 32);
    }

    std::vector<float> hit_;
};

TEST_F(SprayCache, TagFetchedForARecordSurvivesItsUnderlayWithMoreThan32Pictures) {
    FillCache(x, hit_);
    EXPECT_EQ(32, TagTextures());
    DrawBothMisses();
}

TEST_F(SprayCache, TagFetchedForARecordSurvivesItsUnderlayWhenTheGameClockWentBack) {
    hostsim::SetGameTime(5000000);
    FillCache(x, hit_);
    // The 32 entries now carry far later times than anything fetched from here on. Choosing the
    // entry with the smallest time would pick the tag just loaded as the oldest and destroy it for
    // its own underlay.
    hostsim::SetGameTime(100);  // a new game
    DrawBothMisses();
}

TEST_F(SprayCache, LeastRecentlyUsedPictureGoesFirstAndIsReloadedOnDemand) {
    FillCache(x, hit_);
    // These are hits and load nothing, but they renew pictures 1 to 31 and leave 0 as the one used
    // longest ago.
    for (int i = 1; i < 32; ++i) ASSERT_EQ(1, x.AddSpot(1, i, 1.0f, 0, 0, hit_.data()));  // 0 is now oldest
    // Cleared so that the count after the next call covers only the eviction caused by picture 32;
    // one miss must destroy exactly one texture.
    hostsim::Rec().destroyedTextures.clear();
    ASSERT_EQ(1, x.AddSpot(1, 32, 1.0f, 0, 0, hit_.data()));
    ASSERT_EQ(1u, hostsim::Rec().destroyedTextures.size());
    const int created = hostsim::TexRec().texturesCreated;
    ASSERT_EQ(1, x.AddSpot(1, 1, 1.0f, 0, 0, hit_.data()));  // still cached
    EXPECT_EQ(created, hostsim::TexRec().texturesCreated);
    // Picture 1 needed no load and picture 0 does, which shows that the destroyed texture belonged
    // to picture 0.
    ASSERT_EQ(1, x.AddSpot(1, 0, 1.0f, 0, 0, hit_.data()));  // evicted: loaded again
    EXPECT_EQ(created + 1, hostsim::TexRec().texturesCreated);
}

}  // namespace
}  // namespace spray_test
