/*
 * Builds a list of tag images and looks them up by index or name. A scan must run as
 * BeginCatalogScan, AddCatalogFile for each file, then FinishCatalogScan. Custom images come
 * first, sorted by name, and the built-in ones follow. Lookups go by `totalCount`, which stays 0
 * until the scan finishes, so they find nothing during one.
 */
#include "spray/core/tag_catalog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mod_spray::core {

namespace {

const char* const kBuiltinNames[kBuiltinCount] = {"Built-in: Grove St", "Built-in: Ballas", "Built-in: Vagos",
                                                  "Built-in: Aztecas"};
constexpr int kShortNameBuffer = 24;
constexpr char kPngExtension[] = ".png";
constexpr int kPngLength = 4;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Stops at `length`, at the end of `src` or when one byte is left for the terminator; `size` must
// be at least 1.
void CopyCut(char* dst, int size, const char* src, int length) {
    int i = 0;
    for (; i < length && i + 1 < size && src[i]; ++i) dst[i] = src[i];
    dst[i] = '\0';
}

int CompareNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Only A to Z are folded, and the unsigned comparison below sorts bytes above 127 after
        // the ASCII ones.
        const char la = Lower(*a), lb = Lower(*b);
        if (la != lb) return (unsigned char)la < (unsigned char)lb ? -1 : 1;
        if (!la) return 0;
    }
}

bool EndsWithPng(const char* name, int length) {
    if (length < kPngLength) return false;
    for (int i = 0; i < kPngLength; ++i)
        if (Lower(name[length - kPngLength + i]) != kPngExtension[i]) return false;
    return true;
}

// `name` equals `entry` or `entry` without its ".png", without letter case. Reads `name` no
// further than one character past the entry's length.
bool MatchesName(const char* entry, const char* name) {
    int i = 0;
    for (; entry[i]; ++i) {
        // The name ended first, so the rest of the entry must be exactly the extension: for
        // "wall.png", "wall" matches, but "wal" leaves "l.png" and fails.
        if (!name[i]) return CompareNoCase(entry + i, kPngExtension) == 0;
        if (Lower(entry[i]) != Lower(name[i])) return false;
    }
    return name[i] == '\0';
}

}  // namespace

void BeginCatalogScan(TagCatalog& c) {
    c.customCount = 0;
    c.totalCount = 0;
}

bool AddCatalogFile(TagCatalog& c, const char* folder, const char* fileName) {
    if (!folder || !fileName || !fileName[0] || c.customCount < 0 || c.customCount >= kMaxCustomImages) return false;
    CatalogEntry& e = c.entries[c.customCount];
    const int length = std::snprintf(e.path, sizeof e.path, "%s\\%s", folder, fileName);
    // snprintf returns the length it needed, so a value of kPathSize or more means the path was
    // cut. The count is not raised, and the next file reuses this entry.
    if (length < 0 || length >= kPathSize) {
        e.path[0] = '\0';
        return false;
    }
    e.builtin = 0;
    e.builtinIdx = -1;
    CopyCut(e.name, kNameSize, fileName, kNameSize);
    ++c.customCount;
    return true;
}

// Sorting changes indices, so an index from before a scan may name another image after it. The
// entries array needs room for the built-ins after the last custom image.
void FinishCatalogScan(TagCatalog& c) {
    if (c.customCount >= 2)
        std::sort(c.entries, c.entries + c.customCount,
                  [](const CatalogEntry& a, const CatalogEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
    for (int k = 0; k < kBuiltinCount; ++k) {
        CatalogEntry& e = c.entries[c.customCount + k];
        e.builtin = 1;
        e.builtinIdx = k;
        CopyCut(e.name, kNameSize, kBuiltinNames[k], kNameSize);
        e.path[0] = '\0';
    }
    c.totalCount = c.customCount + kBuiltinCount;
    c.scannedOnce = 1;
}

const char* BuiltinTagName(int kind) { return kind >= 0 && kind < kBuiltinCount ? kBuiltinNames[kind] : ""; }

bool CopyImageName(const TagCatalog& c, int index, char* buf, int size) {
    if (!buf || size < 2) return false;
    if (index < 0 || index >= c.totalCount) {
        buf[0] = '\0';
        return false;
    }
    const char* name = c.entries[index].name;
    int length = static_cast<int>(strnlen(name, kNameSize - 1));
    // Buffers of up to 24 bytes get the name without its extension, "wall.png" becoming "wall";
    // larger ones get it whole.
    if (size <= kShortNameBuffer && EndsWithPng(name, length)) length -= kPngLength;
    CopyCut(buf, size, name, length);
    return true;
}

// The first match wins. An empty name or no match also gives 0, so the result alone does not tell
// a miss from a hit on the first image.
int FindImageByName(const TagCatalog& c, const char* name) {
    if (!name || !name[0]) return 0;
    for (int i = 0; i < c.totalCount; ++i)
        if (MatchesName(c.entries[i].name, name)) return i;
    return 0;
}

}  // namespace mod_spray::core
