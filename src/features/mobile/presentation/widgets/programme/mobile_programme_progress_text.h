#pragma once

#include "features/mobile/domain/mobile_programme.h"
#include "features/programme/domain/programme_progress_band.h"

#include <QColor>
#include <QString>

#include <optional>

namespace corvane::mobile {

// A row's (or the programme's) colour for how far actual trails planned, and its darker form for
// text on a white field.
QColor programmeBandColour(programme::ProgrammeProgressBand band);
QColor programmeBandDarkColour(programme::ProgrammeProgressBand band);

// "Complete" at 100 or more, else "In Progress" / "Not Started" when not behind, else "Behind Plan".
QString programmeProgressStatusWord(double planned, double progress);

// The trimmed trade after "Trade: ", or "Not assigned".
QString programmeTradeLine(const QString& trade);

// The nearest multiple of 5 within 0..100.
int snapProgressToFive(int value);

// The row's dates and working days, or what is missing.
QString programmeDateRange(const MobileProgrammeTask& row);
// "<n> working day(s)" over the row's bars, or over start..finish without bars; at least 1.
QString programmeDurationLabel(const QDate& start, const QDate& finish, const MobileProgrammeTask& row);

// One decimal when at least 0.05 from a whole number, else the whole number; with "%".
QString percentage(double value);
// Actual minus planned with its sign ("+", or U+2212), "<0.1%" for tiny gaps, "0%" when equal.
QString programmeVarianceText(double planned, double actual);

// "<n> of <total> rows complete".
QString programmeSectionCompleteLine(int complete, int total);
// "Add Photo" without photos, else "<n> Photo" / "<n> Photos".
QString programmePhotoButtonLabel(int count);

} // namespace corvane::mobile
