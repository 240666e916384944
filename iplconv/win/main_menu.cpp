/*
 * Builds the menu bar and switches its captions between the languages. Items carry a CommandId,
 * even those that open a submenu, so ApplyLanguage can reach them through the bar alone. Captions
 * start in English, but no language is checked until ApplyLanguage has run.
 */
#include "main_menu.h"

namespace iplconv::win {
namespace {

void AddItem(HMENU menu, CommandId id, HMENU submenu = nullptr, bool enabled = true) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | (submenu ? MIIM_SUBMENU : 0u);
    item.wID = id;
    item.hSubMenu = submenu;
    item.fState = enabled ? MFS_ENABLED : MFS_DISABLED;
    // The field is not const because the same structure also serves for reading; inserting only
    // reads the text.
    item.dwTypeData = const_cast<wchar_t*>(CaptionOf(id, Language::English));
    // TRUE means by position, and the position equal to the item count appends.
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &item);
}

}  // namespace

HMENU BuildMainMenu() {
    HMENU file = CreatePopupMenu();
    AddItem(file, kCmdOpen);
    AddItem(file, kCmdSave);
    AddItem(file, kCmdExit);

    HMENU language = CreatePopupMenu();
    AddItem(language, kCmdGerman);
    AddItem(language, kCmdEnglish);

    HMENU extra = CreatePopupMenu();
    AddItem(extra, kCmdShowConverting);
    AddItem(extra, kCmdCompile);
    AddItem(extra, kMenuLanguage, language);

    HMENU help = CreatePopupMenu();
    AddItem(help, kCmdAbout, nullptr, false);

    // The popups belong to the bar once added: destroying it destroys them too.
    HMENU bar = CreateMenu();
    AddItem(bar, kMenuFile, file);
    AddItem(bar, kMenuExtra, extra);
    AddItem(bar, kMenuHelp, help);
    return bar;
}

void ApplyLanguage(HMENU menu, Language language) {
    // Items are found by id, also inside submenus and for the submenu items themselves.
    for (const MenuCaption& caption : kMenuCaptions) {
        MENUITEMINFOW item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STRING;
        item.dwTypeData = const_cast<wchar_t*>(CaptionOf(caption.id, language));
        // FALSE means by id. With MIIM_STRING alone, the state and submenu of the item stay as
        // they are.
        SetMenuItemInfoW(menu, caption.id, FALSE, &item);
    }
    const bool german = language == Language::German;
    CheckMenuItem(menu, kCmdGerman, MF_BYCOMMAND | (german ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, kCmdEnglish, MF_BYCOMMAND | (german ? MF_UNCHECKED : MF_CHECKED));
}

}  // namespace iplconv::win
