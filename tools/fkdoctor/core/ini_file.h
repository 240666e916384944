// A mission INI read as the Win32 private-profile functions read it: sections and keys in any
// letter case, the first section and the first key of a name win, values trimmed and one pair of
// enclosing quotes removed, integers as leading decimal digits with a sign.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "zones/core/ini_section.h"

namespace fkdoctor {

struct IniKey {
    std::string name;
    std::string value;
    int line = 0;
};

struct IniSectionText {
    std::string name;
    std::vector<IniKey> keys;
    int line = 0;
};

class IniFile {
public:
    explicit IniFile(std::string_view text);

    const std::vector<IniSectionText>& Sections() const { return sections_; }
    // The first section of that name, or null.
    const IniSectionText* Find(std::string_view section) const;
    // The first key of that name in the section, or null.
    const IniKey* Find(std::string_view section, std::string_view key) const;

private:
    std::vector<IniSectionText> sections_;
};

// GetPrivateProfileInt's reading of a present, non-empty value.
int ProfileInt(std::string_view value);

// One section as the plug-in's readers see it (writes are ignored: the doctor changes nothing).
class SectionReader final : public mod_zones::IniSection {
public:
    SectionReader(const IniFile& file, std::string section) : file_(file), section_(std::move(section)) {}

    int ReadInt(const char* key, int fallback) override;
    int ReadString(const char* key, char* out, int size) override;
    void WriteString(const char*, const char*) override {}

    // Every key name the readers asked for, in order, once each.
    const std::vector<std::string>& Asked() const { return asked_; }

private:
    void Note(const char* key);

    const IniFile& file_;
    std::string section_;
    std::vector<std::string> asked_;
};

}  // namespace fkdoctor
