// Every security-camera export with hostile arguments: no crash, the "nothing" result, no
// write through a bad pointer.
#include <windows.h>

#include <limits>

#include "hostsim/hostile_args.h"
#include "seccam_fixture.h"

namespace {

using seccam_test::SecCamTest;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Pointers a script might pass by mistake: null, small integers, the top of user space, a freed
// page, unaligned inside a pool slot, a ped slot that is free.
std::vector<void*> BadPointers() {
    // The page is committed and released again, so the address was valid once but is no longer
    // mapped. MEM_RELEASE frees the whole reservation and requires a size of 0.
    void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    VirtualFree(page, 0, MEM_RELEASE);
    void* ped = hostsim::SpawnPed();
    return {nullptr,
            reinterpret_cast<void*>(1),
            reinterpret_cast<void*>(0xFFFF),
            reinterpret_cast<void*>(0x7FFF0000),
            reinterpret_cast<void*>(0xFFFFFFF0),
            page,
            static_cast<char*>(ped) + 3,
            hostsim::FreePedSlot()};
}

TEST_F(SecCamTest, HostileIdsAndObjectsDoNothing) {
    for (void* bad : BadPointers()) {
        // The lowest int is written as a subtraction because 2147483648 does not fit in an int: a
        // plain -2147483648 would have another type, and the list needs one type for all its
        // elements.
        for (const int id : {-2147483647 - 1, -1, 0, 1, 64, 65, 2147483647}) {
            x.Register(id, bad, 1, 1, kNaN, kInf, -kInf, kNaN, kNaN);
        }
    }
    EXPECT_EQ(0, x.GetCount());
    for (const int id : {-5, 0, 1, 999}) {
        x.UpdateAction(id, 1, 4, kNaN, kNaN, kNaN, kNaN, kNaN);
        x.Remove(id);
        x.SetBroken(id, 1);
        x.SetBroken(id, 0);
        x.SetShootable(id, 1);
        EXPECT_EQ(0, x.IsBroken(id));
    }
    // Frames follow the calls because a bad pointer that had been stored would only be used by the
    // per-frame work.
    for (int i = 0; i < 3; ++i) hostsim::RunFrame(33);
    EXPECT_EQ(0, x.GetCount());
}

TEST_F(SecCamTest, HostileOutputPointersAreNeverWritten) {
    AddCamera(1, {0, 0, 3}, 0.0f);
    hostsim::SetPosition(hostsim::Player(), {0, 8, 0});
    hostsim::RunFrame(100);
    // A freshly committed page is zero-filled and stays readable under PAGE_READONLY, so the test
    // can check afterwards that its first int is still 0.
    void* readOnly = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READONLY);
    void* freed = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    VirtualFree(freed, 0, MEM_RELEASE);
    for (void* bad : {static_cast<void*>(nullptr), reinterpret_cast<void*>(1), reinterpret_cast<void*>(0xFFFF),
                      reinterpret_cast<void*>(0x7FFF0000), reinterpret_cast<void*>(0xFFFFFFF0), freed, readOnly}) {
        // The two exports treat a bad output differently: without a place for the matrix the call
        // gives 0, while CheckPlayer still answers 1 through its return value.
        EXPECT_EQ(0, x.GetViewMatrix(1, static_cast<float*>(bad)));
        EXPECT_EQ(1, x.CheckPlayer(hostsim::Player(), 2, 4.2f, static_cast<int*>(bad), static_cast<int*>(bad)));
    }
    EXPECT_EQ(0, *static_cast<int*>(readOnly));
    VirtualFree(readOnly, 0, MEM_RELEASE);
}

