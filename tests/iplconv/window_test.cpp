// The converter window driven through its menu commands, with dialogs and message boxes replaced
// by the window's seams. Runs under Wine with a display; screenshots of both windows go to
// IPLCONV_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/ipl_binary.h"
#include "core/ipl_text.h"
#include "png_file.h"
#include "win/captions.h"
#include "win/command_ids.h"
#include "win/converter_window.h"

namespace iplconv::win {
namespace {

namespace fs = std::filesystem;

// One instance and one car with CRLF line ends. The car line has twelve fields: position, the
// angle written as -314.16 for 3.1416, then eight integers. 4294967295 is the unsigned spelling of
// the same 32 bits as -1.
const char kText[] =
    "inst\r\n1234, lamppost, 0, 10.5, -3.25, 7, 0, 0, 0, 1, -1\r\nend\r\ncars\r\n"
    "1, 2, 3, -314.16, -1, -1, -1, 4294967295, 5, 6, -1, -1\r\nend\r\n";

// Expected results come from the core parser and writers, so the tests below check that the window
// agrees with the core, not the file format itself.
IplBinary SampleIpl() {
    IplBinary ipl;
    IplError error;
    EXPECT_TRUE(ParseTextIpl(kText, ipl, error)) << error.message;
    return ipl;
}

// Owns both windows, a scratch directory and the queues that stand in for dialogs. A test fills
// openPaths_ or savePaths_, calls Command, and then inspects controls, files and messages_. The
// queues must be filled first, because the seams read them while the command is being handled.
class ConverterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests inside one
        // process reuse the path, which TearDown empties in between.
        dir_ = fs::temp_directory_path() / ("iplconv_window_" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(dir_);
        ConverterSeams seams;
        // The seams capture this, so the main window is destroyed in TearDown, while the fixture's
        // members still exist.
        seams.chooseFileToOpen = [this](HWND, std::string& path) { return Take(openPaths_, path); };
        seams.chooseFileToSave = [this](HWND, std::string& path) { return Take(savePaths_, path); };
        seams.showMessage = [this](HWND, const std::wstring& text) { messages_.push_back(text); };
        windows_ = CreateConverterWindows(GetModuleHandleW(nullptr), seams);
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks the handle for null.
        ASSERT_NE(windows_.main, nullptr);
        ASSERT_NE(windows_.converting, nullptr);
        ShowWindow(windows_.main, SW_SHOW);
        Pump();
    }
    void TearDown() override {
        // The exit test has already destroyed the main window by this point, hence IsWindow.
        if (windows_.main && IsWindow(windows_.main)) DestroyWindow(windows_.main);
        Pump();
        std::error_code ec;
        // The error_code overload reports a file still in use without throwing, so cleanup cannot
        // fail the test.
        fs::remove_all(dir_, ec);
    }

    // Hands out queued paths in order. An empty queue returns false and leaves path alone, which
    // the window sees as a cancelled dialog.
    static bool Take(std::deque<std::string>& queue, std::string& path) {
        if (queue.empty()) return false;
        path = queue.front();
        queue.pop_front();
        return true;
    }
    // Handles what is waiting and returns, without blocking as GetMessage would. WM_QUIT is taken
    // out and dropped, so a quit posted while one test closes its window cannot reach the next
    // test.
    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void Command(CommandId id) {
        // A zero high word marks the command as coming from a menu. SendMessage returns after the
        // handler has finished, so its effects can be checked at once; Pump then deals with
        // messages the handler posted.
        SendMessageW(windows_.main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // a command opens it. Binary mode keeps CRLF as written.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream file(Path(name), std::ios::binary);
        // A missing file reads as an empty string, so a test that expects empty content has to
        // check existence separately.
        return {std::istreambuf_iterator<char>(file), {}};
    }
    HWND Control(HWND parent, int id) const { return GetDlgItem(parent, id); }
    std::vector<std::string> ListLines(int id) const {
        HWND list = Control(windows_.main, id);
        std::vector<std::string> lines;
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes. For "end" the
            // length is 3, the buffer 4, and the extra character is cut off again below.
            std::string item(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            item.resize(item.size() - 1);
            lines.push_back(item);
        }
        return lines;
    }
    std::wstring MenuText(CommandId id) const {
        // Zero-filled, so an id the menu lacks gives an empty string.
        wchar_t text[128] = {};
        GetMenuStringW(GetMenu(windows_.main), id, text, 128, MF_BYCOMMAND);
        return text;
    }
    UINT MenuState(CommandId id) const { return GetMenuState(GetMenu(windows_.main), id, MF_BYCOMMAND); }
    RECT ChildRect(HWND parent, int id) const {
        RECT r;
        GetWindowRect(Control(parent, id), &r);
        // Converts from screen to the parent's client coordinates, treating the RECT as two
        // points. Expected boxes thus don't depend on where the window stands or how thick its
        // frame is.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void Screenshot(HWND window, const char* name) const {
        const char* folder = std::getenv("IPLCONV_SCREENSHOT_DIR");
        // Without the environment variable, screenshots are skipped and the tests otherwise run
        // the same.
        if (!folder) return;
        // The picture is copied from the screen, so a window lying on top would be in it. Raising,
        // repainting and a short wait let the final content appear first.
        SetForegroundWindow(window);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        Pump();
        Sleep(200);
        EXPECT_TRUE(iplconv_test::SaveWindowPng(window, std::string(folder) + "\\" + name)) << name;
    }

    fs::path dir_;
    ConverterWindows windows_;
    std::deque<std::string> openPaths_;
    std::deque<std::string> savePaths_;
    std::vector<std::wstring> messages_;
};

// right and bottom lie one past the last pixel, so plain differences give width and height.
void ExpectBox(const RECT& r, int x, int y, int width, int height) {
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.top, y);
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, height);
}

