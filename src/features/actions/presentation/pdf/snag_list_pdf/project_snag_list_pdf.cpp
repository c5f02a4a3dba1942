/*
 * Produces the snag list by checking the media, loading the workspace's defaults and running the
 * shared register builder. The two overloads differ only in where the day comes from: the shorter
 * one reads the clock and hands over to the other.
 */
#include "features/actions/presentation/pdf/snag_list_pdf/project_snag_list_pdf.h"

#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/action_register_pdf.h"

namespace corvane::actions {

QCoro::Task<QByteArray> buildProjectSnagListPdf(backend::SupabaseClient* client, QList<ProjectActionItem> projectRecords,
                                                projects::Project project, QList<ProjectActionItem> snags, QString title, QDate today) {
    ProjectActionItemsRepository::requireResolvedActionMedia(projectRecords + snags);
    // Taken before the project is moved into the builder, and held in the coroutine frame while
    // the load is suspended.
    const std::optional<QString> workspaceId = project.workspaceId;
    QCoro::Task<programme::ProgrammeTitleDefaults> loading = loadActionPdfDefaults(client, workspaceId);
    programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    QCoro::Task<QByteArray> building =
        buildActionRegisterPdf(std::move(defaults), std::move(projectRecords), std::move(snags), std::move(project), std::move(title),
                               false, today);
    const QByteArray bytes = co_await std::move(building);
    co_return bytes;
}

QCoro::Task<QByteArray> buildProjectSnagListPdf(backend::SupabaseClient* client, QList<ProjectActionItem> projectRecords,
                                                projects::Project project, QList<ProjectActionItem> snags, QString title) {
    // Read once before any waiting, so a build that runs past midnight still uses one day
    // throughout.
    const QDate today = Clock::instance().today();
    QCoro::Task<QByteArray> building = buildProjectSnagListPdf(client, std::move(projectRecords), std::move(project),
                                                               std::move(snags), std::move(title), today);
    const QByteArray bytes = co_await std::move(building);
    co_return bytes;
}

} // namespace corvane::actions
