// Composition of a zone panel onto a canvas: layer order, the custom-picture bar's layering and
// fallbacks, bar slots, and pictures of each zone type's default panel (software raster, written
// into the test's build folder as zonehud_<type>_<w>x<h>.png).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/raster_png.h"
#include "zones/hud/core/bar_layout.h"
#include "zones/hud/core/cavity_bar_painter.h"
#include "zones/hud/core/geo_bar_painter.h"
#include "zones/hud/core/panel_compose.h"

namespace {

using namespace mod_zones;

// Runs the panel composer against two canvases that take the place of the real drawing.
// RecordingCanvas stores each call as an Op, and most tests compare the order of kinds, the slot
// or the colour; its settings decide which pictures load, which forces the composer into its
// fallbacks. PaintingCanvas rasterises the same calls in software and the result is written as
// PNG. Both return a fixed time and image step, so animated bars come out the same on each run.
struct Op {
    std::string kind;  // fill, print, picture, masked, geo, cavity
    HudRect rect{};
    ZoneColor color{};
    // Bar slot for masked, geo and cavity calls, layer * 100 + index for pictures, and -1 for
    // fills and prints.
    int index = -1;
    std::string text;
};

// Records every call; pictures named in `present` have textures.
class RecordingCanvas : public HudCanvas {
public:
    std::vector<Op> ops;
    std::vector<std::string> present;
    // Set to false to make the fill picture fail, which sends the composer to its pattern fill.
    bool maskedFillLoads = true;

    bool Has(const char* name) const {
        for (const std::string& p : present)
            if (p == name) return true;
        return false;
    }
    void Fill(const HudRect& r, ZoneColor c) override { ops.push_back({"fill", r, c, -1, ""}); }
    void Print(const HudTextStyle& s, float x, float y, const char* t) override {
        // A print has only an anchor point, so it is stored as a rectangle of zero size.
        ops.push_back({"print", {x, y, x, y}, s.color, -1, t});
    }
    bool HasPicture(PictureLayer, int, const char* name) override { return Has(name); }
    bool DrawPicture(PictureLayer layer, int index, const char* name, float, const HudRect& r, ZoneColor c) override {
        // A refused picture leaves no trace in ops, so the recorded order shows only what would
        // reach the screen.
        if (!Has(name)) return false;
        ops.push_back({"picture", r, c, int(layer) * 100 + index, name});
        return true;
    }
    bool DrawMaskedFill(int slot, const char* name, float, int, const HudRect& r, ZoneColor c) override {
        // Depends on the flag alone; the name is not looked up in present.
        if (!maskedFillLoads) return false;
        ops.push_back({"masked", r, c, slot, name});
        return true;
    }
    void DrawGeoBar(int slot, const GeoBarKey&, const HudRect& r) override { ops.push_back({"geo", r, {}, slot, ""}); }
    void DrawCavityBar(int slot, const ZoneHudCfg&, float, std::uint32_t, const HudRect& r, ZoneColor c) override {
        ops.push_back({"cavity", r, c, slot, ""});
    }
    double BarSeconds() override { return 0.5; }
    std::uint32_t BarImageStep() override { return 12; }

