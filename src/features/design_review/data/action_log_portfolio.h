#pragma once

// Which projects a member may review in the portfolio, and each source table read once for all
// of them, in batches of project ids; the per-project sources filter these in memory.

#include "features/projects/domain/project.h"

#include "core/backend/client_core.h"
#include "core/json/json.h"
#include "core/state/family.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane::design {

inline constexpr int kPortfolioBatchSize = 100;
inline const QString kUnsupportedPortfolioSource = QStringLiteral("Unsupported portfolio source");

// Every project of the active workspace, archived ones and tender workspaces included, by
// lower-cased name.
extern const AsyncProvider<QList<projects::Project>> workspaceActionPortfolioProvider;

// The ids of the active workspace's tender workspace projects.
extern const AsyncProvider<QSet<QString>> preconstructionActionProjectIdsProvider;

// What the current member may review, in the portfolio's order: every project for a company
// admin; for a manager the projects visible to them and every tender workspace; nothing for
// anyone else, nor before the member has loaded.
extern const AsyncProvider<QList<projects::Project>> designPortfolioProjectsProvider;

// The source tables, in the order the log reads them.
QStringList portfolioStateSources();

// The rows of one source table (the key) for every reviewable project, as read. Re-read on each
// background sync pulse unless a read runs, and the site records on each of their changes. The
// commercial tables hold nothing, unread, for a member without commercial access; another table
// fails with kUnsupportedPortfolioSource.
class PortfolioStateBatchNotifier : public AsyncNotifier<QList<Json>> {
public:
    explicit PortfolioStateBatchNotifier(QString table)
        : m_table(std::move(table)) {}
    QCoro::Task<QList<Json>> build(Ref ref) override;

private:
    QString m_table;
};
extern const Family<AsyncNotifierProvider<PortfolioStateBatchNotifier>, QString> portfolioStateBatchProvider;

// The rows of a batch table under their "project_id", grouped once for every project's source
// (a scan of the whole batch per project made the portfolio cost grow with its square).
extern const Family<AsyncProvider<QHash<QString, QList<Json>>>, QString> portfolioBatchByProjectProvider;

// One project's rows of a source table, read as the batch reads them (columns, order, pages), for
// a project the member may see outside the reviewable portfolio. Throws std::invalid_argument
// (kUnsupportedPortfolioSource) for another table.
QCoro::Task<QList<Json>> readProjectSourceRows(std::shared_ptr<backend::ClientCore> core, QString table,
                                               QString projectId);

} // namespace corvane::design
