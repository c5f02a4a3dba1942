#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_programme.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/report/programme_report_options.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

// The site app's reads of the project's programme document and its programme of works: the rows
// it updates on site, the rows a visit's document prints, and the document itself.
namespace corvane::mobile {

// The rows of the project's programme document as of now (Clock), in document order; empty when
// there is no usable document. Only the read of the document can fail.
QCoro::Task<QList<MobileProgrammeTask>> loadMobileProgrammeTasks(QString projectId);

// The rows a programme document prints: the source's frozen rows when it has any; else, when
// allowed, the live document's rows as of `asOf` (now when none). Never fails.
QCoro::Task<QList<programme::ProgrammeTask>>
loadMobileProgrammePdfTasks(projects::Project project, std::optional<DateTime> asOf = std::nullopt,
                            std::optional<actions::ProjectActionItem> snapshotSource = std::nullopt,
                            bool useLiveProgrammeFallback = true);

// "A4" and "A1" (trimmed, any case) give those sizes; anything else A3.
reports::ProgrammePageSize mobileProgrammePageSize(const QString& text);
// Portrait only for the trimmed text "portrait" in any case.
reports::ProgrammePageOrientation mobileProgrammeOrientation(const QString& text);

struct MobileProgrammePrint {
    // Progress to print in place of the stored one, by row id.
    QHash<QString, int> actualByTaskId;
    bool preview = true;
    // A visit's report: its frozen programme only, and its week on the page.
    std::optional<actions::ProjectActionItem> report;
    // Where the frozen programme is read from, when not the report itself.
    std::optional<actions::ProjectActionItem> snapshotSource;
};

// The project's programme of works on the workspace's report defaults, previewed as
// "<slug>-programme.pdf" and entered in the register as "Adjusted Programme" (today as its
// reference). A report without frozen rows prints nothing: the message shows over `context`
// while it is still there, and none is returned. The writer's and the preview's failures are
// thrown.
QCoro::Task<std::optional<QByteArray>> printMobileProgrammeReport(QWidget* context, projects::Project project,
                                                                  MobileProgrammePrint print = {});

} // namespace corvane::mobile
