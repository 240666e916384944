// Pictures through Wine's real GDI+: power-of-two storage, alpha, JPEG, bad files, the texture
// upload's lock, and textures released on reset and unload.
#include <gtest/gtest.h>

#include "hostsim/record.h"
#include "zonehud_fixture.h"

namespace zonehud_test {
namespace {

using hostsim::TexRec;

class PictureLoad : public ZoneHudHost {};

const hostsim::SpriteDraw* SpriteWithTexture(int width, int height) {
    for (const hostsim::SpriteDraw& s : TexRec().sprites) {
        const hostsim::TexturePixels px = hostsim::PixelsOf(s.texture);
        if (px.width == width && px.height == height) return &s;
    }
    return nullptr;
}

TEST_F(PictureLoad, NonPowerOfTwoPngLandsInTheNextPowerOfTwoWithItsAlpha) {
    WritePicture("wide.png", 300, 100);
    Load();
    StartMission(0, "HD_IMG=wide.png\nHD_IX=0.5\nHD_IY=0.5\nHD_IW=0.5\nHD_IH=0.25");
    Frame();
    const hostsim::SpriteDraw* sprite = SpriteWithTexture(512, 128);
    ASSERT_NE(nullptr, sprite);
    // Drawn over the configured rectangle, tint white with alpha "IA" 240.
    EXPECT_FLOAT_EQ(320, sprite->rect.x1);
    EXPECT_FLOAT_EQ(960, sprite->rect.x2);
    EXPECT_FLOAT_EQ(270, sprite->rect.y2);
    EXPECT_FLOAT_EQ(450, sprite->rect.y1);
    EXPECT_EQ(255, sprite->color.r);
    EXPECT_EQ(240, sprite->color.a);
    const hostsim::TexturePixels px = hostsim::PixelsOf(sprite->texture);
    EXPECT_EQ(0, px.bgra[(64 * px.stride) + 10 * 4 + 3]);    // left half transparent
    EXPECT_EQ(255, px.bgra[(64 * px.stride) + 500 * 4 + 3]); // right half opaque
    EXPECT_EQ(200, px.bgra[(64 * px.stride) + 500 * 4 + 1]);
}

TEST_F(PictureLoad, BoxAndBarPicturesStopAt256) {
    WritePicture("box.png", 20, 20);
    WritePicture("frame.png", 1000, 1000, true);
    Load();
    StartMission(1, "HS_TBIMG=box.png\nHS_BSTY=9\nHS_BBG=frame.png\nSAFE_HP=25");
    Frame();
    EXPECT_EQ(1, SpritesOfSize(32, 32));
    EXPECT_EQ(1, SpritesOfSize(512, 256));
}

TEST_F(PictureLoad, JpegLoads) {
    CopyFixture("gradient_40x24.jpg", "photo.jpg");
    Load();
    StartMission(2, "HH_IMG2=PHOTO.JPG");
    Frame();
    const hostsim::SpriteDraw* sprite = SpriteWithTexture(64, 32);
    ASSERT_NE(nullptr, sprite);
    const hostsim::TexturePixels px = hostsim::PixelsOf(sprite->texture);
    EXPECT_GT(px.bgra[2], 200);                    // red at the top
    EXPECT_GT(px.bgra[31 * px.stride + 0], 200);   // blue at the bottom
    EXPECT_EQ(255, px.bgra[3]);
}

TEST_F(PictureLoad, CorruptEmptyMissingAndTinyFilesGiveNoTextureAndAreNotRetried) {
    WriteBytes("corrupt.png", std::string("\x89PNG\r\n\x1a\n garbage garbage", 24));
    WriteBytes("empty.png", "");
    WritePicture("thin.png", 1, 50);
    Load();
    StartMission(0, "HD_IMG=corrupt.png\nHD_IMG2=empty.png\nHD_TBIMG=thin.png\nHS_IMG=missing.png");
    Frames(5);
    EXPECT_EQ(0, TexRec().texturesCreated);
    EXPECT_TRUE(TexRec().sprites.empty());
    // The title box falls back to its flat fill; the title is still drawn.
    EXPECT_FALSE(hostsim::Rec().rects.empty());
    EXPECT_FALSE(hostsim::Rec().texts.empty());
    // A failed name is remembered: a good file under that name is not picked up until the name
    // changes (here: a reset empties the caches).
    WritePicture("corrupt.png", 32, 32);
    Frames(3);
    EXPECT_EQ(0, TexRec().texturesCreated);
    Reset();
    setRuntimeActive(1);
    ASSERT_EQ(1, syncGoalState("mission.ini", 0));
    Frames(80);
    TexRec().sprites.clear();
    Frame();
    EXPECT_EQ(1, SpritesOfSize(32, 32));
}

TEST_F(PictureLoad, FailedRasterLockDestroysTheTexture) {
    WritePicture("pic.png", 64, 64);
    Load();
    TexRec().failLocks = true;
    StartMission(0, "HD_IMG=pic.png\nHD_BSTY=4");
    Frames(3);
    EXPECT_GT(TexRec().texturesCreated, 0);
    EXPECT_EQ(0, hostsim::LiveTextures());
    EXPECT_EQ(0, TexRec().unlocks);
    EXPECT_EQ(0, SpritesOfSize(64, 64));
}

TEST_F(PictureLoad, TexturesAreReleasedByResetAndByUnload) {
    WritePicture("a.png", 64, 32);
    WritePicture("b.png", 40, 40);
    WritePicture("bar.png", 128, 16, true);
    Load();
    StartMission(1, "HS_IMG=a.png\nHS_IMG2=b.png\nHS_TBIMG=a.png\nHS_BSTY=9\nHS_BBG=bar.png\nHS_BCAVS=2\nHS_ABSTY=5\n"
                    "SAFE_HP=25\nSAFE_AMMO=25");
    Frames(3);
    const int created = TexRec().texturesCreated;
    EXPECT_GE(created, 5);
    Reset();
    EXPECT_EQ(0, hostsim::LiveTextures());
    // Drawing again loads again; unloading releases everything once more.
    setRuntimeActive(1);
    ASSERT_EQ(1, syncGoalState("mission.ini", 0));
    Frames(80);
    EXPECT_GT(TexRec().texturesCreated, created);
    Unload();
    EXPECT_EQ(0, hostsim::LiveTextures());
}

TEST_F(PictureLoad, RotationChangesReuseTheTextureAndReuploadOnlyPastTheStep) {
    WritePicture("r.png", 32, 32);
    Load();
    StartMission(0, "HD_IMG=r.png\nHD_IR=10");
    Frame();
    const int created = TexRec().texturesCreated;
    const int locks = TexRec().locks;
    Frames(5);
    EXPECT_EQ(created, TexRec().texturesCreated);  // cached: no new texture per frame
    EXPECT_EQ(locks, TexRec().locks);              // and no upload per frame
    struct Step { const char* degrees; int uploads; };
    for (const Step step : {Step{"10.3", 0}, Step{"10.5", 1}}) {
        WritePrivateProfileStringA("ZONES", "HD_IR", step.degrees, Scratch().File("mission.ini").c_str());
        loadFromIni("mission.ini");
        const int before = TexRec().locks;
        Frames(2);
        EXPECT_EQ(step.uploads, TexRec().locks - before) << step.degrees;
        EXPECT_EQ(created, TexRec().texturesCreated) << step.degrees;
    }
}

}  // namespace
}  // namespace zonehud_test
