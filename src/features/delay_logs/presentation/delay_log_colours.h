#pragma once

// The colours of the delay log's statuses and signal sources.

#include <QColor>
#include <QString>

namespace corvane::delay_logs {

inline constexpr QRgb kDelayViolet = 0xFF6C63FF;
inline constexpr QRgb kDelayRed = 0xFFFF4D4F;
inline constexpr QRgb kDelayGreen = 0xFF22C55E;
inline constexpr QRgb kDelayBlue = 0xFF20A7DB;
inline constexpr QRgb kDelayAmber = 0xFFFFA000;

// A submission status: green when agreed or closed, red when rejected or withdrawn, blue while with
// the client, amber when more is asked, violet for anything else ("Draft", "Disputed").
QColor delayStatusColour(const QString& status);
// A linked commercial line's status, by the words it contains (agreement tested first).
QColor linkedCommercialStatusColour(const QString& status);
// The accent of a potential delay signal's card, by its source.
QColor signalSourceColour(const QString& source);

// `colour` at `opacity` (0..1) of its alpha: the tints of pills and selected rows.
QColor delayTint(const QColor& colour, double opacity);

} // namespace corvane::delay_logs

namespace corvane::delay_logs {

// The light portal colours the workspace draws in, whatever the app-wide theme.
QColor delayTitleColour();
QColor delayBodyColour();
QColor delayMutedColour();
QColor delayDividerColour();

} // namespace corvane::delay_logs
