// Immediate-mode widgets of the HUD editor: each draws itself into the list and reports a click.
#pragma once
#include <cstdio>

#include "draw_list.h"
#include "editor_input.h"

namespace mod_zones {

struct HudUi {
    DrawList& out;
    float s;
    float cx, cy;
    bool click;

    bool Hover(const Box& b) const { return b.Contains(cx, cy); }
    bool Button(const Box& b, ZoneColor normal, ZoneColor hover, const char* label, float k, bool marked = false);
};

// The right panel's column of controls.
struct HudStack {
    HudUi& ui;
    float x, y, w;

    bool Stepper(const char* name, int& value, int step, int lo, int hi);
    bool Cycler(const char* name, const char* const* names, int& value, int count);
    bool ColorRow(const char* label, int& color);
    void Tabs(const char* left, const char* right, int& tab);
    // Returns -1, +1 or 0 for the picker's arrows.
    int Picker(const char* field, float arrowWidth);
    bool Single(const char* label, ZoneColor normal, ZoneColor hover, bool marked = false);
    // Two half-width buttons on one row; returns 1 or 2 for the one clicked.
    int Pair(const char* left, const char* right, ZoneColor normal, ZoneColor hover, bool markLeft = false,
             bool markRight = false);
    void Header(const char* text);
};

}  // namespace mod_zones
