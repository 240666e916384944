// Picture catalogs: de-duplication without case, capacity, bounded paths, cycling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pictures/core/picture_catalog.h"

namespace {

using namespace fk::pictures;

struct Catalog : PictureCatalog {
    // Zeroes the base so the count is 0 and the name and path arrays hold empty strings before the
    // first add. This works only while PictureCatalog stays a plain struct.
    Catalog() { std::memset(static_cast<PictureCatalog*>(this), 0, sizeof(PictureCatalog)); }
};

TEST(PictureCatalog, NamesDifferingOnlyInCaseAppearOnce) {
    Catalog c;
    EXPECT_TRUE(AddToCatalog(c, "Img", "Logo.PNG"));
    EXPECT_FALSE(AddToCatalog(c, "Img", "logo.png"));
    EXPECT_EQ(1, c.count);
    // Lookup ignores case too, and returns the path in the spelling that was added first.
    EXPECT_STREQ("Img\\Logo.PNG", FindInCatalog(c, "LOGO.png"));
    EXPECT_EQ(nullptr, FindInCatalog(c, "other.png"));
    EXPECT_EQ(nullptr, FindInCatalog(c, ""));
}

TEST(PictureCatalog, The97thFileIsIgnored) {
    Catalog c;
    // Names run from p0 to p96, so the last one meets a full catalog and the 96 before it must
    // survive.
    for (int i = 0; i < 97; ++i) AddToCatalog(c, "F", ("p" + std::to_string(i) + ".png").c_str());
    EXPECT_EQ(96, c.count);
    EXPECT_EQ(nullptr, FindInCatalog(c, "p96.png"));
    EXPECT_NE(nullptr, FindInCatalog(c, "p95.png"));
}

TEST(PictureCatalog, AFileWhosePathDoesNotFitIsSkipped) {
    Catalog c;
    const std::string folder(250, 'f');
    EXPECT_TRUE(AddToCatalog(c, folder.c_str(), "abc.png"));           // 250 + 1 + 7 = 258
    // A cut path would name a different file, so the entry is refused and the count stays put.
    EXPECT_FALSE(AddToCatalog(c, folder.c_str(), "abcdefghij.png"));   // 265: would be cut
    EXPECT_EQ(1, c.count);
}

TEST(PictureCatalog, LongNamesAreShownCutButOpenTheRealFile) {
    Catalog c;
    const std::string name = std::string(70, 'n') + ".png";
    ASSERT_TRUE(AddToCatalog(c, "F", name.c_str()));
    // The name has 74 characters; only the display copy is cut to 63, while the path keeps them
    // all.
    EXPECT_EQ(63u, std::strlen(c.names[0]));
    EXPECT_EQ("F\\" + name, std::string(c.paths[0]));
}

TEST(PictureCatalog, CycleWrapsThroughNoPicture) {
    Catalog c;
    AddToCatalog(c, "F", "a.png");
    AddToCatalog(c, "F", "b.png");
    AddToCatalog(c, "F", "c.png");
    char name[kCatalogNameSize] = "C.PNG";
    // The cycle has four places: 0 for no picture, then a, b and c. "C.PNG" matches c at 3 without
    // regard to case, and 3 + 1 wraps to 0.
    CycleName(c, name, +1);
    EXPECT_STREQ("", name);
    CycleName(c, name, +1);
    EXPECT_STREQ("a.png", name);
    CycleName(c, name, -1);
    EXPECT_STREQ("", name);
    CycleName(c, name, -1);
    EXPECT_STREQ("c.png", name);
    std::strcpy(name, "missing.png");
    // An unknown name counts as place 0, so two steps on is b.
    CycleName(c, name, 2);
    EXPECT_STREQ("b.png", name);
    CycleName(c, name, 2000000001);  // huge steps wrap without overflow: 1 modulo 4
    EXPECT_STREQ("c.png", name);
    Catalog empty;
    // With no entries the only place is no picture, so the old name is cleared.
    CycleName(empty, name, 1);
    EXPECT_STREQ("", name);
}

}  // namespace
