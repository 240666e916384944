// The tag image catalog: picture files of the custom-sprays folder in name order, then the four
// built-in tags; name queries as the scripts ask them.
#pragma once
#include <cstdint>

namespace mod_spray::core {

constexpr int kMaxCustomImages = 128;
constexpr int kBuiltinCount = 4;
constexpr int kCatalogCapacity = kMaxCustomImages + kBuiltinCount;  // 132
constexpr int kNameSize = 64;
constexpr int kPathSize = 260;

struct CatalogEntry {
    std::uint8_t builtin;
    std::int32_t builtinIdx;  // procedural kind 0..3, -1 for a file
    char name[kNameSize];
    char path[kPathSize];     // empty for a built-in
};

struct TagCatalog {
    CatalogEntry entries[kCatalogCapacity];
    std::int32_t customCount;
    std::int32_t totalCount;
    std::uint8_t scannedOnce;
};

// Empties the catalog before a scan.
void BeginCatalogScan(TagCatalog& catalog);
// Appends a picture file of `folder`; false when 128 files are listed already or the full path
// "folder\fileName" does not fit 260 bytes (a cut path would name another file).
bool AddCatalogFile(TagCatalog& catalog, const char* folder, const char* fileName);
// Sorts the files by name without letter case and appends the built-ins.
void FinishCatalogScan(TagCatalog& catalog);

const char* BuiltinTagName(int kind);

// Name of entry `index` into buf (size >= 2): cut to size - 1 characters, without a final
// ".png" when size is 24 or less. Out of range: empty string and false.
bool CopyImageName(const TagCatalog& catalog, int index, char* buf, int size);

// Index of the first entry named `name` or `name` + ".png" (no letter case); 0 when none.
int FindImageByName(const TagCatalog& catalog, const char* name);

}  // namespace mod_spray::core
