// procreaper.asi loaded into a test process while copies of a harmless program run under the names
// "rundll32.exe" and "RUNDLL32.EXE": only the first exact match in snapshot order is ended. The
// posts the plug-in makes are recorded (and not delivered): each top-level window of that process
// gets one WM_CLOSE, and with no pause after the posts the process is then terminated with exit
// code 0.
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "hostsim/fixture.h"
#include "hostsim/system_hook.h"

namespace {

// Each test starts target processes, takes its own snapshot to learn which one comes first, and
// then loads the plug-in while PostMessageW is diverted into a global array. The posts are copied
// out before the diversion ends, and the process handles then tell who ended and with which code.
// A diverted WM_CLOSE cannot close anything, and a target closed through its window would exit
// with 7, so code 0 points to termination. A test is skipped when a foreign process of the same
// name would be the first match.
struct Post {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

constexpr LONG kMaxPosts = 64;
// The storage is global because the replacement for PostMessageW is a plain function without a
// context argument.
Post g_posts[kMaxPosts];
volatile LONG g_postCount = 0;

BOOL WINAPI RecordPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The increment returns the new count, so count - 1 is a slot of its own even when several
    // threads post at once.
    const LONG i = InterlockedIncrement(&g_postCount) - 1;
    // Posts beyond 64 are counted but not stored, which is why Posts() limits the count before
    // copying.
    if (i < kMaxPosts) g_posts[i] = {window, message, wParam, lParam};
    // The caller is told that the post succeeded.
    return TRUE;
}

// While it lives, every PostMessageW in this process lands in RecordPost instead of a queue.
class PostRecorder {
public:
    // The member hook_ is set up before this body runs. Older entries stay in the array but lie
    // beyond the reset count.
    PostRecorder() { g_postCount = 0; }
    bool Redirected() const { return hook_.Installed(); }
    std::vector<Post> Posts() const {
        const LONG count = g_postCount;
        return std::vector<Post>(g_posts, g_posts + std::min(count, kMaxPosts));
    }

private:
    hostsim::SystemEntryHook hook_{"user32.dll", "PostMessageW", reinterpret_cast<const void*>(&RecordPost)};
};

BOOL CALLBACK CollectIfOwnedBy(HWND window, LPARAM out) {
    // EnumWindows passes on a single value, so the wanted process id and the result list travel
    // together in one pair.
    auto* found = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(out);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == found->first) found->second.push_back(window);
    // Returning FALSE would stop the enumeration at this window.
    return TRUE;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    std::pair<DWORD, std::vector<HWND>> found{processId, {}};
    EnumWindows(&CollectIfOwnedBy, reinterpret_cast<LPARAM>(&found));
    // Sorting makes the list comparable with the posted windows, whatever order either was
    // gathered in.
    std::sort(found.second.begin(), found.second.end());
    return found.second;
}

// Windows that got WM_CLOSE, sorted; every such post carries no parameters.
std::vector<HWND> ClosedWindows(const std::vector<Post>& posts) {
    std::vector<HWND> closed;
    for (const Post& p : posts) {
        if (p.message != WM_CLOSE) continue;
        EXPECT_EQ(0u, p.wParam);
        EXPECT_EQ(0, p.lParam);
        closed.push_back(p.window);
    }
    // Duplicates are kept, so a second WM_CLOSE to the same window would make the comparison fail.
    std::sort(closed.begin(), closed.end());
    return closed;
}

struct Target {
    PROCESS_INFORMATION info{};
    // A timeout of 0 only asks for the current state and does not wait.
    bool Running() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT; }
    bool EndsWithin(DWORD ms) const { return WaitForSingleObject(info.hProcess, ms) == WAIT_OBJECT_0; }
    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        return code;
    }
};

