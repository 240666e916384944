/*
 * Lets host tests operate the plug-in's editors through simulated mouse and keyboard memory.
 * LoadEditors comes first, since it fetches the exported functions that open the editors and
 * report whether they are open. Every cursor move, click and key tap then runs through
 * EditorFrame, which plays one frame and leaves only that frame's draws recorded. Screenshot
 * paints those draws to a PNG.
 */
#include "editors_fixture.h"

#include <algorithm>
#include <cmath>

#include "common/host/mouse.h"
#include "hostsim/image.h"
#include "hostsim/keys.h"
#include "hostsim/raster_png.h"

namespace zoneeditors_host {

namespace {

constexpr float kCursorScale = 1.05f;  // 1280 x 720: one unit of mouse movement in pixels

// Twice the signed area of the triangle (a, b, p): the sign tells on which side of the line a-b
// the point lies, and 0 means on it.
float Cross(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Source-over fill of the triangle (a, b, c).
void PaintTriangle(hostsim::Canvas& canvas, const float* a, const float* b, const float* c, host::CRGBA color) {
    // Only the triangle's bounding box is visited, clamped to the canvas so that corners off
    // screen cause no writes outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a[0], b[0], c[0]}))));
    const int x1 = std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max({a[0], b[0], c[0]}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a[1], b[1], c[1]}))));
    const int y1 = std::min(canvas.height - 1, static_cast<int>(std::ceil(std::max({a[1], b[1], c[1]}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d1 = Cross(a[0], a[1], b[0], b[1], px, py), d2 = Cross(b[0], b[1], c[0], c[1], px, py),
                        d3 = Cross(c[0], c[1], a[0], a[1], px, py);
            const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            // Mixed signs mean the pixel's centre is outside. Testing for a mix rather than one
            // fixed sign accepts both winding orders.
            if (neg && pos) continue;
            hostsim::PaintRect(canvas, {px - 0.5f, py - 0.5f, px + 0.5f, py + 0.5f}, color);
        }
}

}  // namespace

void EditorsHost::SetUp() {
    ZonesHost::SetUp();
    hostsim::ReleaseAllKeys();
}

void EditorsHost::TearDown() {
    hostsim::ReleaseAllKeys();
    ZonesHost::TearDown();
}

void EditorsHost::LoadEditors() {
    Load();
    // Without a loaded plug-in the function pointers are left untouched, so a test has to check
    // for the load before calling them.
    if (!plugin || !plugin->Loaded()) return;
    hostsim::ControlKeys(plugin->Module());
    openMap = plugin->Get<OpenFn>("Zones_OpenMapEditor");
    isMapOpen = plugin->Get<zones_host::IntFn>("Zones_IsMapEditorOpen");
    openHud = plugin->Get<OpenFn>("Zones_OpenHudEditor");
    isHudOpen = plugin->Get<zones_host::IntFn>("Zones_IsHudEditorOpen");
    ASSERT_TRUE(openMap && isMapOpen && openHud && isHudOpen);
}

void EditorsHost::EditorFrame(float dx, float dy) {
    hostsim::WriteHost(host::mouse::kMoveX, dx);
    hostsim::WriteHost(host::mouse::kMoveY, dy);
    hostsim::Rec().ClearDraws();
    hostsim::Radar().quads.clear();
    hostsim::Radar().tiles.clear();
    Frame(20, false);
    // The movement is cleared again so that it counts for one frame only and a later click does
    // not shift the cursor.
    hostsim::WriteHost(host::mouse::kMoveX, 0.0f);
    hostsim::WriteHost(host::mouse::kMoveY, 0.0f);
}

void EditorsHost::MoveCursorTo(float x, float y) {
    // A frame moves the cursor by at most 400 units, or 420 pixels, so crossing 1280 pixels takes
    // four frames. The limit of 8 ends the loop in any case.
    for (int i = 0; i < 8 && (std::fabs(x - curX) > 0.01f || std::fabs(y - curY) > 0.01f); ++i) {
        const float dx = std::clamp((x - curX) / kCursorScale, -400.0f, 400.0f);
        const float dy = std::clamp((y - curY) / kCursorScale, -400.0f, 400.0f);
        EditorFrame(dx, dy);
        // curX and curY are the fixture's own estimate, clamped to the screen; they are not read
        // back from the editor.
        curX = std::clamp(curX + dx * kCursorScale, 0.0f, 1280.0f);
        curY = std::clamp(curY + dy * kCursorScale, 0.0f, 720.0f);
    }
}

void EditorsHost::SetLeft(bool down) { hostsim::WriteHost<std::uint8_t>(host::mouse::kLeftButton, down ? 1 : 0); }

void EditorsHost::ClickAt(float x, float y) {
    MoveCursorTo(x, y);
    SetLeft(true);
    EditorFrame();
    SetLeft(false);
    EditorFrame();
}

void EditorsHost::TapKey(int vk) {
    hostsim::SetKeyDown(vk, true);
    EditorFrame();
    hostsim::SetKeyDown(vk, false);
    EditorFrame();
}

void EditorsHost::PassGrace() {
    for (int i = 0; i < 12; ++i) EditorFrame();
}

std::string EditorsHost::Screenshot(const std::string& name) const {
    hostsim::Canvas canvas = hostsim::RasteriseFrame(1280, 720);
    for (const hostsim::QuadDraw& q : hostsim::Radar().quads) {
        // q.v holds four x, y pairs in order around the quad, split along the diagonal from corner
        // 0 to corner 2.
        PaintTriangle(canvas, &q.v[0], &q.v[2], &q.v[4], q.color);
        PaintTriangle(canvas, &q.v[0], &q.v[4], &q.v[6], q.color);
    }
    const std::string path = hostsim::ArtifactPath(name);
    EXPECT_TRUE(hostsim::WritePng(path, canvas)) << path;
    return path;
}

}  // namespace zoneeditors_host
