/*
 * Holds plain numbers that can be used at compile time, the colours as 0xAARRGGBB and the sizes as
 * whole units; `argb` turns a colour into a `QColor` where one is needed.
 */
#pragma once
// The master programme table's fixed colours and geometry, in one place so the table, its
// dialogs and its tests agree.
#include <QColor>

namespace corvane::master_programme::master_theme {

// Uses `fromRgba` because the `QColor` constructor that takes a number ignores its alpha. For
// example, 0xFFF7F9FC gives alpha 255, red 247, green 249 and blue 252. A colour written without
// the leading FF would come out fully transparent.
inline QColor argb(quint32 value) {
    return QColor::fromRgba(value);
}

constexpr int tableWidth = 2671;
constexpr int headerHeight = 96;
constexpr int groupBandHeight = 30;
constexpr int rowHeight = 88;
constexpr int timelineWidth = 1200;

constexpr quint32 stripedRow = 0xFFF7F9FC;
constexpr quint32 headerGroupBand = 0xFF0F172A;
constexpr quint32 headerGroupText = 0xFFE2E8F0;
constexpr quint32 headerBand = 0xFFF1F5F9;
constexpr quint32 headerText = 0xFF334155;
constexpr quint32 cellRule = 0xFFE2E8F0;
constexpr quint32 titleText = 0xFF0F172A;
constexpr quint32 bodyText = 0xFF475569;
constexpr quint32 notAssigned = 0xFF94A3B8;
constexpr quint32 deleteText = 0xFFDC2626;

constexpr quint32 amColour = 0xFF6D5EF7;
constexpr quint32 pmColour = 0xFF1D8FFF;
constexpr quint32 qsColour = 0xFF00A88F;
constexpr quint32 slate = 0xFF64748B;

constexpr quint32 healthNone = 0xFF94A3B8;
constexpr quint32 healthBehind = 0xFFEF4444;
constexpr quint32 healthOn = 0xFF22C55E;

constexpr quint32 weekHeadingEven = 0xFFF8FAFD;
constexpr quint32 weekHeadingOdd = 0xFFEDF3F9;
constexpr quint32 weekStripeEven = 0xFFFFFFFF;
constexpr quint32 weekStripeOdd = 0xFFF9FBFD;
constexpr quint32 barGrey = 0xFFE2E8F0;
constexpr quint32 todayLine = 0xFFFF4B55;

constexpr quint32 legendSiteManager = 0xFF2563EB;

} // namespace corvane::master_programme::master_theme
