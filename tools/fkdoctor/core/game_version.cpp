/*
 * Classifies a game executable from its bytes alone, without running it. ClassifyExecutable parses
 * the headers first, then looks up three fixed addresses in the image and compares what is stored
 * there with kVersionWord. A stage that fails leaves the verdict at its unsupported default and
 * puts the cause in reason, ready to be shown.
 */
#include "game_version.h"

#include <cstdio>

#include "pe_image.h"

namespace fkdoctor {

namespace {

struct Word {
    WordAt where;
    std::uint32_t value = 0;
};

// The address is that of the loaded image, not a file offset, so ReadImageWord needs the parsed
// headers to find it. The value counts only when where is kRead.
Word WordOf(std::string_view file, const PeImage& image, std::uint32_t address) {
    Word w;
    w.where = ReadImageWord(file, image, address, w.value);
    return w;
}

bool Holds(const Word& w) { return w.where == WordAt::kRead && w.value == kVersionWord; }

}  // namespace

VersionVerdict ClassifyExecutable(std::string_view file) {
    VersionVerdict v;
    PeImage image;
    std::string why;
    if (!ParsePe(file, image, why)) {
        v.reason = "not a Windows program (" + why + ")";
        return v;
    }
    if (image.machine != kMachineI386 || !image.imageBase) {
        char text[96];
        std::snprintf(text, sizeof text, "not a 32-bit x86 program (machine 0x%04X)", static_cast<unsigned>(image.machine));
        v.reason = text;
        return v;
    }
    const Word us = WordOf(file, image, kUsWordAddress);
    const Word usSecond = WordOf(file, image, kUsSecondWordAddress);
    const Word european = WordOf(file, image, kEuropeanWordAddress);
    if (Holds(us) || Holds(usSecond)) {
        v.version = GameVersion::kUs;
        // pointerinput depends on the first US word alone: with 38079 only at 0x824588 the version
        // is still US, but this stays false and reason says why.
        v.pointerInputStarts = Holds(us);
        if (!Holds(us)) v.reason = "only the word at 0x824588 is 38079; pointerinput.asi tests 0x82457C and does not start";
        return v;
    }
    if (Holds(european)) {
        v.version = GameVersion::kEuropean;
        v.pointerInputStarts = true;
        return v;
    }
    // Reached only when no word matched. A word that cannot be read is reported apart from words
    // that hold other values, and the US address is named first when both are unreadable.
    if (us.where != WordAt::kRead || european.where != WordAt::kRead) {
        const Word& missing = us.where != WordAt::kRead ? us : european;
        const std::uint32_t address = us.where != WordAt::kRead ? kUsWordAddress : kEuropeanWordAddress;
        char text[200];
        std::snprintf(text, sizeof text,
                      "the file's sections do not hold 0x%X (%s): a packed or another build of the game",
                      static_cast<unsigned>(address),
                      missing.where == WordAt::kOutsideSections ? "no section covers it" : "filled only at run time");
        v.reason = text;
        return v;
    }
    char text[200];
    std::snprintf(text, sizeof text, "the words at 0x82457C, 0x824588 and 0x8245BC are %u, %u and %u, not 38079",
                  static_cast<unsigned>(us.value), static_cast<unsigned>(usSecond.value),
                  static_cast<unsigned>(european.value));
    v.reason = text;
    return v;
}

const char* VersionName(GameVersion version) {
    switch (version) {
        case GameVersion::kUs: return "1.0 US";
        case GameVersion::kEuropean: return "1.0 European (only pointerinput.asi works)";
        case GameVersion::kUnsupported: return "not supported";
    }
    return "not supported";
}

}  // namespace fkdoctor
