// Places, sizes, fonts and fixed texts of the two windows, in pixels.
#pragma once

namespace iplconv::win {

struct Box {
    int x, y, width, height;
};

inline constexpr wchar_t kMainCaption[] = L"Plexa";
inline constexpr Box kMainWindow = {271, 236, 529, 284};  // screen position, client size
inline constexpr wchar_t kMainFontFace[] = L"MS Sans Serif";
inline constexpr int kMainFontHeight = 11;
inline constexpr Box kHeaderList = {8, 8, 513, 121};
inline constexpr Box kRecordList = {8, 8, 513, 249};
inline constexpr int kStatusBarHeight = 19;
inline constexpr int kStatusPanelWidth = 50;
inline constexpr wchar_t kStatusText[] = L" Loaded ...";

inline constexpr wchar_t kConvertingCaption[] = L"Converting ...";
inline constexpr Box kConvertingWindow = {219, 270, 489, 265};
inline constexpr wchar_t kConvertingFontFace[] = L"Arial";
inline constexpr int kConvertingFontHeight = 9;
inline constexpr Box kConvertingText = {8, 8, 473, 249};
// "Show Converting ..." places the window this far right of and below the main window's corner.
inline constexpr int kConvertingOffset = 22;

}  // namespace iplconv::win
