/*
 * Finds a menu caption by linear search; an id without a row gives empty text.
 */
#include "captions.h"

namespace iplconv::win {

const wchar_t* CaptionOf(CommandId id, Language language) {
    for (const MenuCaption& caption : kMenuCaptions) {
        if (caption.id == id) return language == Language::German ? caption.german : caption.english;
    }
    return L"";
}

}  // namespace iplconv::win
