#pragma once

// The Potential Event Record dialog and the two record PDFs belong to the event record service,
// which registers them here once it is built. While a function is empty, the controls that need it
// stay disabled ("Log potential event", a logged row's "Edit", both "Record PDF" buttons).

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::delay_logs {

struct DelayLogEventRecordHooks {
    // Stores the record the dialog built and hands back the stored copy; a throw goes to the dialog.
    using SaveRecord = std::function<QCoro::Task<actions::ProjectActionItem>(actions::ProjectActionItem record)>;
    // Shows the Potential Event Record dialog (a new record without `initialItem`) until it closes.
    using ShowNoticeSheet = std::function<QCoro::Task<void>(
        QWidget* context, QList<actions::ProjectActionItem> siteRecords, programme::ProgrammeTitleDefaults defaults,
        std::optional<actions::ProjectActionItem> initialItem, SaveRecord save, projects::Project project)>;
    using BuildPotentialEventRecord = std::function<QCoro::Task<QByteArray>(
        programme::ProgrammeTitleDefaults defaults, actions::ProjectActionItem record, projects::Project project)>;
    // Given the event's JSON, which the service reads as its own submission record.
    using BuildFormalSubmissionRecord = std::function<QCoro::Task<QByteArray>(
        programme::ProgrammeTitleDefaults defaults, projects::Project project, Json eventJson)>;

    ShowNoticeSheet showEarlyWarningNoticeSheet;
    BuildPotentialEventRecord buildPotentialEventRecord;
    BuildFormalSubmissionRecord buildFormalSubmissionRecord;
};

// The hooks registered so far (all empty at start). Pages read them when they draw.
const DelayLogEventRecordHooks& delayLogEventRecordHooks();
void setDelayLogEventRecordHooks(DelayLogEventRecordHooks hooks);

} // namespace corvane::delay_logs
