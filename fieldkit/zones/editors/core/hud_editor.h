// The HUD editor's state, element geometry and one frame of input and panel drawing, without the
// host. The frame runs in two halves around the live preview the plug-in draws with the HUD's
// own layer routines.
#pragma once

#include "draw_list.h"
#include "editor_input.h"
#include "fill_area_edit.h"
#include "zones/hud/core/hud_config_model.h"

namespace mod_zones {

enum HudElement { kElemTitle = 0, kElemBar = 1, kElemImage1 = 2, kElemImage2 = 3, kElemAmmoBar = 4 };
constexpr int kHudElementCount = 5;
extern const int kOrder[kHudElementCount];
extern const int kHitOrder[kHudElementCount];

enum HudDragMode {
    kDragNone = 0, kDragMove = 1, kDragCornerTL = 2, kDragCornerBL = 3, kDragCornerTR = 4, kDragCornerBR = 5,
    kDragRotate = 6, kDragEdgeL = 7, kDragEdgeR = 8, kDragEdgeT = 9, kDragEdgeB = 10, kDragSlider = 11,
};

enum HudTypingTarget { kTypingNone = 0, kTypingTitle = 1, kTypingFailText = 2 };  // "ETXT", "DTXT"

struct HudEditorState {
    bool open = false;
    int zone = 0;
    int selElem = 0;
    int dragMode = 0;
    int inspTab = 0;
    int textEditField = 0;  // HudTypingTarget
    bool typedThisFrame = false;  // typing ran this frame: its Enter ends typing, never the editor
    float previewFill = 0.65f;
    bool previewAnim = false;
    bool editFillArea = false;  // the fill area of the selected custom-picture bar is edited
    bool showLeft = true, showRight = true;
    bool gridOn = false;  // kept across openings
    bool snapOn = true;   // kept across openings
    float origX = 0, origY = 0, origW = 0, origH = 0;
    float origBX1 = 0, origBY1 = 0, origBX2 = 0, origBY2 = 0;  // fill area when a fill-area drag began
    float dragStartMX = 0, dragStartMY = 0;
    unsigned char prevTypeKeys[256] = {};
    bool prevKeyG = false, prevKeyH = false, prevTab = false, prevKey1 = false, prevKey2 = false,
         prevKey3 = false, prevDel = false;
    bool snappedX = false, snappedY = false;  // guide lines of this frame
};

// Opening values, still closed; grid and snapping keep their values.
void ResetHudEditorState(HudEditorState& state);

// What the editor asks of the plug-in: picture catalogs, defaults and picture sizes.
class HudEditorServices {
public:
    virtual void CyclePicture(char (&name)[kHudNameSize], int step, bool bars) = 0;
    virtual void Rescan() = 0;
    virtual void ResetZoneType(int zoneType) = 0;
    virtual int PictureCount() = 0;
    virtual int BarPictureCount() = 0;
    // Loads the bar picture "BBG" of `bar` again for the fill of bar slot `barSlot` and fits the
    // fill area to it (AutoSnapBarFillArea).
    virtual void RefitFillArea(int barSlot, ZoneHudCfg& bar) = 0;
    // File size of the bar picture `name` of a bar slot, or of the picture of a zone type's
    // picture layer; false while it is not loaded.
    virtual bool BarPictureFileSize(int barSlot, const char* name, int& width, int& height) = 0;
    virtual bool PictureFileSize(int zoneType, int slot, const char* name, int& width, int& height) = 0;

protected:
    ~HudEditorServices() = default;
};

struct HudEditorModel {
    ZoneHudCfg* cfg;   // three zone types
    ZoneHudCfg* ammo;  // three zone types, bar fields only
    bool* mouseInvY;
    ZoneHudCfg& Cfg(int zone) { return cfg[zone]; }
};

bool ElementExists(int zoneType, int elem);
bool ElementOn(const ZoneHudCfg& cfg, const ZoneHudCfg& ammo, int elem);
void SetElementOn(ZoneHudCfg& cfg, ZoneHudCfg& ammo, int elem, bool on);
// The element's box in screen pixels (centred on its anchor).
Box ElementBox(const ZoneHudCfg& cfg, const ZoneHudCfg& ammo, int elem, float W, float H);
// Layer names: the short ones of the help line, the full ones of the left panel's rows.
const char* ElementHelpName(int zoneType, int elem);
const char* ElementLayerName(int zoneType, int elem);

enum class HudClose { kNone, kSave, kCancel };

struct HudFrameInput {
    const EditorInput* in;
    float W, H;
};

// First half of an editor frame: cursor, grace, keys or typing, preview value, backdrop and grid
// into `pre`.
void HudEditorBegin(HudEditorState& state, EditorShared& shared, HudEditorModel model, HudFrameInput f,
                    DrawList& pre);
// Second half, after the caller has drawn the live preview: selection marks, bars and panels,
// canvas input, cursor; returns how the editor closes.
HudClose HudEditorEnd(HudEditorState& state, EditorShared& shared, HudEditorModel model, HudFrameInput f,
                      HudEditorServices& services, DrawList& post);

// The canvas area between the bars and the shown panels.
Box HudCanvasArea(const HudEditorState& state, float W, float H);

// Bar slot of a bar element: the zone type's main bar, or its ammunition bar (type + 3).
int BarSlotOf(int zoneType, int elem);

// The bar whose fill area is being edited: editing is on, the selected element is a switched-on
// bar of style 9 with a bar picture. Null otherwise.
ZoneHudCfg* EditedFillBar(const HudEditorState& state, HudEditorModel model);

}  // namespace mod_zones
