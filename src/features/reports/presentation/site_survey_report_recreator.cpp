/*
 * Supplies the rebuild of site survey reports as a lambda without captures: it chooses the
 * records, loads their media and builds the PDF, taking all it needs from the input.
 */
#include "features/reports/presentation/site_survey_report_recreator.h"

#include "features/actions/presentation/pdf/site_survey_report_pdf.h"
#include "features/reports/presentation/report_export_recreate_sources.h"

namespace corvane::reports {

ReportExportRecreator siteSurveyReportRecreator() {
    return [](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
        SiteSurveySources sources = siteSurveySources(input.siteRecords);
        // Drawings alone end here, before any media is loaded.
        if (!sources.canRebuild()) {
            co_return std::nullopt;
        }
        // Photos and plans kept in storage since the report was first issued are loaded first:
        // the document cannot be built from stored references.
        if (input.resolveMedia) {
            // Both lists are resolved in one call and split again by count, which relies on the
            // result keeping length and order. With 3 surveys and 2 drawings, the first 3 are
            // surveys and the rest drawings.
            const qsizetype surveyCount = sources.surveys.size();
            QList<actions::ProjectActionItem> both = sources.surveys + sources.drawings;
            QCoro::Task<QList<actions::ProjectActionItem>> resolving = input.resolveMedia(std::move(both));
            const QList<actions::ProjectActionItem> resolved = co_await std::move(resolving);
            sources.surveys = resolved.mid(0, surveyCount);
            sources.drawings = resolved.mid(surveyCount);
        }
        QCoro::Task<QByteArray> building = actions::buildProjectSiteSurveyPdf(input.client, sources.drawings, input.project,
                                                                              sources.surveys, input.entry.title());
        const QByteArray bytes = co_await std::move(building);
        co_return std::optional<QByteArray>(bytes);
    };
}

// Uses the same match as the built-in row, so it replaces that recreator, or adds it again after
// the list was cleared.
void registerSiteSurveyReportRecreator() { registerReportExportRecreator(kSiteSurveyRecreatorMatch, siteSurveyReportRecreator()); }

} // namespace corvane::reports