// Returns the face name and puts the height in the out parameter. A negative lfHeight is the
// character height in pixels, without internal leading. The font handle still belongs to the
// control, so it is not deleted here.
std::wstring FontFace(HWND control, LONG& height) {
    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
    height = font.lfHeight;
    return font.lfFaceName;
}

TEST_F(ConverterWindowTest, WindowsHaveTheirPlacesSizesAndControls) {
    wchar_t caption[64];
    GetWindowTextW(windows_.main, caption, 64);
    EXPECT_STREQ(caption, L"Plexa");
    RECT frame, client;
    GetWindowRect(windows_.main, &frame);
    GetClientRect(windows_.main, &client);
    EXPECT_EQ(frame.left, 271);
    EXPECT_EQ(frame.top, 236);
    ExpectBox(client, 0, 0, 529, 284);
    const LONG style = GetWindowLongW(windows_.main, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    ExpectBox(ChildRect(windows_.main, kHeaderListId), 8, 8, 513, 121);
    // The record list starts at the same corner as the header list and is taller, so it hides it.
    ExpectBox(ChildRect(windows_.main, kRecordListId), 8, 8, 513, 249);
    ExpectBox(ChildRect(windows_.main, kStatusBarId), 0, 284 - 19, 529, 19);
    EXPECT_TRUE(GetWindowLongW(Control(windows_.main, kRecordListId), GWL_STYLE) & LBS_EXTENDEDSEL);
    // (20, 20) lies in both list boxes; ChildWindowFromPoint returns the topmost child, which
    // proves the stacking order.
    POINT inside = {20, 20};
    EXPECT_EQ(ChildWindowFromPoint(windows_.main, inside), Control(windows_.main, kRecordListId));
    wchar_t status[64] = {};
    SendMessageW(Control(windows_.main, kStatusBarId), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
    EXPECT_STREQ(status, L" Loaded ...");
    LONG height = 0;
    EXPECT_EQ(FontFace(Control(windows_.main, kRecordListId), height), L"MS Sans Serif");
    EXPECT_EQ(height, -11);

    // No command has run yet, so the second window exists but must still be hidden.
    EXPECT_FALSE(IsWindowVisible(windows_.converting));
    GetWindowTextW(windows_.converting, caption, 64);
    EXPECT_STREQ(caption, L"Converting ...");
    GetWindowRect(windows_.converting, &frame);
    GetClientRect(windows_.converting, &client);
    EXPECT_EQ(frame.left, 219);
    EXPECT_EQ(frame.top, 270);
    ExpectBox(client, 0, 0, 489, 265);
    EXPECT_TRUE(GetWindowLongW(windows_.converting, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    ExpectBox(ChildRect(windows_.converting, kConvertingTextId), 8, 8, 473, 249);
    const LONG textStyle = GetWindowLongW(Control(windows_.converting, kConvertingTextId), GWL_STYLE);
    EXPECT_TRUE(textStyle & ES_READONLY);
    EXPECT_TRUE(textStyle & ES_AUTOHSCROLL);  // no word wrap
    EXPECT_TRUE(textStyle & WS_VSCROLL);
    EXPECT_EQ(FontFace(Control(windows_.converting, kConvertingTextId), height), L"Arial");
    EXPECT_EQ(height, -9);
}

TEST_F(ConverterWindowTest, StartsInEnglishAndSwitchesLanguage) {
    // Walks the same caption table the window's texts are expected to follow, so a new entry is
    // checked in both languages without a change here.
    for (const MenuCaption& c : kMenuCaptions) EXPECT_EQ(MenuText(c.id), c.english);
    EXPECT_TRUE(MenuState(kCmdEnglish) & MF_CHECKED);
    EXPECT_FALSE(MenuState(kCmdGerman) & MF_CHECKED);
    EXPECT_TRUE(MenuState(kCmdAbout) & MF_GRAYED);

    Command(kCmdGerman);
    for (const MenuCaption& c : kMenuCaptions) EXPECT_EQ(MenuText(c.id), c.german);
    EXPECT_TRUE(MenuState(kCmdGerman) & MF_CHECKED);
    EXPECT_FALSE(MenuState(kCmdEnglish) & MF_CHECKED);
    // Replacing captions must leave the greyed state as it was.
    EXPECT_TRUE(MenuState(kCmdAbout) & MF_GRAYED);

    Command(kCmdEnglish);
    EXPECT_EQ(MenuText(kMenuFile), L"File");
    EXPECT_TRUE(MenuState(kCmdEnglish) & MF_CHECKED);
}

TEST_F(ConverterWindowTest, OpenDecompileSwitchLanguageCompileSave) {
    // The image serves twice: as the file to open, and at the end as the bytes that compiling must
    // give back.
    const std::vector<unsigned char> image = WriteBinaryIpl(SampleIpl());
    WriteFile("in.ipl", std::string(image.begin(), image.end()));

    openPaths_ = {Path("in.ipl")};
    Command(kCmdOpen);
    EXPECT_TRUE(messages_.empty());
    IplBinary ipl = SampleIpl();
    // Opening fills both lists, header lines in one and text lines in the other.
    EXPECT_EQ(ListLines(kHeaderListId), FormatHeaderLines(ipl.header));
    EXPECT_EQ(ListLines(kRecordListId), FormatTextIpl(ipl));

    savePaths_ = {Path("decompiled.ipl")};
    Command(kCmdSave);
    EXPECT_EQ(ReadFile("decompiled.ipl"), JoinTextLines(FormatTextIpl(ipl)));
    Screenshot(windows_.main, "iplconv_main.png");

    Command(kCmdGerman);
    // Compile asks for the text file through the open seam and for its target through the save
    // seam, so both queues need an entry.
    openPaths_ = {Path("decompiled.ipl")};
    savePaths_ = {Path("compiled.ipl")};
    Command(kCmdCompile);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(IsWindowVisible(windows_.converting));
    EXPECT_EQ(ReadFile("compiled.ipl"), std::string(image.begin(), image.end()));
    char shown[4096] = {};
    GetDlgItemTextA(windows_.converting, kConvertingTextId, shown, sizeof(shown));
    // The converting window shows the source text unchanged, line ends included. The sample is far
    // shorter than the buffer, so nothing is cut off.
    EXPECT_EQ(std::string(shown), ReadFile("decompiled.ipl"));
    Screenshot(windows_.main, "iplconv_main_german.png");
    Screenshot(windows_.converting, "iplconv_converting.png");
}

TEST_F(ConverterWindowTest, RefusedInputsShowAMessageAndChangeNothing) {
    const std::vector<unsigned char> image = WriteBinaryIpl(SampleIpl());
    WriteFile("in.ipl", std::string(image.begin(), image.end()));
    WriteFile("text.ipl", kText);
    // The stray word stands on the third line, after "inst" and one valid record; the message is
    // checked for that number below.
    WriteFile("broken.txt", "inst\r\n1, a, 0, 1, 2, 3, 0, 0, 0, 1, -1\r\nlamp\r\nend\r\ncars\r\nend\r\n");
    // Existing content shows whether a refused compile touched its target.
    WriteFile("target.ipl", "previous");

    openPaths_ = {Path("in.ipl")};
    Command(kCmdOpen);
    // Taken after a successful open, so later comparisons prove that a refused or cancelled
    // command leaves the old list in place.
    const std::vector<std::string> records = ListLines(kRecordListId);

    openPaths_ = {Path("text.ipl")};
    Command(kCmdOpen);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], L"This isn't a correct binary ipl");
    EXPECT_EQ(ListLines(kRecordListId), records);

    openPaths_ = {Path("broken.txt")};
    savePaths_ = {Path("target.ipl")};
    Command(kCmdCompile);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_NE(messages_[1].find(L"line 3"), std::wstring::npos);
    EXPECT_EQ(savePaths_.size(), 1u);  // the save dialog never opened
    EXPECT_EQ(ReadFile("target.ipl"), "previous");

    Command(kCmdOpen);  // cancelled dialog
    Command(kCmdCompile);
    EXPECT_EQ(messages_.size(), 2u);
    EXPECT_EQ(ListLines(kRecordListId), records);
}

TEST_F(ConverterWindowTest, ShowConvertingTogglesBesideTheMainWindowAndExitCloses) {
    Command(kCmdShowConverting);
    ASSERT_TRUE(IsWindowVisible(windows_.converting));
    RECT mainFrame, convertingFrame;
    GetWindowRect(windows_.main, &mainFrame);
    GetWindowRect(windows_.converting, &convertingFrame);
    // The offset is taken from the main window's current frame: at 271, 236 the converting window
    // appears at 293, 258.
    EXPECT_EQ(convertingFrame.left, mainFrame.left + 22);
    EXPECT_EQ(convertingFrame.top, mainFrame.top + 22);
    Command(kCmdShowConverting);
    EXPECT_FALSE(IsWindowVisible(windows_.converting));

    savePaths_ = {Path("empty.ipl")};
    Command(kCmdSave);  // nothing decompiled yet: an empty file
    // Existence is checked by itself because ReadFile gives the same empty string for a missing
    // file.
    EXPECT_TRUE(fs::exists(Path("empty.ipl")));
    EXPECT_EQ(ReadFile("empty.ipl"), "");

    Command(kCmdExit);
    EXPECT_FALSE(IsWindow(windows_.main));
}

}  // namespace
}  // namespace iplconv::win
