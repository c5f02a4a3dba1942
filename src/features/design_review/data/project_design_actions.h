#pragma once

// One project's review and actions log: which project may be reviewed, the project's own source
// rows and its one group; and its live notices from the portfolio's delay documents.

#include "features/design_review/domain/action_log_types.h"

#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"
#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <tuple>

namespace corvane::design {

inline const QString kProjectReviewUnavailable = QStringLiteral("Project review is unavailable");
inline const QString kUnsupportedProjectActionSource = QStringLiteral("Unsupported project action source");

// The project whose log the member may see; fails with kProjectReviewUnavailable otherwise, a
// company admin included for a project of another workspace.
extern const Family<AsyncProvider<projects::Project>, QString> actionLogProjectProvider;

// The tables a project's log reads, in that order.
QStringList projectActionSources();

// One project's rows of a source table (key: table, project id), all columns, after the access
// check. The commercial and tender tables hold nothing, unread, without commercial access.
// Re-read on each background sync pulse unless a read runs, the site records also on each of
// their changes.
class ProjectActionSourceRowsNotifier : public AsyncNotifier<QList<Json>> {
public:
    explicit ProjectActionSourceRowsNotifier(std::tuple<QString, QString> key)
        : m_table(std::get<0>(key)), m_projectId(std::get<1>(key)) {}
    QCoro::Task<QList<Json>> build(Ref ref) override;

private:
    QString m_table;
    QString m_projectId;
};
extern const Family<AsyncNotifierProvider<ProjectActionSourceRowsNotifier>, std::tuple<QString, QString>>
    projectActionSourceRowsProvider;

// The project's live notices from the portfolio batch of delay documents; fails with
// kNoticeRegisterUnreadable when the project's document is no object.
extern const Family<AsyncProvider<QList<actions::ProjectActionItem>>, QString> projectNoticeActionsProvider;

// The one group of a project's log (key: project id, the screen's completed-rows choice, which
// only keeps one cached result per view). Re-read on each background sync pulse unless a read
// runs, and on every site-record change. Any failing source fails it.
class ProjectDesignActionsNotifier : public AsyncNotifier<QList<DesignActionGroup>> {
public:
    explicit ProjectDesignActionsNotifier(std::tuple<QString, bool> key)
        : m_projectId(std::get<0>(key)) {}
    QCoro::Task<QList<DesignActionGroup>> build(Ref ref) override;

private:
    QString m_projectId;
};
extern const Family<AsyncNotifierProvider<ProjectDesignActionsNotifier>, std::tuple<QString, bool>>
    projectDesignActionsProvider;

// Shared with the portfolio.
// Not a tender workspace, not archived, not completed.
bool isLiveActionProject(const projects::Project& project, bool tenderWorkspace);
// A stored document: decoded when it is text; a text that is no JSON gives null.
Json decodedActionDocument(const Json& value);
// Health checks whose "source-design" names one of the design records or whose "source-action"
// names one of the rows that are no health checks are dropped: that record stands in the log.
QList<actions::ProjectActionItem> withoutLinkedHealthChecks(const QList<actions::ProjectActionItem>& rows,
                                                            const QList<DesignRecord>& designRecords);
// The rows a group shows of its site records: programme review records left out; in a tender
// workspace only pre-construction records and health checks.
QList<actions::ProjectActionItem> reviewRowsOf(const QList<actions::ProjectActionItem>& records, bool tenderWorkspace);

} // namespace corvane::design
