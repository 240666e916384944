// pointerinput.asi in the simulated host: version gate and patches, raw input injected with
// SendInput reaching the repointed window procedure, the once-per-frame hand-over into the host's
// records, capabilities, and the G-key SDK (absent, and our stand-in found through the registry).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/host/mousestate.h"
#include "core/gkey_block.h"
#include "core/key_codes.h"
#include "core/mouse_record.h"
#include "hostsim/debug_output.h"
#include "hostsim/fixture.h"
#include "hostsim/mouse_input.h"
#include "raw_input_window.h"

namespace {

namespace m = host::mousestate;
using pointerinput::MouseRecord;
using hostsim::Mouse;

constexpr wchar_t kSdkClsid[] = L"SOFTWARE\\Classes\\CLSID\\{7BDED654-F278-4977-A20F-6E72A0D07859}";
constexpr wchar_t kSdkKey[] = L"SOFTWARE\\Classes\\CLSID\\{7BDED654-F278-4977-A20F-6E72A0D07859}\\ServerBinary";
constexpr char kStandin[] = "gkey_sdk_standin.dll";

MouseRecord& Acc() { return host::At<MouseRecord>(m::kAccumulator); }
MouseRecord& New() { return host::At<MouseRecord>(m::kNewState); }
MouseRecord& Old() { return host::At<MouseRecord>(m::kOldState); }

void RemoveSdkRegistration() {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSdkKey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kSdkClsid);
}

bool RegisterStandinSdk() {
    const std::string path = hostsim::BinDir() + "\\" + kStandin;
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSdkKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG set = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide),
                                    static_cast<DWORD>((wcslen(wide) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

template <class Fn>
Fn Standin(const char* name) {
    HMODULE sdk = GetModuleHandleA(kStandin);
    return sdk ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(sdk, name))) : nullptr;
}
int StandinCount(const char* name) {
    auto fn = Standin<int(__cdecl*)()>(name);
    return fn ? fn() : 0;
}

std::uint32_t GKeyEvent(int key, bool down, int mode) {
    return std::uint32_t(key & 0xFF) | (down ? 0x100u : 0u) | std::uint32_t(mode & 3) << 9;
}
std::uint32_t ButtonEvent(int button, bool down) { return std::uint32_t(button & 0xFF) | (down ? 0x100u : 0u) | 0x800u; }

// Runs the extra-button call site as the menu does, with the menu object in esi.
std::uint32_t RunWithMenuInEsi(void* site, void* menu) {
    std::uint32_t result;
    asm volatile("push %%esi\n\tmov %%edi, %%esi\n\tcall *%%ebx\n\tpop %%esi"
                 : "=a"(result)
                 : "b"(site), "D"(menu)
                 : "ecx", "edx", "memory", "cc");
    return result;
}

class PointerInputTest : public hostsim::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        RemoveSdkRegistration();
        plugin_ = std::make_unique<hostsim::Plugin>("pointerinput.asi");
    }
    void TearDown() override {
        if (plugin_ && plugin_->Loaded() && UsesGKeys()) RunSdkStop();
        plugin_.reset();
        RemoveSdkRegistration();
        HostTest::TearDown();
    }

    void Frame() { host::Routine<m::MouseUpdateFn>(m::kMouseUpdateEntry)(pad_); }
    int UsesGKeys() { return plugin_->Get<int(__cdecl*)()>("PointerInput_UsesGKeys")(); }
    const std::uint8_t* NewKeys() { return plugin_->Get<const std::uint8_t*(__cdecl*)()>("PointerInput_GetNewGKeysState")(); }
    const std::uint8_t* OldKeys() { return plugin_->Get<const std::uint8_t*(__cdecl*)()>("PointerInput_GetOldGKeysState")(); }
    int RunSdkStart() { return hostsim::RunSite<int (*)()>(m::kUsSites.sdkStartCall); }
    int RunSdkStop() { return hostsim::RunSite<int (*)()>(m::kUsSites.sdkStopCall); }
    bool KeyTest(hostsim::Addr site, std::uint32_t code) {
        return reinterpret_cast<m::KeyTestFn>(hostsim::SiteTarget(site))(object_, code);
    }
    // Runs the host's name place at `jump`, which the plug-in leaves to the host.
    const char* NameAt(hostsim::Addr jump, std::uint32_t code) {
        return reinterpret_cast<const char*(__cdecl*)(std::uint32_t)>(jump)(code);
    }
    void StartStandinSdk() {
        ASSERT_TRUE(RegisterStandinSdk());
        ASSERT_EQ(RunSdkStart(), 0);
        ASSERT_EQ(UsesGKeys(), 1);
    }
    void Raise(std::uint32_t event) {
        auto raise = Standin<void(__cdecl*)(std::uint32_t)>("StandinRaise");
        ASSERT_NE(raise, nullptr);
        raise(event);
    }
    std::int32_t PadLastUsed() const { return *reinterpret_cast<const std::int32_t*>(pad_ + m::kPadLastUsedTime); }

    std::unique_ptr<hostsim::Plugin> plugin_;
    std::uint8_t pad_[0x200] = {};
    std::uint8_t object_[16] = {};
};