std::vector<DWORD> ProcessesNamed(const wchar_t* name) {
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // The comparison is case-sensitive and keeps snapshot order, so "RUNDLL32.EXE" is left out
        // and element 0 is the expected victim.
        if (std::wcscmp(entry.szExeFile, name) == 0) ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

class ProcReaperTest : public hostsim::HostTest {
protected:
    void TearDown() override {
        for (Target& t : targets_) {
            if (t.Running()) TerminateProcess(t.info.hProcess, 1);
            // Termination is asynchronous, so the process gets up to ten seconds to be gone before
            // its handles are closed and the base class tears down.
            WaitForSingleObject(t.info.hProcess, 10000);
            CloseHandle(t.info.hProcess);
            CloseHandle(t.info.hThread);
        }
        HostTest::TearDown();
    }

    // Starts a copy of the target program as `folder\fileName` and waits until it is ready.
    Target& Start(const std::string& folder, const std::string& fileName, bool windowless = false) {
        // A folder for each target lets several copies carry the same file name.
        const std::string dir = Scratch().File(folder);
        CreateDirectoryA(dir.c_str(), nullptr);
        const std::string exe = dir + "\\" + fileName;
        EXPECT_TRUE(CopyFileA((hostsim::BinDir() + "\\reaper_target.exe").c_str(), exe.c_str(), FALSE));
        // The process id and the folder keep the ready events of different runs and targets apart.
        const std::string event = "fk_reaper_ready_" + std::to_string(GetCurrentProcessId()) + "_" + folder;
        // The event must exist before the process starts, because the target only opens it by name
        // and would otherwise signal nothing.
        const HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
        std::string commandLine = "\"" + exe + "\" " + event + (windowless ? " nowindow" : "");
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        Target t;
        EXPECT_TRUE(CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &t.info));
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 120000));
        CloseHandle(ready);
        targets_.push_back(t);
        return targets_.back();
    }

    std::vector<Target> targets_;
};

TEST_F(ProcReaperTest, OnlyTheFirstExactMatchIsEnded) {
    // Start returns references into targets_. Without room for three, a later push_back could move
    // the elements and leave a and b dangling.
    targets_.reserve(3);
    Target& a = Start("a", "rundll32.exe");
    Target& b = Start("b", "rundll32.exe");
    Target& upper = Start("c", "RUNDLL32.EXE");
    const std::vector<DWORD> order = ProcessesNamed(L"rundll32.exe");
    ASSERT_GE(order.size(), 2u);
    if (order[0] != a.info.dwProcessId && order[0] != b.info.dwProcessId) {
        GTEST_SKIP() << "another rundll32.exe comes first in the snapshot";
    }
    Target& first = order[0] == a.info.dwProcessId ? a : b;
    Target& second = order[0] == a.info.dwProcessId ? b : a;

    // The target signals ready only after creating its window, so the list can be taken now. It
    // must be taken before the plug-in ends the process.
    const std::vector<HWND> windows = TopLevelWindowsOf(first.info.dwProcessId);
    ASSERT_FALSE(windows.empty());

    std::vector<Post> posts;
    {
        PostRecorder recorder;
        ASSERT_TRUE(recorder.Redirected());
        // The plug-in is declared after the recorder and so is unloaded first, which keeps the
        // diversion in place for its whole life.
        hostsim::Plugin reaper("procreaper.asi");
        posts = recorder.Posts();
    }

    EXPECT_EQ(windows, ClosedWindows(posts)) << "one WM_CLOSE to each window of the first match, none elsewhere";
    ASSERT_TRUE(first.EndsWithin(30000));
    EXPECT_EQ(0u, first.ExitCode()) << "terminated right after the posts";
    // The second process matches the name just as well, so its survival shows that the plug-in
    // stops after one.
    EXPECT_TRUE(second.Running());
    EXPECT_TRUE(upper.Running());
}

TEST_F(ProcReaperTest, WindowlessMatchIsTerminated) {
    // This target sleeps forever and has no window to close, so only termination can end it.
    Target& t = Start("w", "rundll32.exe", true);
    const std::vector<DWORD> order = ProcessesNamed(L"rundll32.exe");
    ASSERT_FALSE(order.empty());
    if (order[0] != t.info.dwProcessId) GTEST_SKIP() << "another rundll32.exe comes first in the snapshot";
    std::vector<Post> posts;
    {
        PostRecorder recorder;
        ASSERT_TRUE(recorder.Redirected());
        hostsim::Plugin reaper("procreaper.asi");
        posts = recorder.Posts();
    }
    EXPECT_TRUE(ClosedWindows(posts).empty());
    ASSERT_TRUE(t.EndsWithin(30000));
    EXPECT_EQ(0u, t.ExitCode());
}

TEST_F(ProcReaperTest, OnlyDifferentlyCasedNamesRunning) {
    Target& upper = Start("u", "RUNDLL32.EXE");
    // An exact match from elsewhere would be a valid victim for the plug-in, so it is not loaded
    // then.
    if (!ProcessesNamed(L"rundll32.exe").empty()) GTEST_SKIP() << "a rundll32.exe is running";
    hostsim::Plugin reaper("procreaper.asi");
    EXPECT_TRUE(upper.Running());
}

}  // namespace
