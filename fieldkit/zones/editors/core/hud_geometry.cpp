// HUD editor elements: existence, on switches, boxes and names.
#include <algorithm>

#include "hud_editor.h"
#include "zones/hud/core/panel_layout.h"

namespace mod_zones {

// Both arrays are permutations of the HudElement values and differ only in the last two places,
// where the picture layers swap. If kHudElementCount grows without a new entry here, the missing
// place is filled with 0, which is the title again.
const int kOrder[kHudElementCount] = {0, 1, 4, 2, 3};
const int kHitOrder[kHudElementCount] = {0, 1, 4, 3, 2};

// Zone type 0 has no ammunition bar, so element 4 exists only for the other types; a negative
// element never exists.
bool ElementExists(int zoneType, int elem) { return elem >= 0 && elem <= (zoneType == 0 ? 3 : 4); }

// The ammunition bar's switch lives in the separate `ammo` config, in the same barOn field the
// main bar uses in `cfg`. Existence is not tested here, so a caller that needs it asks
// ElementExists as well.
bool ElementOn(const ZoneHudCfg& cfg, const ZoneHudCfg& ammo, int elem) {
    switch (elem) {
        case kElemTitle: return cfg.textOn != 0;
        case kElemBar: return cfg.barOn != 0;
        case kElemImage1: return cfg.img[0].on != 0;
        case kElemImage2: return cfg.img[1].on != 0;
        case kElemAmmoBar: return ammo.barOn != 0;
        default: return false;
    }
}

void SetElementOn(ZoneHudCfg& cfg, ZoneHudCfg& ammo, int elem, bool on) {
    const int v = on ? 1 : 0;
    switch (elem) {
        case kElemTitle: cfg.textOn = v; break;
        case kElemBar: cfg.barOn = v; break;
        case kElemImage1: cfg.img[0].on = v; break;
        case kElemImage2: cfg.img[1].on = v; break;
        case kElemAmmoBar: ammo.barOn = v; break;
        default: break;
    }
}

// Stored positions and sizes are fractions of the screen, with the position at the centre: barX
// 0.5 and barW 0.25 on a 1280 wide screen give 640 and 320, so the box runs from 480 to 800. An
// unknown element gives an empty box at the origin.
Box ElementBox(const ZoneHudCfg& cfg, const ZoneHudCfg& ammo, int elem, float W, float H) {
    float cx = 0, cy = 0, bw = 0, bh = 0;
    if (elem == kElemTitle) {
        ComputeTextBounds(cfg, W, H, cx, cy, bw, bh);
    } else if (elem == kElemBar || elem == kElemAmmoBar) {
        const ZoneHudCfg& c = elem == kElemBar ? cfg : ammo;
        cx = c.barX * W;
        cy = c.barY * H;
        bw = c.barW * W;
        bh = c.barH * H;
    } else if (elem == kElemImage1 || elem == kElemImage2) {
        const HudImgSlot& img = cfg.img[elem - kElemImage1];
        cx = img.x * W;
        cy = img.y * H;
        bw = img.w * W;
        bh = img.h * H;
    }
    return {cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2};
}

const char* ElementHelpName(int zoneType, int elem) {
    static const char* const kDanger[kHudElementCount] = {"TEXT", "BAR", "IMAGE 1", "IMAGE 2", "AMMO BAR"};
    static const char* const kOther[kHudElementCount] = {"TITLE", "HEALTH BAR", "IMAGE 1", "IMAGE 2", "AMMO BAR"};
    // Clamping gives an out-of-range element the nearest name instead of reading past the table.
    const int e = std::clamp(elem, 0, kHudElementCount - 1);
    return zoneType == 0 ? kDanger[e] : kOther[e];
}

const char* ElementLayerName(int zoneType, int elem) {
    static const char* const kDanger[kHudElementCount] = {"TEXT", "PROGRESS BAR", "IMAGE 1 (PNG)", "IMAGE 2 (PNG)",
                                                          "AMMO BAR"};
    const int e = std::clamp(elem, 0, kHudElementCount - 1);
    return zoneType == 0 ? kDanger[e] : ElementHelpName(zoneType, e);
}

Box HudCanvasArea(const HudEditorState& state, float W, float H) {
    // The panel and bar sizes are written for a 720 pixel high screen; at 1080 the scale is 1.5
    // and the left panel takes 297 pixels.
    const float s = H / 720.0f;
    return {state.showLeft ? 198 * s : 0, 48 * s, state.showRight ? W - 248 * s : W, H - 34 * s};
}

int BarSlotOf(int zoneType, int elem) { return elem == kElemAmmoBar ? zoneType + 3 : zoneType; }

// The conditions are tested again on each call, so editFillArea may stay set while another element
// is selected. The pointer leads into the model's own arrays: writing through it changes the
// configuration directly.
ZoneHudCfg* EditedFillBar(const HudEditorState& state, HudEditorModel model) {
    const int e = state.selElem;
    if (!state.editFillArea || (e != kElemBar && e != kElemAmmoBar) || !ElementExists(state.zone, e)) return nullptr;
    ZoneHudCfg& cfg = model.cfg[state.zone];
    ZoneHudCfg& ammo = model.ammo[state.zone];
    ZoneHudCfg& bar = e == kElemBar ? cfg : ammo;
    if (!ElementOn(cfg, ammo, e) || bar.barStyle != kStyleCustomPng || !bar.barImage[0]) return nullptr;
    return &bar;
}

}  // namespace mod_zones
