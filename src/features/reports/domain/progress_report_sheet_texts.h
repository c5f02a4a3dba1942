#pragma once

// The texts the progress report options sheet derives from its state: the draft client summary,
// the context panel's chips, the starting revision and the reference's file-name part.
//
//     summaryField->setPlainText(progressReportDraftSummary(pack));

#include "features/programme/domain/programme_task.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::reports {

// The generated client summary: position, works, past-due tasks, weather, open records and
// outstanding variations. The pack's content switches do not change it.
QString progressReportDraftSummary(const ProgressReportPack& pack);

// The first four names joined by ", ", then " and N further items" for the rest;
// "no items currently recorded" for none.
QString progressReportTaskNames(const QList<programme::ProgrammeTask>& tasks);

// "1 open RFI is ..." or "3 open RFIs are ...".
QString progressReportCountText(int count, const QString& plural, const QString& singular);

// The initials of the first two words of a title ("Project Manager" gives "PM"), or the fallback.
QString progressReportShortRoleLabel(const std::optional<QString>& title, const QString& fallback);

// A team member's name as clients see it, "Not set" for blank or placeholder names.
QString progressReportCleanProjectText(const std::optional<QString>& name);

// dd/MM/yy, "Not set" without a date.
QString progressReportShortDate(const std::optional<QDate>& date);

// The revision a new sheet starts with: the default trimmed; blank or "Draft 1" give "Draft".
QString progressReportDefaultIssueStatus(const QString& defaultRevision);

// A reference made safe for a file name: runs of other characters than A-Z, a-z, 0-9, ".", "_"
// and "-" become one "-", edge dashes dropped; "report" when nothing is left.
QString progressReportFilePart(const QString& reference);

} // namespace corvane::reports
