// What the host's fakes were asked to do, for assertions.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/host/types.h"

namespace hostsim {

struct TextState {
    float scaleX = 1, scaleY = 1;
    host::CRGBA color{255, 255, 255, 255};
    int font = 0;
    float wrapX = 640;
    float centreSize = 640;
    host::CRGBA dropColor{0, 0, 0, 255};
    int dropShadow = 0;
    int outline = 0;
    bool proportional = true;
    bool background = false;
    bool justify = false;
    int alignment = 1;
};

struct RectDraw {
    host::CRect rect;
    host::CRGBA color;
};

struct TextDraw {
    float x, y;
    std::string text;
    TextState state;
};

struct LineTest {
    host::RwV3d from, to;
    bool flags[8];
    bool hit;
};

// One call of the bone-position routine: its arguments, and the out point as it came in.
struct BoneQuery {
    void* ped;
    int boneId;
    bool updateSkin;
    host::RwV3d start;
};

struct Recorder {
    std::vector<RectDraw> rects;
    std::vector<TextDraw> texts;
    std::vector<LineTest> lineTests;
    std::vector<BoneQuery> boneQueries;
    std::vector<host::RwTexture*> destroyedTextures;
    std::map<std::string, int> calls;  // routine name -> times called
    TextState text;                    // current text state
    int queuedTextDraws = 0;

    int Calls(const std::string& routine) const {
        auto it = calls.find(routine);
        return it == calls.end() ? 0 : it->second;
    }
    // Clears what was drawn and called, keeps the text state.
    void ClearDraws();
};

Recorder& Rec();
void CountCall(const char* routine);

}  // namespace hostsim
