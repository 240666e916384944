// procreaper.asi loaded into a test process while copies of a harmless program run under the names
// "rundll32.exe" and "RUNDLL32.EXE": only the first exact match in snapshot order is ended.
#include <windows.h>

#include <tlhelp32.h>

#include <cwchar>
#include <string>
#include <vector>

#include "hostsim/fixture.h"

namespace {

struct Target {
    PROCESS_INFORMATION info{};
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
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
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
            WaitForSingleObject(t.info.hProcess, 10000);
            CloseHandle(t.info.hProcess);
            CloseHandle(t.info.hThread);
        }
        HostTest::TearDown();
    }

    // Starts a copy of the target program as `folder\fileName` and waits until it is ready.
    Target& Start(const std::string& folder, const std::string& fileName, bool windowless = false) {
        const std::string dir = Scratch().File(folder);
        CreateDirectoryA(dir.c_str(), nullptr);
        const std::string exe = dir + "\\" + fileName;
        EXPECT_TRUE(CopyFileA((hostsim::BinDir() + "\\reaper_target.exe").c_str(), exe.c_str(), FALSE));
        const std::string event = "fk_reaper_ready_" + std::to_string(GetCurrentProcessId()) + "_" + folder;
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

    hostsim::Plugin reaper("procreaper.asi");

    ASSERT_TRUE(first.EndsWithin(30000));
    // 7: its window handled the posted WM_CLOSE before the check; 0: terminated right after.
    const DWORD code = first.ExitCode();
    EXPECT_TRUE(code == 0 || code == 7) << code;
    RecordProperty("first_exit_code", static_cast<int>(code));
    EXPECT_TRUE(second.Running());
    EXPECT_TRUE(upper.Running());
}

TEST_F(ProcReaperTest, WindowlessMatchIsTerminated) {
    Target& t = Start("w", "rundll32.exe", true);
    const std::vector<DWORD> order = ProcessesNamed(L"rundll32.exe");
    ASSERT_FALSE(order.empty());
    if (order[0] != t.info.dwProcessId) GTEST_SKIP() << "another rundll32.exe comes first in the snapshot";
    hostsim::Plugin reaper("procreaper.asi");
    ASSERT_TRUE(t.EndsWithin(30000));
    EXPECT_EQ(0u, t.ExitCode());
}

TEST_F(ProcReaperTest, OnlyDifferentlyCasedNamesRunning) {
    Target& upper = Start("u", "RUNDLL32.EXE");
    if (!ProcessesNamed(L"rundll32.exe").empty()) GTEST_SKIP() << "a rundll32.exe is running";
    hostsim::Plugin reaper("procreaper.asi");
    EXPECT_TRUE(upper.Running());
}

}  // namespace
