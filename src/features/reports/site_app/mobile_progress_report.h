#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_photo_log.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/progress_report_pack.h"
#include "features/variations/data/variation_log.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The site app's full progress report: the client progress report filled from what the site app
// holds for one visit (or one unsaved progress draft) over a reporting period.
namespace corvane::reports {

// Local calendar dates; a time lies within when it is not before the start day's midnight and
// not after the end day's 23:59:59.999.
struct MobileProgressReportPeriod {
    QDate startDate;
    QDate endDate;

    bool contains(const std::optional<DateTime>& time) const;
};

// The end is `endDate`, else the report's raised day; the start is `startDate`, else six days
// before the end.
MobileProgressReportPeriod mobileProgressReportPeriod(const actions::ProjectActionItem& report,
                                                      std::optional<QDate> startDate = std::nullopt,
                                                      std::optional<QDate> endDate = std::nullopt);

bool mobileProgressIsRfi(const actions::ProjectActionItem& record);
// A blank reference shows as "ACT", so such a record counts as an action.
bool mobileProgressIsAction(const actions::ProjectActionItem& record);
bool mobileProgressIsEarlyWarning(const actions::ProjectActionItem& record);
ProgressReportTextItem mobileProgressTextItemFromRecord(const actions::ProjectActionItem& record);
// Details, evidence and the client's answer, one per line; none when all are blank.
std::optional<QString> mobileProgressRecordNotes(const actions::ProjectActionItem& record);
// Owner name and company, trimmed, blanks and repeats left out, joined by " / ".
QString mobileProgressRecordOwner(const actions::ProjectActionItem& record);
// Values by the cost impact's sign: adds for 0 or more, omits (as positive amounts) below 0.
variations::VariationLog mobileProgressVariation(const projects::Project& project,
                                                 const actions::ProjectActionItem& record);
// The mean in whole percent, halves away from zero; 0 for no values.
int mobileRoundedMeanPercent(const QList<double>& values);

// What the asynchronous build reads before assembling.
struct MobileProgressReportSources {
    QList<programme::ProgrammeTask> tasks;
    std::optional<QString> programmeStateJson;
    programme::ProgrammeTitleDefaults defaults;
    DateTime now;
};

// The pack from sources already read; nothing here fails.
ProgressReportPack assembleMobileFullProgressReportPack(const QList<actions::ProjectActionItem>& records,
                                                        const QList<mobile::MobilePhotoLogEntry>& photoEntries,
                                                        const projects::Project& project,
                                                        const actions::ProjectActionItem& report,
                                                        const QSet<QString>& selectedKeys,
                                                        const MobileProgressReportPeriod& period,
                                                        const MobileProgressReportSources& sources);

// Reads the visit's frozen programme (never the live one), the programme document's movements and
// the workspace report defaults, then assembles. Failures of the reads propagate.
QCoro::Task<ProgressReportPack>
buildMobileFullProgressReportPack(QList<actions::ProjectActionItem> records,
                                  QList<mobile::MobilePhotoLogEntry> photoEntries, projects::Project project,
                                  actions::ProjectActionItem report, QSet<QString> selectedKeys,
                                  std::optional<QDate> reportStartDate = std::nullopt,
                                  std::optional<QDate> reportEndDate = std::nullopt);

} // namespace corvane::reports
