// Layout hooks: screen quantities of the 640 x 448 layout computed against the real screen.
// Subtractions are written as a negated add so the FPU operand order cannot be misread.
#include "common/host/screen.h"
#include "common/host/widescreen.h"
#include "scale_state.h"
#include "stubs.h"

namespace wideview {

namespace {

namespace hw = host::widescreen;

// Layout constants of the host's 640 x 448 screen.
const float kTextScaleX = 0.35f;
const float kTextScaleY = 0.95f;
const float kRightAnchorWidth = 210.0f;
const float kGapStep = 17.5f;
const float kGapBase = 44.0f;
const float kFarMarginUnits = 40.0f;
const float kFarFactorUnits = 0.05f;
const float kStatsTop = 136.0f;
const float kStatsTopPad = 20.0f;
const float kStatsRow = 12.0f;
const float kStatsHeight = 72.0f;
constexpr int kStatShownBelow = 102;

}  // namespace

// Two float arguments of a text scale: W scaleX 0.35 at [esp], H scaleY 0.95 at [esp + 4].
__attribute__((naked)) void TextScaleStub() {
    asm volatile(
        "subl $8, %%esp\n\t"
        "fildl %c[width]\n\t"
        "fmuls %c[scaleX]\n\t"
        "fmuls %c[cx]\n\t"
        "fstps (%%esp)\n\t"
        "fildl %c[height]\n\t"
        "fmuls %c[scaleY]\n\t"
        "fmuls %c[cy]\n\t"
        "fstps 4(%%esp)\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [width] "i"(host::screen::kWidth), [height] "i"(host::screen::kHeight),
          [scaleX] "i"(&g_scale.scaleX), [scaleY] "i"(&g_scale.scaleY), [cx] "i"(&kTextScaleX),
          [cy] "i"(&kTextScaleY), [resume] "i"(hw::kTextScaleResume));
}

// ST0 = ST0 - ST0 scaleX 210.
__attribute__((naked)) void RightAnchorStub() {
    asm volatile(
        "fld %%st(0)\n\t"
        "fmuls %c[scaleX]\n\t"
        "fmuls %c[width]\n\t"
        "fchs\n\t"
        "faddp %%st, %%st(1)\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [scaleX] "i"(&g_scale.scaleX), [width] "i"(&kRightAnchorWidth),
          [resume] "i"(hw::kRightAnchorResume));
}

// [esp + 0x10] = 17.5 gapX + 44.
__attribute__((naked)) void GapOffsetStub() {
    asm volatile(
        "flds %c[gapX]\n\t"
        "fmuls %c[step]\n\t"
        "fadds %c[base]\n\t"
        "fstps %c[slot](%%esp)\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [gapX] "i"(&g_scale.gapX), [step] "i"(&kGapStep), [base] "i"(&kGapBase),
          [slot] "i"(hw::kGapOffsetSlot), [resume] "i"(hw::kGapOffsetResume));
}

// ST0 = W farMarginX 40.
__attribute__((naked)) void FarMarginStub() {
    asm volatile(
        "fildl %c[width]\n\t"
        "fmuls %c[farMarginX]\n\t"
        "fmuls %c[units]\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [width] "i"(host::screen::kWidth), [farMarginX] "i"(&g_scale.farMarginX),
          [units] "i"(&kFarMarginUnits), [resume] "i"(hw::kFarMarginResume));
}

// ST0 = ST0 farFactorY 0.05.
__attribute__((naked)) void FarFactorStub() {
    asm volatile(
        "fmuls %c[farFactorY]\n\t"
        "fmuls %c[units]\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [farFactorY] "i"(&g_scale.farFactorY), [units] "i"(&kFarFactorUnits),
          [resume] "i"(hw::kFarFactorResume));
}

// From the height unit u = ST0 scaleY (consumed): first = 136u + 20u, 12u less while the focused
// player's stat byte is below 102, 12u less again while a second player is active and its stat
// byte is below 102; second = first + 72u. first goes to [esp + 4], second to [esp].
__attribute__((naked)) void StatsColumnStub() {
    asm volatile(
        "fmuls %c[scaleY]\n\t"
        "fld %%st(0)\n\t"
        "fmuls %c[top]\n\t"
        "fld %%st(1)\n\t"
        "fmuls %c[topPad]\n\t"
        "faddp %%st, %%st(1)\n\t"
        "pushl %%eax\n\t"
        "movzbl %c[focused], %%eax\n\t"
        "imull %[infoSize], %%eax, %%eax\n\t"
        "cmpb %[shownBelow], %c[statBase](%%eax)\n\t"
        "popl %%eax\n\t"
        "jae 1f\n\t"
        "fld %%st(1)\n\t"
        "fmuls %c[row]\n\t"
        "fchs\n\t"
        "faddp %%st, %%st(1)\n\t"
        "1:\n\t"
        "cmpl $0, %c[secondActive]\n\t"
        "je 2f\n\t"
        "cmpb %[shownBelow], %c[secondStat]\n\t"
        "jae 2f\n\t"
        "fld %%st(1)\n\t"
        "fmuls %c[row]\n\t"
        "fchs\n\t"
        "faddp %%st, %%st(1)\n\t"
        "2:\n\t"
        "fsts 4(%%esp)\n\t"
        "fld %%st(1)\n\t"
        "fmuls %c[height]\n\t"
        "faddp %%st, %%st(1)\n\t"
        "fstps (%%esp)\n\t"
        "fstp %%st(0)\n\t"
        "pushl %[resume]\n\t"
        "ret"
        :
        : [scaleY] "i"(&g_scale.scaleY), [top] "i"(&kStatsTop), [topPad] "i"(&kStatsTopPad),
          [row] "i"(&kStatsRow), [height] "i"(&kStatsHeight),
          [focused] "i"(hw::kFocusedPlayerIndex), [infoSize] "i"(hw::kPlayerInfoSize),
          [statBase] "i"(hw::kPlayerStatByteBase), [shownBelow] "i"(kStatShownBelow),
          [secondActive] "i"(hw::kSecondPlayerActive), [secondStat] "i"(hw::kSecondPlayerStatByte),
          [resume] "i"(hw::kStatsColumnResume));
}

}  // namespace wideview