TEST_F(PointerInputTest, OtherExecutableIsRefusedAndNothingIsPatched) {
    plugin_.reset();
    hostsim::ResetHost();
    hostsim::SetVersionWords(0, 0);
    // The whole host image: every site of either build lies inside it.
    const auto image = hostsim::Snapshot(hostsim::kHostLow, hostsim::kHostHigh);
    const std::string path = hostsim::BinDir() + "\\pointerinput.asi";
    HMODULE module = LoadLibraryA(path.c_str());
    EXPECT_EQ(module, nullptr);
    if (module) FreeLibrary(module);
    EXPECT_EQ(hostsim::DescribeDifferences(image, hostsim::kHostLow), "");
}

// A site that no longer holds the call is left as it is and reported; the others still go in.
TEST_F(PointerInputTest, RefusedRedirectionIsReportedAndTheOthersGoIn) {
    plugin_.reset();
    hostsim::ResetHost();
    hostsim::SilenceDebugOutput(reinterpret_cast<const void*>(&RunWithMenuInEsi));
    hostsim::ClearDebugOutput();
    hostsim::FillHost(m::kIsReleasedCall, hostsim::kInt3, 5);
    const hostsim::Addr pressedBefore = hostsim::CallTargetAt(m::kIsPressedCall);
    plugin_ = std::make_unique<hostsim::Plugin>("pointerinput.asi");
    ASSERT_TRUE(plugin_->Loaded());
    char line[80];
    std::snprintf(line, sizeof line, "pointerinput: key tests: redirection at 0x%08X refused\n",
                  static_cast<unsigned>(m::kIsReleasedCall));
    const std::string reported = hostsim::DebugOutput();
    EXPECT_NE(reported.find(line), std::string::npos) << reported;
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(), '\n')) << reported;
    EXPECT_EQ(hostsim::kInt3, host::Read<std::uint8_t>(m::kIsReleasedCall));
    EXPECT_NE(pressedBefore, hostsim::CallTargetAt(m::kIsPressedCall));
}

TEST_F(PointerInputTest, UsBuildSitesPatched) {
    EXPECT_EQ(host::Read<std::uint8_t>(m::kMouseUpdateEntry), 0xE9);
    EXPECT_EQ(host::Read<std::uint8_t>(m::kCapabilityQueryEntry), 0xE9);
    EXPECT_EQ(host::Read<std::uint8_t>(m::kReturnAtOnceRoutine), 0xC3);
    WNDPROC* cell = host::Read<WNDPROC*>(m::kUsSites.windowProcOperand);
    EXPECT_NE(cell, hostsim::UsWindowProcCell());
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(*cell, &hostsim::HostWindowProc);
    EXPECT_EQ(host::Read<WNDPROC*>(m::kEuSites.windowProcOperand), hostsim::EuWindowProcCell());
    // The host's update no longer runs; the wrapped start reaches the host's routine first.
    Frame();
    EXPECT_EQ(hostsim::Rec().Calls("HostMouseUpdate"), 0);
    RunSdkStart();
    EXPECT_EQ(hostsim::Rec().Calls("HostSdkStart"), 1);
    EXPECT_EQ(hostsim::CallTargetAt(m::kEuSites.sdkStartCall) != hostsim::CallTargetAt(m::kUsSites.sdkStartCall), true);
}

