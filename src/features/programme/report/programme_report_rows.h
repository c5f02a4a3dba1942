#pragma once

#include "core/time/date_time.h"
#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QList>

// Which programme rows a document prints, how they fall into pages, and the figures worked out
// once per document from them.
namespace corvane::reports {

struct ProgrammeReportOptions;
struct ProgrammePageMetrics;

// Exactly the type "section": the writer's one test of a heading row.
bool isProgrammeSectionRow(const programme::ProgrammeTask& task);
bool hasProgrammeDates(const programme::ProgrammeTask& task);

// Leaves out finished tasks when asked, and dated rows wholly before or after the print range.
QList<programme::ProgrammeTask> programmeTasksInRange(const QList<programme::ProgrammeTask>& tasks,
                                                      const ProgrammeReportOptions& options);

// The first page's rows, then each later page's; one empty page for no rows.
QList<QList<programme::ProgrammeTask>> programmePageChunks(const QList<programme::ProgrammeTask>& rows,
                                                           const ProgrammePageMetrics& metrics);

struct ProgrammeDateWindow {
    QDate first;
    QDate last;
};

// The print range, else the dated rows' span, else now to four weeks on.
ProgrammeDateWindow programmeDateWindow(const QList<programme::ProgrammeTask>& rows,
                                        const ProgrammeReportOptions& options, const DateTime& now);

struct OverallProgrammeProgress {
    int planned = 0;
    int actual = 0;
};

OverallProgrammeProgress programmeOverallProgress(const QList<programme::ProgrammeTask>& rows,
                                                  const DateTime& now);

struct ProgrammeFocus {
    QList<programme::ProgrammeTask> pastDue;
    QList<programme::ProgrammeTask> liveNow;
    QList<programme::ProgrammeTask> nextSevenDays;
};

// Open dated tasks that are overdue, running today, or starting within the next seven days.
ProgrammeFocus programmeFocus(const QList<programme::ProgrammeTask>& rows, const QDate& today);

} // namespace corvane::reports
