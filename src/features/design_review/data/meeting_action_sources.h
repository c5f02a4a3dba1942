#pragma once

// A project's site records and programme tasks as the review log and the health check read them,
// and whether the member may edit its actions. Each is one per project id and dropped when
// nothing watches it.

#include "features/actions/domain/project_action_item.h"
#include "features/programme/domain/programme_task.h"

#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <tuple>

namespace corvane::design {

// One project's rows of a source table (key: table, project id), read as the portfolio batch
// reads them; for a project outside the reviewable portfolio. Re-read on each background sync
// pulse unless a read runs, the site records also on each of their changes. Unlike the log's
// projectActionSourceRowsProvider it asks no review right: the backend's rules decide.
class MeetingOwnSourceRowsNotifier : public AsyncNotifier<QList<Json>> {
public:
    explicit MeetingOwnSourceRowsNotifier(std::tuple<QString, QString> key)
        : m_table(std::get<0>(key)), m_projectId(std::get<1>(key)) {}
    QCoro::Task<QList<Json>> build(Ref ref) override;

private:
    QString m_table;
    QString m_projectId;
};
extern const Family<AsyncNotifierProvider<MeetingOwnSourceRowsNotifier>, std::tuple<QString, QString>>
    meetingOwnSourceRowsProvider;

// The project's programme tasks from the portfolio's programme state, else its task rows; fails
// with kProgrammeFormatUnreadable for a state that is no object with a task list.
extern const Family<AsyncProvider<QList<programme::ProgrammeTask>>, QString> meetingProgrammeTasksProvider;

// The project's site records for the log: from the portfolio batch for a reviewable project, else
// the project's own rows (so an assigned editor sees its health checks too); variation records
// with the statement's notes when the member sees commercial figures; health checks showing their
// design source; removed checks and drawing records left out. Re-read on each background sync
// pulse unless a read runs, and on every site-record change.
class ProjectMeetingActionsNotifier : public AsyncNotifier<QList<actions::ProjectActionItem>> {
public:
    explicit ProjectMeetingActionsNotifier(QString projectId)
        : m_projectId(std::move(projectId)) {}
    QCoro::Task<QList<actions::ProjectActionItem>> build(Ref ref) override;

private:
    QString m_projectId;
};
extern const Family<AsyncNotifierProvider<ProjectMeetingActionsNotifier>, QString> projectMeetingActionsProvider;

// The backend's answer whether the member may edit the project's actions: true only for a reply
// of exactly true; a failed call leaves it in its error state (no right).
extern const Family<AsyncProvider<bool>, QString> meetingActionEditProvider;

} // namespace corvane::design