    std::string Kinds() const {
        std::string out;
        // Kinds are joined with single spaces, so a test can state the whole draw order as one
        // string.
        for (const Op& op : ops) out += (out.empty() ? "" : " ") + op.kind;
        return out;
    }
    // Gives the first match only, or -1 when nothing of that kind was drawn.
    int IndexOf(const std::string& kind) const {
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (ops[i].kind == kind) return int(i);
        return -1;
    }
};

ZonePanelFrame Frame(int type, int w = 1280, int h = 720) {
    ZonePanelFrame f{};
    f.zoneType = type;
    f.secondsShown = 2;
    f.screenWidth = w;
    f.screenHeight = h;
    // Layout is relative to a height of 720: the scale is 1 there and 1.5 at 1080.
    f.scale = h / 720.0f;
    f.mainBar = {true, 0.62f};
    // The danger zone's frame has no ammunition bar, whatever its configuration says.
    f.ammoBar = {type != 0, 0.4f};
    return f;
}

TEST(PanelCompose, DefaultDangerPanelDrawsBarThenBoxThenTitle) {
    RecordingCanvas c;
    const ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    ComposeZonePanel(c, Frame(0), cfg, MakeDefaultAmmoHudCfg(cfg, 0));
    // Classic bar (frame, track, fill), box, four borders, title.
    EXPECT_EQ("fill fill fill fill fill fill fill fill print", c.Kinds());
    EXPECT_EQ("DANGER ZONE - TAKING DAMAGE!", c.ops.back().text);
    // Index 2 is the bar's fill, after frame and track; 230 is the red part of its colour.
    EXPECT_EQ(230, c.ops[2].color.r);
}

TEST(PanelCompose, SafePanelAddsTheAmmunitionBarOnItsOwnSlotWithLabels) {
    RecordingCanvas c;
    ZoneHudCfg cfg = MakeDefaultHudCfg(1);
    ZoneHudCfg ammo = MakeDefaultAmmoHudCfg(cfg, 1);
    // Giving the two bars different styles makes them tell apart by kind: ring records geo, and
    // the custom picture style records cavity.
    cfg.barStyle = kStyleRing;
    ammo.barStyle = kStyleCustomPng;
    ComposeZonePanel(c, Frame(1), cfg, ammo);
    const int geo = c.IndexOf("geo"), cavity = c.IndexOf("cavity");
    // These are asserted because the lines below use the results as indices, where -1 would read
    // outside ops.
    ASSERT_GE(geo, 0);
    ASSERT_GT(cavity, geo);
    EXPECT_EQ(1, c.ops[geo].index);
    // The main bar uses the zone type as its slot, here 1, and the ammunition bar sits three
    // higher at 4, so the two never share one.
    EXPECT_EQ(4, c.ops[cavity].index);
    // The label is printed directly after its bar: 0.62 becomes 62%.
    EXPECT_EQ("62%", c.ops[geo + 1].text);
    bool ammoLabel = false;
    for (const Op& op : c.ops) ammoLabel |= op.text == "40%";
    EXPECT_TRUE(ammoLabel);
    // The frame still reports an ammunition value, so the configuration switch alone must be able
    // to hide the bar.
    ammo.barOn = 0;
    RecordingCanvas off;
    ComposeZonePanel(off, Frame(1), cfg, ammo);
    EXPECT_EQ(-1, off.IndexOf("cavity"));
}

TEST(PanelCompose, PicturesOnlyWhenSwitchedOnAndNamed) {
    RecordingCanvas c;
    c.present = {"a.png", "b.png"};
    ZoneHudCfg cfg = MakeDefaultHudCfg(2);
    std::strcpy(cfg.img[0].name, "a.png");
    std::strcpy(cfg.img[1].name, "b.png");
    cfg.img[0].on = 1;
    cfg.img[1].on = 0;
    ComposeZonePanel(c, Frame(2), cfg, MakeDefaultAmmoHudCfg(cfg, 2));
    ASSERT_EQ(0, c.IndexOf("picture"));  // pictures come first
    // Each zone type has two picture indices, so the first picture of type 2 is 2 * 2 + 0 = 4.
    EXPECT_EQ(int(PictureLayer::kPicture) * 100 + 2 * 2 + 0, c.ops[0].index);
    // The second picture is named and would load, so only its switch keeps it out.
    EXPECT_EQ(1, [&] { int n = 0; for (const Op& op : c.ops) n += op.kind == "picture"; return n; }());
}

TEST(PanelCompose, TitleBoxPictureReplacesTheFlatBox) {
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.barOn = 0;
    std::strcpy(cfg.boxImage, "box.png");
    RecordingCanvas with;
    with.present = {"box.png"};
    ComposeTextLayer(with, 0, cfg, false, 1280, 720, 1, 0, 0);
    // The picture takes the place of the first fill, while the four border fills and the title
    // stay.
    EXPECT_EQ("picture fill fill fill fill print", with.Kinds());
    // The box's default alpha of 175 is passed on as the picture's alpha.
    EXPECT_EQ(175, with.ops[0].color.a);
    RecordingCanvas without;  // the picture does not load: the flat box
    ComposeTextLayer(without, 0, cfg, false, 1280, 720, 1, 0, 0);
    EXPECT_EQ("fill fill fill fill fill print", without.Kinds());
}

TEST(PanelCompose, SelectedPictureGetsTheEditorFrame) {
    RecordingCanvas c;
    HudImgSlot img = MakeDefaultHudCfg(0).img[0];
    // The default slot is switched off and unnamed, yet the frame is drawn, so an empty slot can
    // still be seen while selected.
    ComposeImageLayer(c, 0, 0, img, 1280, 720, true);  // no name: frame only
    EXPECT_EQ("fill fill fill fill fill", c.Kinds());
    EXPECT_EQ(150, c.ops[0].color.a);
    EXPECT_EQ(210, c.ops[1].color.a);
}

// One row of the layering table: which pictures load and how the fill is set up, then the draw
// order expected from that.
struct CustomCase {
    const char* name;
    bool picture;
    int mode;
    const char* fillName;
    int pattern;
    bool maskedLoads;
    const char* kinds;
};

// In the expected strings, a leading fill is the track drawn when there is no bar picture, cavity
// is the patterned fill, and the four closing fills are the borders. Mode 2 puts the fill over the
// picture; modes 0 and 1 put it under.
TEST(PanelCompose, CustomPictureBarLayering) {
    const CustomCase cases[] = {
        {"no picture", false, 0, "", kPatternSolid, true, "fill cavity fill fill fill fill"},
        {"picture, fill behind", true, 0, "", kPatternSolid, true, "cavity picture fill fill fill fill"},
        {"picture, box behind", true, 1, "", kPatternSolid, true, "cavity picture fill fill fill fill"},
        {"picture, fill in front", true, 2, "", kPatternSolid, true, "picture cavity fill fill fill fill"},
        {"masked fill picture, no borders", true, 0, "f.png", kPatternSolid, true, "masked picture"},
        {"fill picture fails: pattern", true, 0, "f.png", kPatternSolid, false, "cavity picture fill fill fill fill"},
        {"pattern 5 samples the picture", false, 0, "f.png", kPatternCustomFill, true, "fill cavity fill fill fill fill"},
    };
    for (const CustomCase& k : cases) {
        RecordingCanvas c;
        if (k.picture) c.present = {"frame.png"};
        c.maskedFillLoads = k.maskedLoads;
        ZoneHudCfg cfg = MakeDefaultHudCfg(0);
        cfg.barStyle = kStyleCustomPng;
        // The name is set in every case, so in the rows without a picture it is the failed load
        // that is tested, not an empty name.
        std::strcpy(cfg.barImage, "frame.png");
        std::strcpy(cfg.barFillImage, k.fillName);
        cfg.fillMode = k.mode;
        // With the custom fill pattern the fill picture goes through the cavity bar, so no masked
        // call appears even though it would load.
        cfg.fillPattern = k.pattern;
        ComposeBarLayer(c, 0, cfg, 0.5f, 1280, 720);
        EXPECT_EQ(k.kinds, c.Kinds()) << k.name;
    }
    // Borders only above 10 %.
    RecordingCanvas low;
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.barStyle = kStyleCustomPng;
    // Exactly 0.1 does not count as above 10 %, so the four borders are absent.
    ComposeBarLayer(low, 0, cfg, 0.1f, 1280, 720);
    EXPECT_EQ("fill cavity", low.Kinds());
}

TEST(PanelCompose, BarSwitchSlotRangeAndDegenerateSizes) {
    ZoneHudCfg cfg = MakeDefaultHudCfg(0);
    cfg.barStyle = kStylePie;
    RecordingCanvas c;
    // Slots run from 0 to 5, three zone types with two bars each; 6 and -1 are just outside and
    // must draw nothing.
    ComposeBarLayer(c, 6, cfg, 0.5f, 1280, 720);
    ComposeBarLayer(c, -1, cfg, 0.5f, 1280, 720);
    cfg.barOn = 0;
    ComposeBarLayer(c, 0, cfg, 0.5f, 1280, 720);
    EXPECT_TRUE(c.ops.empty());
    cfg.barOn = 1;
    ComposeBarLayer(c, 0, cfg, 0.5f, 1280, 0.0f);  // zero-height screen: nothing to draw
    // Only the bar image is ruled out here; flat fills are not checked.
    EXPECT_EQ(-1, c.IndexOf("geo"));
}

// Paints onto a software canvas, building the procedural images as the plug-in does.
class PaintingCanvas : public HudCanvas {
public:
    hostsim::Canvas canvas;
    PaintingCanvas(int w, int h) : canvas(hostsim::MakeCanvas(w, h)) {}

