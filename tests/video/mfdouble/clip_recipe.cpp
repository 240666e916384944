/*
 * Turns the text of a clip file into a ClipRecipe. ParseClipRecipe splits it at white space, cuts
 * each word at its first "=" and lets Apply set the matching field. It works on a local recipe
 * that starts with the defaults, so the caller's object changes only if every word is accepted.
 */
#include "clip_recipe.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace mfdouble {

namespace {

// The whole text must be a decimal number: for "12x" the end pointer stops at "x" and the text is
// refused. out is written only on success.
bool ToInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}

bool ToFailure(const std::string& text, Failure& out) {
    static const struct {
        const char* name;
        Failure failure;
    } kNames[] = {{"open", Failure::kOpen},
                  {"videotype", Failure::kVideoType},
                  {"framesize", Failure::kFrameSize},
                  {"read", Failure::kRead},
                  {"shortbuffer", Failure::kShortBuffer}};
    for (const auto& n : kNames) {
        if (text == n.name) {
            out = n.failure;
            return true;
        }
    }
    return false;
}

bool Apply(const std::string& key, const std::string& value, ClipRecipe& recipe) {
    if (key == "video") {
        if (value != "rgb32" && value != "nv12") return false;
        recipe.rgb32 = value == "rgb32";
        return true;
    }
    if (key == "size") return std::sscanf(value.c_str(), "%dx%d", &recipe.width, &recipe.height) == 2;
    // The assignment is intended: a stride that parses sets hasStride and accepts the word, while
    // a bad one leaves it false and refuses the word.
    if (key == "stride") return recipe.hasStride = ToInt(value, recipe.stride);
    // Zero is refused because the reader divides by fps.
    if (key == "fps") return ToInt(value, recipe.fps) && recipe.fps > 0;
    if (key == "frames") return ToInt(value, recipe.frames);
    if (key == "start") return ToInt(value, recipe.startMs);
    if (key == "audio") return ToInt(value, recipe.audioRate);
    if (key == "channels") return ToInt(value, recipe.channels) && recipe.channels > 0;
    if (key == "fail") return ToFailure(value, recipe.fail);
    if (key == "failat") return ToInt(value, recipe.failAt);
    return false;
}

}  // namespace

bool ParseClipRecipe(const std::string& text, ClipRecipe& out) {
    ClipRecipe recipe;
    std::istringstream words(text);
    std::string word;
    int count = 0;
    while (words >> word) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos || !Apply(word.substr(0, eq), word.substr(eq + 1), recipe)) return false;
        ++count;
    }
    // An empty or blank file would otherwise pass as a clip made of defaults.
    if (count == 0) return false;
    out = recipe;
    return true;
}

}  // namespace mfdouble
