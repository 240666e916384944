// The video exports on the real fieldkit.asi with the pointers, sizes and numbers a broken script
// hands over: each gives its "nothing" result and nothing is read or written through them.
#include <windows.h>

#include <cstring>
#include <limits>
#include <string>

#include "hostsim/hostile_args.h"
#include "video_device.h"

namespace {

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

class VideoHostile : public videotest::VideoHost {
protected:
    // A folder with one clip whose name starts like the unterminated string: a comparison that
    // read on would run into it.
    void ScanOneClip() {
        const std::string folder = Scratch().File("clips");
        CreateDirectoryA(folder.c_str(), nullptr);
        ASSERT_TRUE(Scratch().Write("clips\\" + clipName, "not decoded here"));
        ASSERT_EQ(1, scan(folder.c_str()));
    }

    const std::string clipName = std::string(40, 'A') + ".mp4";
    hostsim::HostileArgs hostile;
};

TEST_F(VideoHostile, NamesAndLookUps) {
    Load();
    ScanOneClip();
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        EXPECT_EQ(-1, findName(static_cast<const char*>(p.pointer))) << p.name;
    }
    for (const hostsim::HostilePointer& p : hostile.Buffers()) {
        for (int size : {2, 64, kMaxInt}) EXPECT_EQ(0, getName(0, static_cast<char*>(p.pointer), size)) << p.name;
    }
    // Zero-length and negative sizes, sizes running past the buffer's page, indices out of range.
    char* page = hostile.WritablePage();
    for (int size : {0, 1, -1, kMinInt}) EXPECT_EQ(0, getName(0, page, size)) << size;
    EXPECT_EQ(0x5A, page[0]);
    char* nearEnd = page + hostsim::HostileArgs::kPage - 4;
    std::memset(nearEnd, 'x', 4);
    EXPECT_EQ(0, getName(0, nearEnd, 64));
    EXPECT_EQ('x', nearEnd[0]);
    for (int index : {kMinInt, -1, 1, kMaxInt}) {
        std::memset(nearEnd, 'x', 4);
        EXPECT_EQ(0, getName(index, nearEnd, 4)) << index;
        EXPECT_EQ('\0', nearEnd[0]) << index;
    }
    // The list is intact, and a buffer ending at its page's end is still filled.
    EXPECT_EQ(1, count());
    EXPECT_EQ(1, getName(0, nearEnd, 4));
    EXPECT_STREQ("AAA", nearEnd);
    char name[64];
    ASSERT_EQ(1, getName(0, name, sizeof name));
    EXPECT_EQ(clipName, name);
    EXPECT_EQ(0, findName(clipName.c_str()));
}

TEST_F(VideoHostile, FolderScan) {
    Load();
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        ScanOneClip();
        // An unreadable folder is a missing one: the list is emptied.
        EXPECT_EQ(0, scan(static_cast<const char*>(p.pointer))) << p.name;
        EXPECT_EQ(0, count()) << p.name;
    }
}

TEST_F(VideoHostile, PlayStartsNothing) {
    Load();
    for (const hostsim::HostilePointer& p : hostile.Strings()) {
        for (int allowSkip : {0, 1, kMinInt, kMaxInt}) {
            EXPECT_EQ(0, play(static_cast<const char*>(p.pointer), allowSkip)) << p.name;
            EXPECT_EQ(1, lastError()) << p.name << ": a path that cannot be read is no file";
            EXPECT_EQ(0, isPlaying()) << p.name;
        }
    }
    EXPECT_EQ(0, videotest::ImportCounts().threadsCreated);
    EXPECT_EQ(0, stop());
}

}  // namespace
