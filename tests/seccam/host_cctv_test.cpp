// The terminal view: the view matrix of known cameras, the overlay as drawn (and as a picture),
// the detection meter panel and the desk registry through the exports.
#include <cmath>
#include <string>

#include "common/host/rwframe.h"
#include "common/host/sites.h"
#include "hostsim/plugin.h"
#include "hostsim/raster_png.h"
#include "seccam_fixture.h"

namespace {

using seccam_test::SecCamTest;
// Calls the plugin's exports on simulated cameras, then checks the numbers they return or the
// rectangles and texts the host recorded while the script-text pass ran. Overlay state set by
// SetOverlay lasts between passes, so the drawing tests clear the recorder just before the pass
// they inspect. Some of them also save the recorded frame as a picture.
constexpr float kDeg = 0.017453292f;

TEST_F(SecCamTest, ViewMatrixOfACameraWithoutHeadFrame) {
    AddCamera(4, {10, 20, 5}, 0.0f, 0, -30.0f);
    float out[6] = {};
    ASSERT_EQ(1, x.GetViewMatrix(4, out));
    const float cp = std::cos(-30.0f * kDeg), sp = std::sin(-30.0f * kDeg);
    // The eye is a pivot 0.224 ahead of and 0.055 above the object, moved 0.25 along the pitched
    // view and then 0.095 straight up. At -30 degrees that gives y = 20 + 0.224 + 0.2165 = 20.4405
    // and z = 5 + 0.055 - 0.125 + 0.095 = 5.025.
    const float eye[3] = {10.0f, 20.0f + 0.224f + 0.25f * cp, 5.0f + 0.055f + 0.25f * sp + 0.095f};
    // The last three values are a target 12 units along the view: here y is about 30.833 and z is
    // -0.975.
    const float want[6] = {eye[0], eye[1], eye[2], eye[0], eye[1] + 12.0f * cp, eye[2] + 12.0f * sp};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], out[i], 1e-4f) << i;
}

TEST_F(SecCamTest, ViewMatrixOfACameraWithHeadFrameUsesItsWorldMatrix) {
    void* cam = AddCamera(2, {1, 2, 3}, 1.5707964f, 0, 0.0f, true);  // facing -x, level
    void* head = hostsim::HeadFrameOf(cam);
    float out[6] = {};
    ASSERT_EQ(1, x.GetViewMatrix(2, out));
    // The expected eye is built from the head's own world matrix. In this frame the up axis points
    // along the view and the at axis points upward, so up takes the 0.25 and at takes the 0.095.
    const auto p = host::Field<host::RwV3d>(head, host::rwframe::kWorldPosition);
    const auto up = host::Field<host::RwV3d>(head, host::rwframe::kWorldUp);
    const auto at = host::Field<host::RwV3d>(head, host::rwframe::kWorldAt);
    EXPECT_NEAR(p.x + 0.25f * up.x + 0.095f * at.x, out[0], 1e-5f);
    EXPECT_NEAR(p.y + 0.25f * up.y + 0.095f * at.y, out[1], 1e-5f);
    EXPECT_NEAR(p.z + 0.25f * up.z + 0.095f * at.z, out[2], 1e-5f);
    // Head local (0, 0.12, 0.05) turned by the object to face -x.
    EXPECT_NEAR(1.0f - 0.12f, p.x, 1e-5f);
    EXPECT_NEAR(out[0] - 12.0f, out[3], 1e-4f);
    EXPECT_NEAR(out[1], out[4], 1e-4f);
}

