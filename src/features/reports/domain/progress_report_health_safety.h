#pragma once

// The dated lines of a progress report's health-and-safety text. Shared by the gathering and by
// the pack's copyWith, so an edited text is read by the same rule wherever it comes from.

#include "features/reports/domain/progress_report_pack.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::reports {

// One entry per line that is not blank, trimmed, in order, each with its date.
QList<ProgressReportHealthSafetyEntry> progressReportHealthSafetyEntries(const QString& text);
// The first day/month/year in the line ("3/4/25", "03.04.2025", "3-4-25"); a year below 100 is in
// the 2000s. None when the line has none, or when its numbers make no real date (31/04/25).
std::optional<QDate> dateFromHealthSafetyLine(const QString& line);

} // namespace corvane::reports
