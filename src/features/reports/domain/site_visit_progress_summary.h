#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_options.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/progress_report_pack.h"
#include "features/reports/domain/site_visit_records.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A site visit's frozen programme turned back into programme rows, the options its programme
// document prints with, and the visit's progress summary pack. Pure and total: malformed
// snapshots, dates and week numbers give empty lists or absent values, never errors.
namespace corvane::reports {

// The snapshot's "tasks" completed with the project's ids and a name, in report order; rows
// without an id are dropped and elements that are not maps skipped.
QList<programme::ProgrammeTask> desktopProgrammeTasksFromSnapshot(const projects::Project& project,
                                                                  const std::optional<actions::ProjectActionItem>& source);
// Section order (absent as 0), start, end (absent after every date), then name.
void sortDesktopProgrammeSnapshotTasks(QList<programme::ProgrammeTask>& tasks);

// "A4" and "A1" (trimmed, any case) select those sizes; anything else A3.
ProgrammePageSize desktopProgrammePageSize(const QString& text);
// Portrait when the text holds "portrait" anywhere, in any case; else landscape.
ProgrammePageOrientation desktopProgrammeOrientation(const QString& text);
std::optional<QString> desktopProgrammePdfWeekNumber(const actions::ProjectActionItem& visit);
// The whole programme with the company's header choices and the project's team.
ProgrammeReportOptions visitProgrammeReportOptions(const projects::Project& project, const programme::ProgrammeTitleDefaults& defaults,
                                                   const actions::ProjectActionItem& visit);

// Base64 after the first comma (or the whole text), strictly decoded; none on any failure, so
// a photo known only by its web address carries no image.
std::optional<QByteArray> desktopBytesFromImageSource(const QString& source);

// The open actions and RFIs among the carried-forward items and then the site notes, once each.
QList<actions::ProjectActionItem> visitOpenMatters(const QList<actions::ProjectActionItem>& carried,
                                                   const QList<actions::ProjectActionItem>& siteNotes);
// "Linked activity: ...", "<n> delay days noted" and "Risk: ..." joined with ". "; none when empty.
std::optional<QString> visitProgrammeRiskLine(const actions::ProjectActionItem& record);
// The pack the visit's progress summary PDF is written from.
ProgressReportPack visitProgressSummaryPack(const QList<actions::ProjectActionItem>& carried, const programme::ProgrammeTitleDefaults& defaults,
                                            const QList<actions::ProjectActionItem>& own, const QList<SitePhotoLogEntry>& photoEntries,
                                            const QList<programme::ProgrammeTask>& tasks, const projects::Project& project,
                                            const actions::ProjectActionItem& visit);

} // namespace corvane::reports