TEST_F(SecCamTest, HostilePedsGiveNotSeenAndHostileModesAreGradual) {
    AddCamera(1, {0, 0, 3}, 0.0f);
    hostsim::SetPosition(hostsim::Player(), {0, 8, 0});
    int cam = -1, percent = -1;
    for (int i = 0; i < 6; ++i) {
        hostsim::RunFrame(100);
        x.CheckPlayer(hostsim::Player(), 2, 4.2f, &cam, &percent);
    }
    const int seenPercent = percent;
    ASSERT_GT(seenPercent, 0);
    for (void* bad : BadPointers()) {
        // Both outputs start at -1, a value the checks below reject, so a 0 proves that the call
        // wrote it even for a bad ped.
        cam = -1;
        percent = -1;
        hostsim::RunFrame(100);
        EXPECT_EQ(0, x.CheckPlayer(bad, 2, 4.2f, &cam, &percent));
        EXPECT_EQ(0, cam);
        EXPECT_EQ(0, percent);
    }
    for (const int mode : {-2147483647 - 1, -1, 4, 2147483647}) {
        hostsim::RunFrame(100);
        EXPECT_EQ(1, x.CheckPlayer(hostsim::Player(), mode, kNaN, &cam, &percent)) << mode;
    }
}

TEST_F(SecCamTest, HostileDeskAndOverlayArgumentsDoNothing) {
    // Reading back after writing 5 tells a refused slot from a stored one, which would give 5.
    for (const int desk : {-2147483647 - 1, -1, 0}) {
        x.SetDesktopSlot(desk, 0, 5);
        EXPECT_EQ(0, x.GetDesktopSlot(desk, 0));
    }
    for (const int index : {-2147483647 - 1, -1, 6, 2147483647}) {
        x.SetDesktopSlot(1, index, 5);
        EXPECT_EQ(0, x.GetDesktopSlot(1, index));
    }
    // These extremes are not refused. The nonzero first argument still shows the overlay, and the
    // camera number is printed as it stands behind a fixed 0, which gives the odd text expected
    // below.
    x.SetOverlay(-7, -2147483647 - 1, -1, 99, -2147483647 - 1, 2147483647);
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    ASSERT_FALSE(hostsim::Rec().texts.empty());
    EXPECT_EQ("REC   CAM 0-2147483648   |   LIVE", hostsim::Rec().texts[0].text);
    EXPECT_EQ(0, x.SetEnabled(0));
    x.SetOverlay(1, 1, 1, 1, 1, 1);
    hostsim::Rec().ClearDraws();
    hostsim::RunScriptText();
    EXPECT_TRUE(hostsim::Rec().rects.empty());
}

// The shared table of hostile pointers through every pointer-taking export, with non-finite
// parameters and extreme ids: nothing registered, nothing written, "nothing" results.
TEST_F(SecCamTest, SharedHostilePointerTable) {
    const hostsim::HostileArgs hostile;
    AddCamera(1, {0, 0, 3}, 0.0f);
    hostsim::SetPosition(hostsim::Player(), {0, 8, 0});
    hostsim::RunFrame(100);
    const int ids[] = {-2147483647 - 1, -1, 0, 1, 64, 65, 2147483647};
    for (const hostsim::HostilePointer& p : hostile.Buffers()) {
        for (const int id : ids) {
            // Id 1 is left out because it belongs to the good camera, which must still be counted
            // at the end; registering a dead object under its id could cost it the slot.
            if (id != 1) x.Register(id, p.pointer, 1, 4, kNaN, kInf, -kInf, kNaN, kInf);
            EXPECT_EQ(0, x.GetViewMatrix(id, static_cast<float*>(p.pointer))) << p.name << " " << id;
        }
        hostsim::RunFrame(100);
        int cam = -1, percent = -1;
        EXPECT_EQ(0, x.CheckPlayer(p.pointer, 2, kNaN, &cam, &percent)) << p.name;
        EXPECT_EQ(0, cam) << p.name;
        EXPECT_EQ(0, percent) << p.name;
        int* out = static_cast<int*>(p.pointer);
        EXPECT_EQ(1, x.CheckPlayer(hostsim::Player(), 2, kInf, out, out)) << p.name;
    }
    EXPECT_EQ(1, x.GetCount());
    char* page = hostile.WritablePage();
    // The same camera succeeds once the buffer is writable, so the zeros in the loop for id 1 came
    // from the pointers and not from a camera without a matrix.
    EXPECT_EQ(1, x.GetViewMatrix(1, reinterpret_cast<float*>(page)));
    EXPECT_EQ(0.0f, reinterpret_cast<float*>(page)[0]);  // the eye straight above the object
}

}  // namespace
