#pragma once

#include "core/pdf/page_format.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <QDate>
#include <QString>

#include <optional>

// The texts of a programme page's header and table cells.
namespace corvane::reports {

struct ProgrammeReportOptions;

// The first run of digits without leading zeros ("W07" gives "7"), else the trimmed text ("TBC").
QString programmeNormalisedWeekNumber(const std::optional<QString>& weekNumber);
// The subtitle or "Programme of Works", then " | Week " and the week number when there is one.
QString programmeTitle(const ProgrammeReportOptions& options);
// "Revision " and the reference with a line break, or nothing.
QString programmeRevisionText(const std::optional<QString>& revisionReference);
// The address without a leading repeat of the project name; none when nothing is left. The name
// is only cut off where a word ends, so "Riverside Houses" keeps its "s".
std::optional<QString> programmeHeadingAddress(const QString& address, const QString& projectName);
// "Project Manager: name | phone | e-mail" and the site manager's line; none without values.
std::optional<QString> programmeProjectManagerLine(const ProgrammeReportOptions& options);
std::optional<QString> programmeSiteManagerLine(const ProgrammeReportOptions& options);

struct ProgrammeVarianceLine {
    QString text;
    QString colour;
};

// Actual minus planned: "-5% variance" in red, "+0% variance" in green.
ProgrammeVarianceLine programmeVarianceLine(int planned, int actual);

// Narrow portrait pages (A4 portrait) take the compact header.
bool usesCompactProgrammeHeader(const pdf::PageFormat& page);
// The revision, "Issued dd.MM.yyyy", then "Page n of m".
QString programmeIssueBlock(const std::optional<QString>& revisionReference, const QDate& today, int page,
                            int pages);
// "No working period - reason: 1 Aug 26 - 14 Aug 26".
QString programmeNonWorkingPeriodKeyText(const programme::ProgrammeNonWorkingPeriod& period);
// Actual progress "/" planned progress as of today, then "%".
QString programmeFocusProgressText(const programme::ProgrammeTask& task, const QDate& today);

// "dd/MM/yy", or "-" without a date.
QString programmeCellDate(const std::optional<QDate>& date);
// Calendar days both counted: "3d" below five, then whole weeks and days ("0w 5d", "1w", "1w 3d").
QString programmeDurationLabel(const std::optional<QDate>& start, const std::optional<QDate>& end);

} // namespace corvane::reports