TEST_F(PointerInputTest, EuropeanBuildPatchesItsOwnSites) {
    plugin_.reset();
    hostsim::ResetHost();
    hostsim::SetVersionWords(0, 0);
    hostsim::WriteHost<std::uint32_t>(m::kEuVersionWord, m::kVersion10);
    const hostsim::Addr usStart = hostsim::CallTargetAt(m::kUsSites.sdkStartCall);
    plugin_ = std::make_unique<hostsim::Plugin>("pointerinput.asi");
    ASSERT_TRUE(plugin_->Loaded());
    EXPECT_NE(host::Read<WNDPROC*>(m::kEuSites.windowProcOperand), hostsim::EuWindowProcCell());
    EXPECT_EQ(host::Read<WNDPROC*>(m::kUsSites.windowProcOperand), hostsim::UsWindowProcCell());
    EXPECT_EQ(hostsim::CallTargetAt(m::kUsSites.sdkStartCall), usStart);
    EXPECT_NE(hostsim::CallTargetAt(m::kEuSites.sdkStartCall), usStart);
    hostsim::RunSite<int (*)()>(m::kEuSites.sdkStartCall);
    EXPECT_EQ(hostsim::Rec().Calls("HostSdkStart"), 1);
}

TEST_F(PointerInputTest, HandOverOncePerFrame) {
    Acc().x = 2;
    Acc().y = -4;
    Acc().left = 1;
    Acc().wheel = 120;
    Acc().wheelUp = 1;
    Frame();
    EXPECT_EQ(New().x, 2.0f);
    EXPECT_EQ(New().y, -4.0f);
    EXPECT_EQ(New().left, 1);
    EXPECT_EQ(New().wheelUp, 1);
    EXPECT_EQ(New().wheel, 120.0f);
    EXPECT_EQ(Acc().x, 0.0f);
    EXPECT_EQ(Acc().wheel, 0.0f);
    EXPECT_EQ(Acc().wheelUp, 0);
    EXPECT_EQ(Acc().left, 1) << "buttons keep their state";
    Frame();
    EXPECT_EQ(Old().x, 2.0f);
    EXPECT_EQ(New().x, 0.0f);
    EXPECT_EQ(New().left, 1);
    EXPECT_EQ(New().wheelUp, 0);

    hostsim::WriteHost<std::int32_t>(m::kMouseUpdateEnabled, 0);
    Acc().x = 9;
    Frame();
    EXPECT_EQ(New().x, 0.0f) << "no hand-over while the host's flag is 0";
    EXPECT_EQ(Acc().x, 9.0f);
}

TEST_F(PointerInputTest, InversionUnlessTheHostObjectSuppressesIt) {
    struct Case {
        bool invertX, invertY;
        std::uint8_t suppress;
        float x, y;
    };
    const Case cases[] = {{true, false, 0, -5, 3}, {false, true, 0, 5, -3}, {true, true, 1, 5, 3}};
    for (const Case& c : cases) {
        hostsim::WriteHost<std::uint8_t>(m::kInvertX, c.invertX);
        hostsim::WriteHost<std::uint8_t>(m::kInvertY, c.invertY);
        Mouse().inversionObject[m::kInversionSuppressed] = c.suppress;
        Acc().x = 5;
        Acc().y = 3;
        Frame();
        EXPECT_EQ(New().x, c.x);
        EXPECT_EQ(New().y, c.y);
    }
}

TEST_F(PointerInputTest, LastUsedTimeOnlyWhenTheMouseWasUsed) {
    Mouse().currentTime = 1234;
    Frame();
    EXPECT_EQ(PadLastUsed(), 0);
    Acc().y = 1;
    Frame();
    EXPECT_EQ(PadLastUsed(), 1234);
    Mouse().currentTime = 2000;
    Frame();  // the accumulated movement was handed over: nothing new
    EXPECT_EQ(PadLastUsed(), 1234);
}

