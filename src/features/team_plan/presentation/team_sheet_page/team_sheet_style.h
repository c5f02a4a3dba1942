#pragma once

#include <QColor>

namespace corvane::team_plan {

// The look of the planning views in one place.
namespace team_sheet_style {
// Day and night cells carry a white mark, and the day green is also the colour of an available line's text.
inline const QColor kDay{0x15, 0x80, 0x3D};
inline const QColor kNight{0x03, 0x69, 0xA1};
inline const QColor kSplit{0x6D, 0x5D, 0xFB};
inline const QColor kToPlace{0xF3, 0xC9, 0x69};
inline const QColor kTraining{0x7C, 0x3A, 0xED};
inline const QColor kAnnualLeave{0xF5, 0x9E, 0x0B};
inline const QColor kSickLeave{0xEF, 0x44, 0x44};
inline const QColor kEmptyCell{0xEE, 0xF2, 0xF6};
inline const QColor kCellBorder{0xD0, 0xD5, 0xDD};
inline const QColor kAccent{0x6C, 0x63, 0xFF};
// The accent deep enough to carry white text (a trade initial, the drop chip).
inline const QColor kAccentFill{0x5B, 0x52, 0xF0};
inline constexpr int kWideLayoutWidth = 780;
inline constexpr int kWidePoolWidth = 1050;
inline constexpr int kMinimumSheetWidth = 1160;
} // namespace team_sheet_style

} // namespace corvane::team_plan
