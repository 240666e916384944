// Menu captions in the two languages.
#pragma once

#include "command_ids.h"

namespace iplconv::win {

enum class Language { English, German };

// One row of the table. The texts are string literals, which live as long as the program and are
// not freed.
struct MenuCaption {
    CommandId id;
    const wchar_t* english;
    const wchar_t* german;
};

// CaptionOf returns the first row whose id matches, so each id needs one row only and the order of
// rows does not affect it.
inline constexpr MenuCaption kMenuCaptions[] = {
    {kMenuFile, L"File", L"Datei"},
    {kCmdOpen, L"Open", L"\u00D6ffnen"},
    {kCmdSave, L"Save", L"Speichern"},
    {kCmdExit, L"Exit", L"Beenden"},
    {kMenuExtra, L"Extra", L"Extra"},
    {kCmdShowConverting, L"Show Converting ...", L"Zeige Converting ..."},
    {kCmdCompile, L"Converter: IPL to Binary-IPL", L"Konverter: IPL to Binary-IPL"},
    {kMenuLanguage, L"Language", L"Sprache"},
    {kCmdGerman, L"German", L"Deutsch"},
    {kCmdEnglish, L"English", L"Englisch"},
    {kMenuHelp, L"Help", L"Hilfe"},
    {kCmdAbout, L"About", L"About"},
};

const wchar_t* CaptionOf(CommandId id, Language language);

}  // namespace iplconv::win