TEST_F(PointerInputTest, InjectedRawInputReachesTheHostRecords) {
    WNDPROC* cell = host::Read<WNDPROC*>(m::kUsSites.windowProcOperand);
    ASSERT_NE(cell, nullptr);
    pointertest::GameWindow window(*cell);
    ASSERT_NE(window.Handle(), nullptr);
    Mouse().gameWindow = window.Handle();
    EXPECT_NE(hostsim::RunSite<int (*)()>(m::kMouseSetupCall), 0);
    EXPECT_EQ(hostsim::Rec().Calls("HostMouseSetup"), 0);

    RAWINPUTDEVICE registered[4] = {};
    UINT count = 4;
    ASSERT_EQ(GetRegisteredRawInputDevices(registered, &count, sizeof registered[0]), 1u);
    EXPECT_EQ(registered[0].usUsagePage, 1);
    EXPECT_EQ(registered[0].usUsage, 2);
    EXPECT_EQ(registered[0].dwFlags, static_cast<DWORD>(RIDEV_INPUTSINK));
    EXPECT_EQ(registered[0].hwndTarget, window.Handle());

    pointertest::PumpFor(100);
    Frame();
    Frame();
    // Two movements in one frame add up.
    ASSERT_TRUE(pointertest::SendMouse(3, 0));
    ASSERT_TRUE(pointertest::SendMouse(-1, 2));
    EXPECT_TRUE(pointertest::PumpUntil([] { return Acc().x == 2.0f && Acc().y == 2.0f; }))
        << "accumulated " << Acc().x << ", " << Acc().y;
    Frame();
    EXPECT_EQ(New().x, 2.0f);
    EXPECT_EQ(New().y, 2.0f);
    EXPECT_EQ(Acc().x, 0.0f);
    EXPECT_TRUE(std::count(Mouse().messages.begin(), Mouse().messages.end(), WM_INPUT) >= 2)
        << "every message goes on to the game's procedure";

    // Buttons keep their state across frames until released.
    struct Button {
        DWORD down, up, data;
        std::uint8_t MouseRecord::*field;
    };
    const Button buttons[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0, &MouseRecord::left},
                              {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0, &MouseRecord::right},
                              {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0, &MouseRecord::middle},
                              {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1, &MouseRecord::button4},
                              {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON2, &MouseRecord::button5}};
    for (const Button& b : buttons) {
        ASSERT_TRUE(pointertest::SendMouse(0, 0, b.down, static_cast<int>(b.data)));
        EXPECT_TRUE(pointertest::PumpUntil([&] { return Acc().*b.field == 1; }));
        Frame();
        EXPECT_EQ(New().*b.field, 1);
        Frame();
        EXPECT_EQ(New().*b.field, 1) << "held";
        ASSERT_TRUE(pointertest::SendMouse(0, 0, b.up, static_cast<int>(b.data)));
        EXPECT_TRUE(pointertest::PumpUntil([&] { return Acc().*b.field == 0; }));
        Frame();
        EXPECT_EQ(New().*b.field, 0);
        EXPECT_EQ(Old().*b.field, 1);
    }

    // Wheel up then down in one frame: amount 0, the up byte from the first packet.
    ASSERT_TRUE(pointertest::SendMouse(0, 0, MOUSEEVENTF_WHEEL, 120));
    EXPECT_TRUE(pointertest::PumpUntil([] { return Acc().wheelUp == 1; }));
    ASSERT_TRUE(pointertest::SendMouse(0, 0, MOUSEEVENTF_WHEEL, -120));
    EXPECT_TRUE(pointertest::PumpUntil([] { return Acc().wheel == 0.0f; }));
    pointertest::PumpFor(50);
    Frame();
    EXPECT_EQ(New().wheel, 0.0f);
    EXPECT_EQ(New().wheelUp, 1);
    EXPECT_EQ(New().wheelDown, 0);
    Frame();
    EXPECT_EQ(New().wheelUp, 0);
}