    // The host rectangle takes bottom before top, so the two change places here.
    static host::CRect Host(const HudRect& r) { return {r.left, r.bottom, r.right, r.top}; }
    static host::CRGBA Host(ZoneColor c) { return {c.r, c.g, c.b, c.a}; }

    void Fill(const HudRect& r, ZoneColor c) override { hostsim::PaintRect(canvas, Host(r), Host(c)); }
    void Print(const HudTextStyle& s, float x, float y, const char* t) override {
        hostsim::TextState state;
        state.scaleX = s.scaleX;
        state.scaleY = s.scaleY;
        state.color = Host(s.color);
        state.dropColor = Host(s.edgeColor);
        state.outline = s.outline;
        state.dropShadow = s.dropShadow;
        state.alignment = s.alignment;
        state.font = s.font;
        hostsim::PaintText(canvas, {x, y, t, state});
    }
    // No picture ever loads on this canvas, so the default panels are painted from flat boxes and
    // procedural bars alone.
    bool HasPicture(PictureLayer, int, const char*) override { return false; }
    bool DrawPicture(PictureLayer, int, const char*, float, const HudRect&, ZoneColor) override { return false; }
    bool DrawMaskedFill(int, const char*, float, int, const HudRect&, ZoneColor) override { return false; }
    void DrawGeoBar(int, const GeoBarKey& key, const HudRect& r) override {
        geo->Paint(key);
        // White leaves the pixels unchanged, because the geometric image already has its colours
        // from the key. The cavity bar below is tinted instead.
        hostsim::PaintSprite(canvas, Host(r), {255, 255, 255, 255},
                             {kGeoImageSide, kGeoImageSide, kGeoImageSide * 4, geo->Pixels()});
    }
    void DrawCavityBar(int, const ZoneHudCfg& cfg, float value, std::uint32_t step, const HudRect& r,
                       ZoneColor tint) override {
        cavity->Paint(MakeCavityBarKey(cfg, value, step, {}), {});
        hostsim::PaintSprite(canvas, Host(r), Host(tint),
                             {kCavityImageWidth, kCavityImageHeight, kCavityImageWidth * 4, cavity->Pixels()});
    }
    double BarSeconds() override { return 0.5; }
    std::uint32_t BarImageStep() override { return 12; }

private:
    // One painter serves every slot. That works because the sprite is painted onto the canvas
    // straight after Paint, before another bar can overwrite the pixels.
    std::unique_ptr<GeoBarPainter> geo = std::make_unique<GeoBarPainter>();
    std::unique_ptr<CavityBarPainter> cavity = std::make_unique<CavityBarPainter>();
};

TEST(PanelCompose, DefaultPanelsAsPictures) {
    const char* names[] = {"danger", "safe", "healer"};
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        for (int type = 0; type < 3; ++type) {
            PaintingCanvas painter(w, h);
            const ZoneHudCfg cfg = MakeDefaultHudCfg(type);
            ComposeZonePanel(painter, Frame(type, w, h), cfg, MakeDefaultAmmoHudCfg(cfg, type));
            // The bar's fill colour lands at the left of the bar (palette colour 1 of the type).
            const BarGeometry g = ComputeBarGeometry(cfg, 0.62f, float(w), float(h));
            // Four pixels in from the left edge at mid height lies well inside a fill of 0.62.
            const std::uint8_t* px = painter.canvas.At(int(g.rect.left + 4), int((g.rect.top + g.rect.bottom) / 2));
            const ZoneColor bar = PaletteColor(cfg.barColor);
            // The wide margin leaves room for the bar's alpha and pattern to shift the palette
            // colour.
            EXPECT_NEAR(bar.r, px[0], 40) << names[type];
            EXPECT_NEAR(bar.g, px[1], 40) << names[type];
            const std::string file = std::string("zonehud_") + names[type] + "_" + std::to_string(w) + "x" +
                                     std::to_string(h) + ".png";
            EXPECT_TRUE(hostsim::WritePng(file, painter.canvas)) << file;
            struct stat info {};
            EXPECT_EQ(0, stat(file.c_str(), &info));
            // The file must be larger than the raw pixels, 3,686,400 bytes at 1280x720, which
            // holds only while the writer stores them uncompressed.
            EXPECT_GT(info.st_size, w * h * 4);
        }
    }
}

TEST(PngWriter, ChecksumsOfKnownData) {
    // Spelled out as characters so that sizeof gives nine bytes; a string literal would add its
    // terminator and change both sums.
    const std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(0xCBF43926u, hostsim::Crc32(text, sizeof text));
    // The low half can be checked by hand: 1 plus the nine character codes, 477, is 478, or
    // 0x01DE.
    EXPECT_EQ(0x091E01DEu, hostsim::Adler32(text, sizeof text));
}

}  // namespace