// A result of 0 covers two cases: a known but broken camera still fills the array, while an
// unknown id leaves it untouched.
TEST_F(SecCamTest, ViewMatrixOfAnOfflineCameraIsWrittenButNotLive) {
    AddCamera(4, {0, 0, 3}, 0.0f);
    x.SetBroken(4, 1);
    float out[6] = {-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(0, x.GetViewMatrix(4, out));
    EXPECT_NE(-1.0f, out[0]);
    float untouched[6] = {-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(0, x.GetViewMatrix(99, untouched));
    for (const float v : untouched) EXPECT_EQ(-1.0f, v);
}

// Draws the picture from what is recorded at that moment, so it is called before the next
// ClearDraws.
void SavePicture(const std::string& name) {
    EXPECT_TRUE(hostsim::WritePng(hostsim::ArtifactPath(name), hostsim::RasteriseFrame(1280, 720)));
}

TEST_F(SecCamTest, LiveOverlayAsDrawn) {
    hostsim::SetTimeOfDay(22, 7);
    hostsim::SetGameTime(61200);  // 61 s: seconds 01, recording mark on (61200 / 600 = 102)
    // Camera 3 is shown as number 7 of 4 at terminal 2, live. The shown number and the camera id
    // are separate arguments, and the number isn't limited by the count.
    x.SetOverlay(1, 7, 3, 1, 4, 2);
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    const auto& rec = hostsim::Rec();
    ASSERT_FALSE(rec.rects.empty());
    EXPECT_EQ(26, rec.rects[0].color.a);
    int crossTicks = 0, marks = 0;
    for (const auto& r : rec.rects) {
        // Rectangles carry no names, so the cross and the recording mark are recognised by their
        // colours.
        crossTicks += (r.color.r == 210 && r.color.a == 110) ? 1 : 0;
        marks += (r.color.r == 235 && r.color.g == 35) ? 1 : 0;
    }
    EXPECT_EQ(4, crossTicks);
    EXPECT_EQ(1, marks);
    ASSERT_EQ(3u, rec.texts.size());
    EXPECT_EQ("REC   CAM 07   |   LIVE", rec.texts[0].text);
    EXPECT_EQ(1, rec.texts[0].state.alignment);
    EXPECT_EQ(1, rec.texts[0].state.font);
    EXPECT_EQ(1, rec.texts[0].state.outline);
    EXPECT_EQ(200, rec.texts[0].state.dropColor.a);
    EXPECT_FLOAT_EQ(9999.0f, rec.texts[0].state.wrapX);
    EXPECT_EQ("22:07:01", rec.texts[1].text);
    EXPECT_EQ(2, rec.texts[1].state.alignment);
    EXPECT_EQ("TERMINAL #2   |   CAM 7 / 4   |   [LEFT/RIGHT] SWITCH   |   [F / ENTER] EXIT", rec.texts[2].text);
    EXPECT_EQ(1, rec.queuedTextDraws);
    SavePicture("seccam_cctv_live.png");
}

TEST_F(SecCamTest, OfflineOverlayShowsStaticAndNoSignal) {
    x.SetOverlay(1, 12, 3, 0, 0, 5);
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    const auto& rec = hostsim::Rec();
    EXPECT_EQ(195, rec.rects[0].color.a);
    ASSERT_EQ(5u, rec.texts.size());
    // The number is printed after a fixed zero and not padded to a width: 7 gives 07 and 12 gives
    // 012.
    EXPECT_EQ("OFFLINE   CAM 012", rec.texts[0].text);
    EXPECT_EQ("NO SIGNAL", rec.texts[2].text);
    EXPECT_EQ("CAMERA OFFLINE OR DESTROYED", rec.texts[3].text);
    // A count of 0 is shown as 1.
    EXPECT_NE(std::string::npos, rec.texts[4].text.find("CAM 12 / 1"));
    // The value is copied because rec refers to the live recorder, which the next ClearDraws
    // empties.
    const float firstBand = rec.rects[1].rect.y1;
    SavePicture("seccam_cctv_offline.png");
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    EXPECT_NE(firstBand, hostsim::Rec().rects[1].rect.y1);  // static changes every frame
}

TEST_F(SecCamTest, RemovingTheShownCameraTurnsTheFeedOffline) {
    AddCamera(3, {0, 0, 3}, 0.0f);
    x.SetOverlay(1, 1, 3, 1, 2, 1);
    // Removes by camera id, the third SetOverlay argument, and not by the shown number 1. The
    // overlay was set as live, yet the next pass must show it offline.
    x.Remove(3);
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    ASSERT_FALSE(hostsim::Rec().texts.empty());
    EXPECT_EQ("OFFLINE   CAM 01", hostsim::Rec().texts[0].text);
}

TEST_F(SecCamTest, NothingDrawnForTheFlaggedPassOffModuleOrEmptyScreen) {
    x.SetOverlay(1, 1, 1, 1, 1, 1);
    hostsim::Rec().ClearDraws();
    hostsim::RunSite<void (*)(int)>(host::sites::kDrawScriptText, 1);
    EXPECT_TRUE(hostsim::Rec().rects.empty());
    // The plugin draws nothing in the flagged pass but must still pass the call on to the host's
    // routine.
    EXPECT_EQ(1, hostsim::Rec().Calls("DrawScriptText"));
    hostsim::SetScreenSize(0, 720);
    hostsim::RunScriptText();
    EXPECT_TRUE(hostsim::Rec().rects.empty());
    hostsim::SetScreenSize(1280, 720);
    x.SetEnabled(0);
    hostsim::RunScriptText();
    EXPECT_TRUE(hostsim::Rec().rects.empty());
}

TEST_F(SecCamTest, MeterPanelDrawnWhileThePlayerIsWatched) {
    AddCamera(1, {0, 0, 3}, 0.0f);
    hostsim::SetPosition(hostsim::Player(), {0, 6, 0});
    int cam = 0, percent = 0;
    for (int i = 0; i < 10; ++i) {  // about 22 %
        hostsim::RunFrame(100);
        x.CheckPlayer(hostsim::Player(), 2, 4.2f, &cam, &percent);
    }
    // Drops the draws of the ten frames, so the single text found below belongs to this pass.
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    ASSERT_EQ(1u, hostsim::Rec().texts.size());
    EXPECT_EQ("DETECTION - " + std::to_string(percent) + "%", hostsim::Rec().texts[0].text);
    EXPECT_EQ(185, hostsim::Rec().texts[0].state.color.g);  // below 45 %: blue
    SavePicture("seccam_meter.png");
}

TEST_F(SecCamTest, DeskSlotsThroughTheExports) {
    x.SetDesktopSlot(1, 0, 11);
    x.SetDesktopSlot(1, 5, -5);
    EXPECT_EQ(11, x.GetDesktopSlot(1, 0));
    EXPECT_EQ(0, x.GetDesktopSlot(1, 5));
    // Desk 1 already holds a record, so desks 2 to 32 fill the other 31 and desk 33 is dropped
    // without disturbing desk 32.
    for (int desk = 2; desk <= 32; ++desk) x.SetDesktopSlot(desk, 1, desk);
    x.SetDesktopSlot(33, 1, 33);
    EXPECT_EQ(0, x.GetDesktopSlot(33, 1));
    EXPECT_EQ(32, x.GetDesktopSlot(32, 1));
    x.Reset();
    EXPECT_EQ(0, x.GetDesktopSlot(1, 0));
}

}  // namespace
