// The tag catalog: bounded paths, the 128-file limit, name order, built-ins and name queries.
#include <gtest/gtest.h>

#include <string>

#include "spray/core/tag_catalog.h"

namespace mod_spray::core {
namespace {

// Fills a catalog in the order it needs: begin the scan, add the files, then finish, after which
// the tests see sorted custom entries followed by four built-in ones. The tests then query that
// value by index and by name, so no disk is touched. Indices therefore shift with the number of
// files: with three files the built-ins start at 3, with none at 0.
TagCatalog Build(std::initializer_list<const char*> files, const char* folder = "Custom Sprays") {
    TagCatalog c{};
    BeginCatalogScan(c);
    for (const char* f : files) AddCatalogFile(c, folder, f);
    FinishCatalogScan(c);
    return c;
}

std::string Name(const TagCatalog& c, int index, int size = 64) {
    char buf[64] = {};
    return CopyImageName(c, index, buf, size) ? std::string(buf) : std::string("<none>");
}

TEST(SprayCatalog, FilesSortedWithoutCaseThenBuiltIns) {
    const TagCatalog c = Build({"b.png", "A.png", "c.PNG"});
    EXPECT_EQ(3, c.customCount);
    EXPECT_EQ(7, c.totalCount);
    EXPECT_EQ("A.png", Name(c, 0));
    EXPECT_EQ("b.png", Name(c, 1));
    EXPECT_EQ("c.PNG", Name(c, 2));
    EXPECT_EQ("Built-in: Grove St", Name(c, 3));
    EXPECT_EQ("Built-in: Aztecas", Name(c, 6));
    EXPECT_STREQ("Custom Sprays\\A.png", c.entries[0].path);
    EXPECT_EQ(-1, c.entries[0].builtinIdx);
    // Entry 5 lies two past the three files, hence built-in 2. Built-ins have an empty path, while
    // files carry builtinIdx -1.
    EXPECT_EQ(2, c.entries[5].builtinIdx);
    EXPECT_STREQ("", c.entries[5].path);
}

TEST(SprayCatalog, EmptyFolderStillHasTheBuiltIns) {
    const TagCatalog c = Build({});
    EXPECT_EQ(4, c.totalCount);
    EXPECT_EQ(1, c.scannedOnce);
}

TEST(SprayCatalog, PathsThatDoNotFitAreSkipped) {
    const std::string folder(250, 'f');
    // The limit counts folder, separator and name: 250 + 1 + 7 = 258 fits for abc.png. A path that
    // is too long is skipped, not cut, and the scan goes on to x.png.
    const TagCatalog c = Build({"abc.png", "abcdefghijk.png", "x.png"}, folder.c_str());
    EXPECT_EQ(2, c.customCount);  // 250 + 1 + 15 > 259
    EXPECT_EQ("abc.png", Name(c, 0));
    EXPECT_EQ("x.png", Name(c, 1));
}

TEST(SprayCatalog, AtMost128FilesAndNamesCutTo63) {
    TagCatalog c{};
    BeginCatalogScan(c);
    for (int i = 0; i < 130; ++i) AddCatalogFile(c, "d", (std::to_string(1000 + i) + ".png").c_str());
    const std::string longName(80, 'n');
    // The table is already full at this point, so the add is refused and reports it.
    EXPECT_FALSE(AddCatalogFile(c, "d", longName.c_str()));
    FinishCatalogScan(c);
    EXPECT_EQ(128, c.customCount);
    EXPECT_EQ(132, c.totalCount);
    TagCatalog d = Build({longName.c_str()});
    EXPECT_EQ(63u, Name(d, 0).size());
    EXPECT_EQ("Custom Sprays\\" + longName, std::string(d.entries[0].path));  // the full name
}

TEST(SprayCatalog, NamesForSmallBuffersLoseTheirExtension) {
    const TagCatalog c = Build({"A.png", "photo.PnG", "x.jpg.png"});
    // A size of 24 or less drops the extension and 25 keeps it. Only the last extension goes, and
    // it goes before the name is cut: "photo.PnG" in 4 bytes becomes "pho" plus the terminator.
    EXPECT_EQ("A", Name(c, 0, 24));
    EXPECT_EQ("A.png", Name(c, 0, 25));
    EXPECT_EQ("photo", Name(c, 1, 24));
    EXPECT_EQ("x.jpg", Name(c, 2, 24));
    EXPECT_EQ("A", Name(c, 0, 3));
    EXPECT_EQ("pho", Name(c, 1, 4));
    EXPECT_EQ("Built-in: Grove St", Name(c, 3, 24));
    EXPECT_EQ("Built-i", Name(c, 3, 8));
    char buf[4] = {'q', 'q', 'q', 'q'};
    // The two refusals differ. A size of 1 leaves the buffer untouched, while a bad index (7 is
    // one past the end) still writes an empty string.
    EXPECT_FALSE(CopyImageName(c, 0, buf, 1));
    EXPECT_EQ('q', buf[0]);
    EXPECT_FALSE(CopyImageName(c, 7, buf, 4));
    EXPECT_EQ('\0', buf[0]);
}

TEST(SprayCatalog, FindByNameWithOrWithoutExtension) {
    const TagCatalog c = Build({"b.png", "A.png", "c.PNG", "d.jpg.png"});
    EXPECT_EQ(0, FindImageByName(c, "a"));
    EXPECT_EQ(0, FindImageByName(c, "A.PNG"));
    EXPECT_EQ(1, FindImageByName(c, "B"));
    EXPECT_EQ(2, FindImageByName(c, "c.png"));
    EXPECT_EQ(3, FindImageByName(c, "D.JPG"));
    EXPECT_EQ(5, FindImageByName(c, "BUILT-IN: BALLAS"));
    // A miss also answers 0, the same as a match on the first image, so a caller cannot tell them
    // apart. These names resemble b.png at index 1, so a loose match would show up as 1.
    EXPECT_EQ(0, FindImageByName(c, "b.pn"));
    EXPECT_EQ(0, FindImageByName(c, "b.pngx"));
    EXPECT_EQ(0, FindImageByName(c, "none"));
    EXPECT_EQ(0, FindImageByName(c, ""));
    EXPECT_EQ(0, FindImageByName(c, nullptr));
}

}  // namespace
}  // namespace mod_spray::core
