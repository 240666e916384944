// Host places the widescreen plug-ins (wideview, aspectfix) read, redirect and rewrite: the FOV
// and aspect-ratio calls, the camera FOV loads, the 2D layout's scale operands and the
// device-system's display-mode machinery. Both plug-ins change the same places; they are
// installed as alternatives.
#pragma once
#include "memory.h"

namespace host::widescreen {

// ---- Values ----------------------------------------------------------------------------------
constexpr Addr kAspectRatio = 0xC3EFA4;   // float, the host's screen aspect ratio
constexpr Addr kCurrentFov = 0x8D5038;    // float, the FOV the renderer uses
constexpr Addr kSpriteScaleNumerator = 0x858CE0;  // float, divided by the FOV for sprite sizes

inline float& AspectRatio() { return At<float>(kAspectRatio); }
inline float& CurrentFov() { return At<float>(kCurrentFov); }

// The camera object: an array of camera records (0x238 bytes, FOV at +0xB4) starting 0x174 bytes
// in, and the index byte of the active record.
constexpr Addr kCameraObject = 0xB6F028;
constexpr std::uint32_t kCameraArrayOffset = 0x174;
constexpr std::uint32_t kCameraRecordSize = 0x238;
constexpr std::uint32_t kCameraFovOffset = 0xB4;
constexpr Addr kActiveCameraIndex = 0xB6F081;  // uint8
constexpr Addr kActiveCameraFovBase = kCameraObject + kCameraArrayOffset + kCameraFovOffset;
// Non-zero while the host wants the FOV passed through unwidened.
constexpr Addr kFovWideningBlocked = 0xB6F065;  // uint8

inline std::uint8_t FovWideningBlocked() { return Read<std::uint8_t>(kFovWideningBlocked); }

// ---- Calls redirected to the plug-ins (addresses of the rel32 fields) ------------------------
// Calls of the host's set-FOV routine (one float argument): three both plug-ins redirect, one
// only wideview redirects and one only aspectfix redirects.
constexpr Addr kSetFovCallFields[] = {0x52C977, 0x53BD7B, 0x5BA225};
constexpr Addr kSetFovCallFieldWideview = 0x460306;
constexpr Addr kSetFovCallFieldAspectFix = 0x156D57F;
// Calls of the host's aspect-ratio computation.
constexpr Addr kAspectCallFields[] = {0x53D695, 0x53D7B2, 0x53D967, 0x53E771, 0x53EB1A};

// ---- FOV loads widened in place (wideview) ---------------------------------------------------
// Each site is a 6- or 7-byte FPU load of a camera FOV; the replacement resumes at `resume`.
struct FovLoadSite {
    Addr site;
    Addr resume;
};
constexpr FovLoadSite kFovLoadEaxEcx228A = {0x50AD4A, 0x50AD51};  // fld [eax + ecx + 0x228]
constexpr FovLoadSite kFovLoadEdiB4A = {0x510086, 0x51008C};      // fld [edi + 0xB4]
constexpr FovLoadSite kFovLoadEdiB4B = {0x5102D5, 0x5102DB};      // fld [edi + 0xB4]
constexpr FovLoadSite kFovLoadEsiB4A = {0x513F28, 0x513F2E};      // fld [esi + 0xB4]
constexpr FovLoadSite kFovLoadEsp9C = {0x5143AD, 0x5143B4};       // fld [esp + 0x9C]
constexpr FovLoadSite kFovLoadEaxEcx228B = {0x51497D, 0x514984};  // fld [eax + ecx + 0x228]
constexpr FovLoadSite kFovLoadEsiB4B = {0x51A224, 0x51A22A};      // fld [esi + 0xB4]
constexpr FovLoadSite kFovLoadEsiB4C = {0x52198E, 0x521994};      // fld [esi + 0xB4]
constexpr FovLoadSite kFovLoadActiveCamera = {0x56ED97, 0x56EDA1};  // fld active camera's FOV
constexpr std::uint32_t kFovStackOffset = 0x9C;
constexpr std::uint32_t kFovCameraFieldOffset = 0xB4;
constexpr std::uint32_t kFovIndexedOffset = 0x228;

// After two of the widened loads the tangent is taken directly: FPTAN, drop the 1.0, duplicate,
// short jump over the rest of the replaced code.
struct TangentEdit {
    Addr site;
    std::uint8_t skip;
};
constexpr TangentEdit kTangentEdits[] = {{0x51A240, 0x0C}, {0x56EDA7, 0x01}};

// ---- Sprite projection (wideview) ------------------------------------------------------------
// Two entries into the routine that projects a camera-space point to the screen. The size
// out-pointers lie at [esp + sizeXSlot] / [esp + sizeXSlot + 4]; `dropped` bytes of stack are
// released before returning from the routine.
struct SpriteProjectionSite {
    Addr site;
    std::uint32_t sizeXSlot;
    std::uint32_t dropped;
};
constexpr SpriteProjectionSite kSpriteProjectionA = {0x70CEAD, 0x20, 0x14};
constexpr SpriteProjectionSite kSpriteProjectionB = {0x71DA42, 0x18, 0x0C};

// ---- 2D layout scale operands ----------------------------------------------------------------
// Memory operands (and host data words) that name the host's 640 x 448 scale constants.
// Both plug-ins point them at their own scales. The host holds 164 of each kind for wideview's
// grouping; these are the rows known here, the family continues over the host areas
// 0x43C000-0x4E9FFF, 0x53E000-0x53EFFF, 0x573000-0x57FFFF, 0x580000-0x58FFFF, 0x700000-0x731FFF.
constexpr Addr kHorizontalScaleCodeOperands[] = {0x43CF59, 0x43D10B, 0x4477CF, 0x53E474, 0x573F95};
constexpr Addr kVerticalScaleCodeOperands[] = {0x43CF49, 0x4477B9, 0x4478AE, 0x53E388, 0x573F7F};
// Host data words (0x854000-0x854FFF) holding the horizontal / vertical scale.
constexpr Addr kHorizontalScaleDataWords[] = {0x854828, 0x854868};
constexpr Addr kVerticalScaleDataWords[] = {0x854848, 0x854888};
// Operands reading the horizontal / vertical pixels per virtual unit, and units per pixel.
constexpr Addr kPixelsPerUnitXOperands[] = {0x58E28D, 0x58E2BC, 0x5BA6F0, 0x71A7C7, 0x71A7D5};
constexpr Addr kPixelsPerUnitYOperands[] = {0x58E2AE, 0x58E2CA, 0x5BA6EB, 0x71A798, 0x71A7AF};
constexpr Addr kUnitsPerPixelOperand = 0x5AF8E9;
// Operands pointed at plug-in constants.
constexpr Addr kRadarEdgeOperands[] = {0x714843, 0x714860};  // wideview 3.1, aspectfix 12.0
constexpr Addr kOperandFor24 = 0x573487;
constexpr Addr kOperandFor0_05859375 = 0x5735E6;
constexpr Addr kOperandsFor143[] = {0x58F927, 0x58F99C, 0x58FA02, 0x58FA9B};
// An FPU integer load of the screen width (opcode written before the operand), a load of the
// screen height, and a float load of a host constant (opcode written before the operand).
constexpr Addr kScreenWidthLoadOpcode = 0x578F63;
constexpr Addr kScreenWidthLoadOperand = 0x578F65;
constexpr Addr kScreenHeightOperand = 0x582DFC;
constexpr Addr kHostConstantLoadOpcode = 0x5A8660;
constexpr Addr kHostConstantLoadOperand = 0x5A8662;
constexpr Addr kHostConstantLoaded = 0x8652B0;  // float

// ---- Layout hooks (wideview) -----------------------------------------------------------------
constexpr Addr kTextScaleSite = 0x57A244;
constexpr Addr kTextScaleResume = 0x57A385;
constexpr Addr kRightAnchorSite = 0x574037;
constexpr Addr kRightAnchorResume = 0x574043;
constexpr Addr kGapOffsetSite = 0x5746FE;
constexpr Addr kGapOffsetResume = 0x574706;
constexpr std::uint32_t kGapOffsetSlot = 0x10;
constexpr Addr kFarMarginSite = 0x579CA8;
constexpr Addr kFarMarginResume = 0x579CCA;
constexpr Addr kFarFactorSite = 0x5A881E;
constexpr Addr kFarFactorResume = 0x5A8824;
constexpr Addr kStatsColumnSite = 0x43CFE8;
constexpr Addr kStatsColumnResume = 0x43D095;
// Per-player byte compared by the stats column hook: at 0xB7CEE7 + 400 x (focused player byte).
constexpr Addr kPlayerStatByteBase = 0xB7CEE7;
constexpr std::uint32_t kPlayerInfoSize = 400;
constexpr Addr kFocusedPlayerIndex = 0xB7CD74;  // uint8
constexpr Addr kSecondPlayerActive = 0xB7CF28;  // int32
constexpr Addr kSecondPlayerStatByte = 0xB7D077;  // uint8

// The vertical gauge and the menu selection change; the registers their stubs would read are not
// known here.
constexpr Addr kVerticalGaugeSite = 0x58A68F;
constexpr Addr kMenuSelectionSite = 0x57F2A3;
// Host jump-table entries: five cases of the switch that picks a bar's fill value, the cases
// 13-19 of the switch on the byte at 0xBA8298, and two menu-option handlers.
constexpr Addr kBarFillCaseEntries[] = {0x57B3D0, 0x57B3D4, 0x57B3D8, 0x57B3DC, 0x57B3E0};
constexpr Addr kHudSwitchCaseEntries[] = {0x57C274, 0x57C278, 0x57C27C, 0x57C280,
                                          0x57C284, 0x57C288, 0x57C28C};
constexpr Addr kOptionWrapEntries[] = {0x57D468, 0x57D480};
// Two stores of edx into +0xD8 of a menu object (mov [reg + 0xD8], edx, 6 bytes); the object's
// byte at +0x4B is remembered there.
struct MenuStoreSite {
    Addr site;
    Addr resume;
};
constexpr MenuStoreSite kMenuStoreSites[] = {{0x5736B6, 0x5736BC}, {0x573BDF, 0x573BE5}};
constexpr std::uint32_t kMenuStoreOffset = 0xD8;
constexpr std::uint8_t kMenuRememberedByteOffset = 0x4B;
// A store of ecx into 0x8D6220 (mov [0x8D6220], ecx, 6 bytes), after which the remembered menu
// byte is written into 0xBA6793.
constexpr Addr kMenuByteRestoreSite = 0x7462BF;
constexpr Addr kMenuByteRestoreResume = 0x7462C5;
constexpr Addr kMenuByteRestoreStore = 0x8D6220;  // int32
constexpr Addr kMenuByteDestination = 0xBA6793;   // uint8

// ---- Code edits (wideview) -------------------------------------------------------------------
struct ByteEdit {
    Addr site;
    std::uint8_t value;
};
// Two-byte short jumps EB xx over host code the hooks replace (60 in the host; the family
// continues beyond these rows).
constexpr ByteEdit kShortJumpEdits[] = {{0x52C9BB, 0x10}, {0x745B5B, 0x6E}, {0x7459B0, 0x31},
                                        {0x58B432, 0x69}};
// NOP fills (11 in the host; the family continues beyond these rows).
struct FillEdit {
    Addr site;
    std::uint8_t length;
};
constexpr FillEdit kNopFills[] = {{0x57A471, 2}, {0x57F241, 3}};
// Long jumps E9 with fixed displacements (6 in the host; the family continues beyond these rows).
struct LongJumpEdit {
    Addr site;
    std::uint32_t displacement;
};
constexpr LongJumpEdit kLongJumpEdits[] = {{0x5791CE, 0x148}, {0x57B7AC, 0x1BD}, {0x58BDDC, 0xEC},
                                           {0x58DDD9, 0xF1}};
// Conditional jumps turned into jge / jl.
constexpr ByteEdit kOpcodeEdits[] = {{0x745BD1, 0x7D}, {0x745BD9, 0x7C}};
// Float immediates set to 620.0.
constexpr Addr kRightLimitFloats[] = {0x57F8FC, 0x57FC42};
// The display-mode filter: its compared constant operand and the jump bytes after it.
constexpr Addr kModeFilterOperand = 0x7459A2;
constexpr Addr kModeFilterJumps = 0x7459AD;  // two bytes

// ---- Display modes and the device system -----------------------------------------------------
constexpr Addr kModeCount = 0xC97C40;       // int32
constexpr Addr kModeList = 0xC97C48;        // pointer to 20-byte mode records
constexpr Addr kCurrentModeIndex = 0xC97C18;  // int32
constexpr std::uint32_t kModeRecordSize = 20;
constexpr std::uint32_t kModeWidthOffset = 0;
constexpr std::uint32_t kModeHeightOffset = 4;
constexpr std::uint32_t kModeAspectSlotOffset = 10;  // int16, written by wideview
constexpr std::uint32_t kModeFlagsOffset = 16;

inline std::int32_t ModeCount() { return Read<std::int32_t>(kModeCount); }
inline std::uint8_t* ModeList() { return Read<std::uint8_t*>(kModeList); }
inline std::int32_t CurrentModeIndex() { return Read<std::int32_t>(kCurrentModeIndex); }

// Holds D, the address of the device-system request function (a jump-table dispatch).
constexpr Addr kDeviceSystemPointer = 0x8E249C;
// Offsets from D.
namespace device {
constexpr std::uint32_t kBoundByte = 0x0C;        // highest request code the dispatch accepts
constexpr std::uint32_t kTableOperand = 0x19;     // address of the jump table
constexpr std::uint32_t kJumpTable = 0xAAC;       // 28 entries
constexpr std::uint32_t kJumpTableEntries = 28;
constexpr std::uint32_t kRequest1Code = 0x532;
constexpr std::uint32_t kSuccessExit = 0x330;
constexpr std::uint32_t kFailureExit = 0xAA0;
constexpr std::uint32_t kModeSelectStore = 0x4F2;  // 6-byte store of the mode index
constexpr std::uint32_t kModeSelectResume = 0x4F8;
constexpr std::uint32_t kEnumerateModesCall = 0x172;  // E8 to G
constexpr std::uint32_t kReleaseModesCall = 0x919;    // E8 to R
// Request frame: the integer argument and the out-pointer, as the request function holds them.
constexpr std::uint32_t kRequestArgument = 0x48C;
constexpr std::uint32_t kRequestOut = 0x484;
}  // namespace device
// From R, the mode-list release routine: R+1..R+8 push a register, clear it and load the list
// pointer; the routine goes on at R+9.
constexpr std::uint32_t kReleaseReplacedOffset = 1;
constexpr std::uint32_t kReleaseReplacedLength = 8;

inline Addr DeviceSystem() { return Read<Addr>(kDeviceSystemPointer); }
using EnumerateModesFn = void(__cdecl*)();

// ---- aspectfix -------------------------------------------------------------------------------
constexpr Addr kHudScaleXDerived = 0x866C84;  // float, hudScaleX x 110.9954944
inline float& HudScaleXDerived() { return At<float>(kHudScaleXDerived); }
constexpr Addr kSpriteSizeFlag = 0x70CEEF;    // byte set to 1
constexpr Addr kHalfFovOperand = 0x514986;
// NOP spans written at attach.
constexpr FillEdit kAspectFixNopFills[] = {{0x745BC9, 2}, {0x745B81, 6}};
// The stub storing the FOV ratio into EBX and +0xF4 of the object in ESI.
constexpr Addr kFovRatioSite = 0x52C9F1;
constexpr Addr kFovRatioResume = 0x52C9F7;
constexpr std::uint32_t kFovRatioField = 0xF4;
// Horizontal HUD operands left alone when "gta_iv_hud.asi" is present.
constexpr Addr kHudOperandsWithoutIvHud[] = {0x5834BC, 0x58A443, 0x58A5DA, 0x58A6E0,
                                             0x58A793, 0x58A830, 0x58A8E1, 0x58A984};
// The further horizontal (161) and vertical (168) HUD operands start with the scale data words
// above; the families continue over 0x43xxxx-0x4Exxxx, 0x50xxxx (vertical), 0x53xxxx, 0x57xxxx,
// 0x580000-0x59FFFF and 0x70xxxx-0x73xxxx.

}  // namespace host::widescreen
