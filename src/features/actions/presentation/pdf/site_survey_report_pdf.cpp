/*
 * Loads the workspace's title defaults and passes them, with the records, to the shared register
 * builder. The media check comes first, so a record that is not ready stops the report before any
 * request is made.
 */
#include "features/actions/presentation/pdf/site_survey_report_pdf.h"

#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/actions/presentation/pdf/action_register_pdf.h"

namespace corvane::actions {

QCoro::Task<QByteArray> buildProjectSiteSurveyPdf(backend::SupabaseClient* client, QList<ProjectActionItem> contextRecords,
                                                  projects::Project project, QList<ProjectActionItem> surveyRecords, QString title) {
    // Joins the lists into a temporary, so it has to run before they are moved from below.
    ProjectActionItemsRepository::requireResolvedActionMedia(surveyRecords + contextRecords);
    programme::ProgrammeTitleDefaults defaults;
    // Without a client the default-constructed values stand and nothing is awaited.
    if (client) {
        QCoro::Task<programme::ProgrammeTitleDefaults> loading = loadActionPdfDefaults(client, project.workspaceId);
        defaults = co_await std::move(loading);
    }
    QCoro::Task<QByteArray> building = buildActionRegisterPdf(std::move(defaults), std::move(contextRecords), std::move(surveyRecords),
                                                              std::move(project), std::move(title));
    const QByteArray bytes = co_await std::move(building);
    co_return bytes;
}

} // namespace corvane::actions
