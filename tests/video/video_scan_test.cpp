// Clip folder scan, list and names on the real fieldkit.asi.
#include <windows.h>

#include <cstring>

#include "video_device.h"

namespace {

using videotest::VideoHost;

// Leaves an empty file, since these tests depend on names and not on contents. A failure is silent
// here and shows up as a wrong clip count in the test.
void Touch(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

// Converts from the system code page. The byte count is a sufficient first size because no
// character there needs more UTF-16 units than bytes; the resize then trims to the units written.
// An empty string gives 0 and stays empty.
std::wstring Wide(const std::string& s) {
    std::wstring out(s.size(), L'\0');
    out.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), out.data(),
                                                            static_cast<int>(out.size()))));
    return out;
}

// The marker cannot be mistaken for a clip, as Windows file names may not contain angle brackets.
std::string Name(videotest::NameFn getName, int index) {
    char buffer[128];
    return getName(index, buffer, sizeof buffer) ? std::string(buffer) : std::string("<none>");
}

class VideoScan : public VideoHost {};

TEST_F(VideoScan, ListsOnlyClipsSortedByBytes) {
    Load();
    const std::wstring folder = Wide(Scratch().File("clips"));
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* name : {L"Intro.MP4", L"a.txt", L"b.mkv", L"noext", L"z.webm", L"A.wmv"}) Touch(folder + L"\\" + name);
    // A directory with a clip's extension must not be counted.
    CreateDirectoryW((folder + L"\\c.avi").c_str(), nullptr);

    EXPECT_EQ(3, scan(Scratch().File("clips").c_str()));
    EXPECT_EQ(3, count());
    // Byte order puts capitals first: 'A' is 0x41, 'I' 0x49, 'b' 0x62. An order that ignored case
    // would place b.mkv before Intro.MP4.
    EXPECT_EQ("A.wmv", Name(getName, 0));
    EXPECT_EQ("Intro.MP4", Name(getName, 1));
    EXPECT_EQ("b.mkv", Name(getName, 2));
    EXPECT_EQ("<none>", Name(getName, 3));
    EXPECT_EQ("<none>", Name(getName, -1));
    // Unlike the sorting, the lookup ignores case. The result is the index that getName takes.
    EXPECT_EQ(1, findName("intro.mp4"));
    EXPECT_EQ(2, findName("B.MKV"));
    EXPECT_EQ(-1, findName("a.txt"));
    EXPECT_EQ(-1, findName(""));
    EXPECT_EQ(-1, findName(nullptr));
}

TEST_F(VideoScan, RelativeFolderResolvesAgainstTheExecutable) {
    Load();
    // The folder "clips" lies beside the launcher (mfdouble/CMakeLists.txt); the current directory
    // is elsewhere.
    EXPECT_EQ(2, scan("clips"));
    EXPECT_EQ("nv12.mkv", Name(getName, 0));
    EXPECT_EQ("rgb32.avi", Name(getName, 1));
    EXPECT_EQ(2, scan("clips/"));
    // An empty path also drops the two clips listed by the scan before it.
    EXPECT_EQ(0, scan(""));
    EXPECT_EQ(0, count());
    EXPECT_EQ(0, scan(nullptr));
}

TEST_F(VideoScan, Utf8FolderAndNonAsciiNames) {
    Load();
    // "Filmé" in UTF-8; the clip "café.avi" comes back in the system code page.
    const std::string utf8Folder = Scratch().File("Film\xC3\xA9");
    // The accent is appended as a UTF-16 unit because Wide reads the system code page, not UTF-8.
    std::wstring wideFolder = Wide(Scratch().File("Film")) + L"\u00E9";
    EXPECT_EQ(0, scan(utf8Folder.c_str()));  // missing: created, empty
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(wideFolder.c_str()));
    Touch(wideFolder + L"\\caf\u00E9.avi");
    EXPECT_EQ(1, scan(utf8Folder.c_str()));
    char expected[32] = {};
    // Built at run time, as the byte for the accented letter depends on the system code page.
    WideCharToMultiByte(CP_ACP, 0, L"caf\u00E9.avi", -1, expected, sizeof expected, nullptr, nullptr);
    EXPECT_EQ(std::string(expected), Name(getName, 0));
    EXPECT_EQ(0, findName(expected));
    EXPECT_EQ(-1, findName("caf"));  // a prefix is not the name
}

TEST_F(VideoScan, NamesAreShortenedIntoSmallBuffers) {
    Load();
    const std::wstring folder = Wide(Scratch().File("long"));
    CreateDirectoryW(folder.c_str(), nullptr);
    Touch(folder + L"\\a_very_long_clip_name.mp4");
    ASSERT_EQ(1, scan(Scratch().File("long").c_str()));
    char buffer[16];
    std::memset(buffer, 'Z', sizeof buffer);
    // Size 12 leaves 11 characters and the terminator: 5 from the start, 3 dots and the 3 letters
    // of the extension.
    EXPECT_EQ(1, getName(0, buffer, 12));
    EXPECT_STREQ("a_ver...mp4", buffer);
    // The first byte beyond the stated size must keep its filler.
    EXPECT_EQ('Z', buffer[12]);
    std::memset(buffer, 'Z', sizeof buffer);
    EXPECT_EQ(0, getName(0, buffer, 1));
    EXPECT_EQ('Z', buffer[0]);
    EXPECT_EQ(0, getName(0, nullptr, 12));
    // A bad index also returns 0 but, unlike the size of 1 above, leaves an empty string in the
    // buffer.
    EXPECT_EQ(0, getName(5, buffer, 12));
    EXPECT_EQ('\0', buffer[0]);
}

}  // namespace
