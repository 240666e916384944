// Scans an arbitrary folder name and file list into the tag catalog, then asks for names with
// arbitrary indices and buffer sizes (each an exactly sized heap buffer, so a write past it is
// caught) and looks arbitrary names up: the catalog stays within its capacity, in name order
// without letter case, with the four built-ins last.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

#include "spray/core/tag_catalog.h"

namespace {

using namespace mod_spray::core;

TagCatalog g_catalog;

std::vector<std::string> SplitLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else if (data[i] != '\0') {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Line 0: the folder; then file names; a line "?N" asks for entry N's name into N % 40 + 2
    // bytes; a line "=name" looks a name up.
    const std::vector<std::string> lines = SplitLines(data, size);
    BeginCatalogScan(g_catalog);
    int added = 0;
    std::vector<std::string> queries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].empty() && (lines[i][0] == '?' || lines[i][0] == '=')) {
            queries.push_back(lines[i]);
        } else if (AddCatalogFile(g_catalog, lines[0].c_str(), lines[i].c_str())) {
            ++added;
        }
    }
    FinishCatalogScan(g_catalog);
    const TagCatalog& c = g_catalog;
    if (added > kMaxCustomImages || c.customCount != added || c.totalCount != added + kBuiltinCount) std::abort();
    for (int i = 0; i < c.totalCount; ++i) {
        const CatalogEntry& e = c.entries[i];
        if (!std::memchr(e.name, 0, kNameSize) || !std::memchr(e.path, 0, kPathSize)) std::abort();
        if ((i >= c.customCount) != (e.builtin != 0)) std::abort();
        if (e.builtin && (e.builtinIdx != i - c.customCount || std::strcmp(e.name, BuiltinTagName(e.builtinIdx)) != 0)) std::abort();
        if (i > 0 && i < c.customCount && strcasecmp(c.entries[i - 1].name, e.name) > 0) std::abort();
    }
    for (const std::string& q : queries) {
        if (q[0] == '?') {
            const int index = std::atoi(q.c_str() + 1);
            const int bufSize = (index < 0 ? -(index / 2) : index) % 40 + 2;
            auto buf = std::make_unique<char[]>(static_cast<std::size_t>(bufSize));
            const bool ok = CopyImageName(c, index, buf.get(), bufSize);
            if (ok != (index >= 0 && index < c.totalCount)) std::abort();
            if (!std::memchr(buf.get(), 0, static_cast<std::size_t>(bufSize))) std::abort();
            if (!ok && buf[0] != '\0') std::abort();
        } else {
            const int found = FindImageByName(c, q.c_str() + 1);
            if (found < 0 || found >= c.totalCount) std::abort();
        }
    }
    return 0;
}