TEST_F(PointerInputTest, CapabilitiesFromTheDeviceList) {
    std::uint8_t record[20];
    std::memset(record, 0xCC, sizeof record);
    void* result = host::Routine<m::CapabilityQueryFn>(m::kCapabilityQueryEntry)(record);
    EXPECT_EQ(result, record);
    EXPECT_EQ(hostsim::Rec().Calls("HostCapabilityQuery"), 0);
    MouseRecord caps;
    std::memcpy(&caps, record, sizeof caps);
    EXPECT_EQ(caps.wheel, 0.0f);
    EXPECT_EQ(caps.x, 0.0f);
    EXPECT_EQ(caps.y, 0.0f);
    for (int i = 0; i < 7; ++i) EXPECT_LE(record[i], 1) << i;
    // Counted buttons imply the ones below them.
    EXPECT_GE(caps.left, caps.right);
    EXPECT_GE(caps.right, caps.middle);
    EXPECT_EQ(caps.middle, caps.wheelUp);
    EXPECT_EQ(caps.middle, caps.wheelDown);
    EXPECT_GE(caps.middle, caps.button4);
    EXPECT_GE(caps.button4, caps.button5);
    UINT devices = 0;
    GetRawInputDeviceList(nullptr, &devices, sizeof(RAWINPUTDEVICELIST));
    std::vector<RAWINPUTDEVICELIST> list(devices);
    int mice = 0;
    if (devices) {
        const UINT n = GetRawInputDeviceList(list.data(), &devices, sizeof(RAWINPUTDEVICELIST));
        for (UINT i = 0; i < n && n != UINT(-1); ++i) mice += list[i].dwType == RIM_TYPEMOUSE;
    }
    if (mice == 0) {
        EXPECT_EQ(caps.left, 0) << "no mouse, no controls";
    }
    // An unwritable record is handed back untouched.
    EXPECT_EQ(host::Routine<m::CapabilityQueryFn>(m::kCapabilityQueryEntry)(nullptr), nullptr);
}

TEST_F(PointerInputTest, WithoutTheSdkGKeysReportUnused) {
    EXPECT_EQ(RunSdkStart(), 0);
    EXPECT_EQ(UsesGKeys(), 0);
    Frame();
    Frame();
    for (int i = 0; i < pointerinput::kGKeyBlockSize; ++i) {
        ASSERT_EQ(NewKeys()[i], 0);
        ASSERT_EQ(OldKeys()[i], 0);
    }
    EXPECT_FALSE(KeyTest(m::kIsPressedCall, pointerinput::MouseButtonCode(6)));
    EXPECT_FALSE(KeyTest(m::kIsGKeyDownCall, pointerinput::GKeyCode(1, 1)));
    EXPECT_TRUE(KeyTest(m::kIsReleasedCall, pointerinput::MouseButtonCode(6)));
    EXPECT_EQ(RunSdkStop(), 0);
    EXPECT_EQ(hostsim::Rec().Calls("HostSdkStop"), 1);
}

TEST_F(PointerInputTest, HostStartSucceedingLeavesTheSdkAlone) {
    ASSERT_TRUE(RegisterStandinSdk());
    Mouse().hostSdkStartResult = 5;
    const int inits = StandinCount("StandinInits");
    EXPECT_EQ(RunSdkStart(), 1);
    EXPECT_EQ(UsesGKeys(), 0);
    EXPECT_EQ(StandinCount("StandinInits"), inits);
}

