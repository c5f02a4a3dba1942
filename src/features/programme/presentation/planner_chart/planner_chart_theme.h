/*
 * Gives the chart's widgets shared sizes as compile-time constants and shared colours as small
 * functions that build a QColor from a 0xAARRGGBB value on each call. No colour object exists at
 * global scope, so there is no start-up order to mind. Some colours have equal values under
 * separate names, and changing one leaves the others as they are.
 */
#pragma once

#include <QColor>

// The programme chart's sizes and colours, in one place.
namespace corvane::programme::chart_theme {

// Sizes in logical pixels.
inline constexpr double kRowHeight = 56;
inline constexpr double kDayWidth = 28;
inline constexpr double kCompactDayWidth = 22;
inline constexpr double kHeaderHeight = 74;
// The month band and the day band together fill the header: 24 + 50 = 74, which is kHeaderHeight.
// Change the three together.
inline constexpr double kMonthBandHeight = 24;
inline constexpr double kDayBandHeight = 50;
inline constexpr double kFooterHeight = 62;
inline constexpr double kHorizontalScrollbarHeight = 18;
inline constexpr double kVerticalScrollbarThickness = 12;
inline constexpr double kHeaderGripWidth = 10;
inline constexpr double kHeaderDragChipMaxWidth = 170;
inline constexpr int kHeaderLiftDelayMs = 500;
inline constexpr int kJumpToTodayMs = 250;
inline constexpr double kMilestoneBarWidth = 24;
inline constexpr double kMilestoneBaselineWidth = 18;
inline constexpr int kMaxBarDays = 1000;

// The planner's accent and today colours.
inline QColor accent() { return QColor::fromRgba(0xFF6C63FF); }
// todayLegendHover has the same red, green and blue at alpha 0x14, about 8 percent, so a new today
// colour has to be set in both.
inline QColor todayLine() { return QColor::fromRgba(0xFF2563EB); }
inline QColor titleText() { return QColor::fromRgba(0xFF111827); }
inline QColor mutedText() { return QColor::fromRgba(0xFF64748B); }
inline QColor rule() { return QColor::fromRgba(0xFFE1E5EE); }

// Date header.
inline QColor monthBandFill() { return QColor::fromRgba(0xFFEEF2FF); }
inline QColor headerWorkedByException() { return QColor::fromRgba(0xFFDDFBE8); }
inline QColor headerWorkedByExceptionEdge() { return QColor::fromRgba(0xFF22C55E); }
inline QColor workedByExceptionMark() { return QColor::fromRgba(0xFF16A34A); }
inline QColor headerShutdown() { return QColor::fromRgba(0xFFFFE4E6); }
inline QColor headerBankHoliday() { return QColor::fromRgba(0xFFFFEBC2); }
inline QColor headerNotWorked() { return QColor::fromRgba(0xFFF2F4F7); }
inline QColor headerWorking() { return QColor::fromRgba(0xFFF8FAFC); }

// Chart background.
inline QColor columnWorkedByException() { return QColor::fromRgba(0xFFEAFBF1); }
// The same pink as headerShutdown and shutdownFill, so header cell, column and overlay match as
// long as the three are changed together.
inline QColor columnShutdown() { return QColor::fromRgba(0xFFFFE4E6); }
// Paler than headerBankHoliday, unlike the shutdown pair, which is equal.
inline QColor columnBankHoliday() { return QColor::fromRgba(0xFFFFF7E6); }
inline QColor columnNotWorked() { return QColor::fromRgba(0xFFF7F8FB); }
inline QColor dayDivider() { return QColor::fromRgba(0xFFE1E5EE); }
// programme_row.cpp holds the same value as its own kActivityRule for the line under an activity
// row. A change here does not reach it.
inline QColor rowLine() { return QColor::fromRgba(0xFFE9EDF5); }

// Shutdown overlay.
inline QColor shutdownFill() { return QColor::fromRgba(0xFFFFE4E6); }
inline QColor shutdownReason() { return QColor::fromRgba(0xFF881337); }

// The custom horizontal scrollbar.
inline QColor scrollTrack() { return QColor::fromRgba(0xFFEEF1F6); }
inline QColor scrollThumbActive() { return QColor::fromRgba(0xFF667085); }
inline QColor scrollThumbIdle() { return QColor::fromRgba(0xFFAAB3C2); }
// The shared vertical scrollbar.
inline QColor verticalScrollTrack() { return QColor::fromRgba(0xFFEEF1F6); }
inline QColor verticalScrollThumb() { return QColor::fromRgba(0xFF98A2B3); }

// The today legend under the pointer.
inline QColor todayLegendHover() { return QColor::fromRgba(0x142563EB); }

// The header cell lifted for a reorder.
inline QColor dragChip() { return QColor::fromRgba(0xFF111827); }

} // namespace corvane::programme::chart_theme
