// The host's mouse input: its three 20-byte mouse records, the per-frame mouse update and
// capability query, the window procedure cell, the key-state tests of the controls and the
// controls-menu names. Sites that differ between the 1.0 US and European executables are
// given per build.
#pragma once
#include "memory.h"

namespace host::mousestate {

constexpr Addr kAccumulator = 0xB73404;  // raw accumulator record
constexpr Addr kNewState = 0xB73418;     // this frame
constexpr Addr kOldState = 0xB7342C;     // previous frame
constexpr std::uint32_t kRecordSize = 20;

// Version words: 38079 in the 1.0 US / European executable.
constexpr Addr kUsVersionWord = 0x82457C;
constexpr Addr kEuVersionWord = 0x8245BC;
constexpr std::uint32_t kVersion10 = 38079;

// Routine entries replaced by a jump.
constexpr Addr kMouseUpdateEntry = 0x53F3C0;  // thiscall on the pad object
constexpr Addr kCapabilityQueryEntry = 0x53F2D0;  // stdcall (record*) -> record*

// The host's mouse set-up call, now the raw-input registration, and the routine made to return.
constexpr Addr kMouseSetupCall = 0x74880B;
constexpr Addr kReturnAtOnceRoutine = 0x7469A0;

struct BuildSites {
    Addr windowProcOperand;  // 32-bit operand holding the address of the window procedure cell
    Addr sdkStartCall;       // wrapped: start of the G-key SDK after the host routine (its arguments
                             // and convention unknown: forwarded untouched; its result is read)
    Addr sdkStopCall;        // wrapped: stop of the G-key SDK after the host routine (as above)
};
constexpr BuildSites kUsSites = {0x748454, 0x74872D, 0x748EDA};
constexpr BuildSites kEuSites = {0x7484A4, 0x74877D, 0x748F2A};

// Key-state calls (thiscall (object, key code) -> bool) wrapped for the plug-in's codes.
constexpr Addr kIsPressedCall = 0x5314E0;
constexpr Addr kIsReleasedCall = 0x5315F2;
constexpr Addr kIsGKeyDownCall = 0x531194;  // its routine is remembered for all four calls
constexpr Addr kIsGKeyDownCalls[] = {0x531194, 0x5312A7, 0x5313BE, 0x531422};
constexpr Addr kRedefinitionKeyCall = 0x57E502;  // which key was pressed for redefinition (arguments and
                                                 // convention unknown: forwarded untouched; result read)
constexpr Addr kExtraButtonCall = 0x57E51A;      // which extra mouse button was pressed (menu in esi)
constexpr std::uint32_t kMenuNewButtonCode = 0x1AE0;  // int32 in the menu object

// Controls-menu names.
constexpr Addr kButton4NameCall = 0x52F417;
constexpr Addr kButton5NameCall = 0x52F429;
// Where the host's name routines would jump to name the plug-in's codes. Where the key code is
// kept there and how those routines return are not known, so nothing is written here.
constexpr Addr kCodeNameJumps[] = {0x52F42E, 0x5302E5};

// Per-frame update inputs.
constexpr Addr kMouseUpdateEnabled = 0x8D621C;  // int32; 0: the update does nothing
constexpr Addr kInvertX = 0xBA6744;
constexpr Addr kInvertY = 0xBA6745;
constexpr std::uint32_t kPadLastUsedTime = 0x120;  // int32 in the pad object

// Cells whose 32-bit values the plug-in reads at load.
constexpr Addr kInversionObjectCell = 0x4054DC;  // object; byte +0x5C non-zero suppresses inversion
constexpr std::uint32_t kInversionSuppressed = 0x5C;
constexpr Addr kGlobalRecordCell = 0x619604;     // record; +0x14 points to {window handle, ...}
constexpr std::uint32_t kWindowRecord = 0x14;
constexpr Addr kCurrentTimeCell = 0x53F51C;      // address of the host's time in ms (int32)

using MouseUpdateFn = void(HOST_THISCALL*)(void* pad);
using CapabilityQueryFn = void*(__stdcall*)(void* record);
using KeyTestFn = bool(HOST_THISCALL*)(void* object, std::uint32_t code);

inline bool IsUs10() { return Read<std::uint32_t>(kUsVersionWord) == kVersion10; }
inline bool IsEu10() { return Read<std::uint32_t>(kEuVersionWord) == kVersion10; }

}  // namespace host::mousestate