TEST_F(PointerInputTest, StandinSdkKeyPressMovesFromNewToOld) {
    StartStandinSdk();
    const int shutdowns = StandinCount("StandinShutdowns");
    Mouse().currentTime = 777;
    Raise(GKeyEvent(1, true, 1));
    Frame();
    EXPECT_EQ(NewKeys()[20], 1);
    EXPECT_EQ(OldKeys()[20], 0);
    EXPECT_EQ(PadLastUsed(), 777) << "a frame with only a G-key pressed counts as use";
    Frame();
    EXPECT_EQ(OldKeys()[20], 1);
    EXPECT_TRUE(KeyTest(m::kIsGKeyDownCall, 0x4C470101u));
    for (hostsim::Addr site : m::kIsGKeyDownCalls) EXPECT_TRUE(KeyTest(site, 0x4C470101u)) << std::hex << site;
    EXPECT_FALSE(KeyTest(m::kIsGKeyDownCall, 0x4C470201u));
    Raise(GKeyEvent(1, false, 1));
    Frame();
    EXPECT_EQ(NewKeys()[20], 0);

    // Mouse button 6 through the SDK: key test, redefinition with the menu in esi.
    Raise(ButtonEvent(6, true));
    Frame();
    EXPECT_TRUE(KeyTest(m::kIsPressedCall, 0x4C478006u));
    EXPECT_FALSE(KeyTest(m::kIsReleasedCall, 0x4C478006u));
    std::uint8_t menu[0x1B00] = {};
    EXPECT_EQ(RunWithMenuInEsi(hostsim::SiteTarget(m::kExtraButtonCall), menu), 0x4C478006u);
    EXPECT_EQ(*reinterpret_cast<std::uint32_t*>(menu + m::kMenuNewButtonCode), 0x4C478006u);
    Frame();
    EXPECT_EQ(RunWithMenuInEsi(hostsim::SiteTarget(m::kExtraButtonCall), menu), 0u) << "held, not new";
    EXPECT_EQ(*reinterpret_cast<std::uint32_t*>(menu + m::kMenuNewButtonCode), 0u);

    // Redefinition: the host found no key, a G-key went down this frame.
    Raise(GKeyEvent(3, true, 2));
    Frame();
    const auto redefinition = [] { return hostsim::RunSite<std::uint32_t (*)()>(m::kRedefinitionKeyCall); };
    EXPECT_EQ(redefinition(), 0x4C470203u);
    Mouse().hostRedefinitionCode = 0x20;
    EXPECT_EQ(redefinition(), 0x20u) << "the host's key wins";

    EXPECT_EQ(RunSdkStop(), 0);
    EXPECT_EQ(UsesGKeys(), 0);
    EXPECT_EQ(StandinCount("StandinShutdowns"), shutdowns + 1);
}

TEST_F(PointerInputTest, SdkEventsOutsideTheBlockAreIgnored) {
    StartStandinSdk();
    for (std::uint32_t e : {ButtonEvent(0, true), ButtonEvent(21, true), ButtonEvent(255, true), GKeyEvent(0, true, 1),
                            GKeyEvent(30, true, 1), GKeyEvent(1, true, 0), GKeyEvent(255, true, 3), 0xFFFFFFFFu}) {
        Raise(e);
    }
    Frame();
    for (int i = 0; i < pointerinput::kGKeyBlockSize; ++i) ASSERT_EQ(NewKeys()[i], 0) << i;
    // Bindings naming no key of the block are never pressed.
    for (std::uint32_t code : {0x4C4780FFu, 0x4C478000u, 0x4C47041Du, 0x4C47011Eu}) {
        EXPECT_FALSE(KeyTest(m::kIsPressedCall, code));
        EXPECT_FALSE(KeyTest(m::kIsGKeyDownCall, code));
    }
}

TEST_F(PointerInputTest, HostAnswersComeFirstAndNamesOfButtons4And5AndTheHostsNamePlacesUntouched) {
    Mouse().hostPressedCode = 0x41;
    EXPECT_TRUE(KeyTest(m::kIsPressedCall, 0x41));
    EXPECT_TRUE(KeyTest(m::kIsGKeyDownCall, 0x41));
    EXPECT_FALSE(KeyTest(m::kIsPressedCall, 0x42));
    EXPECT_GE(hostsim::Rec().Calls("HostKeyTest"), 3);
    EXPECT_STREQ(hostsim::RunSite<const char* (*)()>(m::kButton4NameCall), "MOUSE BTN 4");
    EXPECT_STREQ(hostsim::RunSite<const char* (*)()>(m::kButton5NameCall), "MOUSE BTN 5");
    // Where the host keeps the key code at its name places is not known: they stay the host's.
    for (hostsim::Addr jump : m::kCodeNameJumps) {
        EXPECT_STREQ(NameAt(jump, 0x4C478006u), hostsim::kHostCodeName) << std::hex << jump;
        EXPECT_STREQ(NameAt(jump, 0x4C47031Du), hostsim::kHostCodeName) << std::hex << jump;
    }
}

}  // namespace
