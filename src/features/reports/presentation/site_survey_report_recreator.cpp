#include "features/reports/presentation/site_survey_report_recreator.h"

#include "features/actions/presentation/pdf/site_survey_report_pdf.h"
#include "features/reports/presentation/report_export_recreate_sources.h"

namespace corvane::reports {

ReportExportRecreator siteSurveyReportRecreator() {
    return [](ReportExportRecreateInput input) -> QCoro::Task<std::optional<QByteArray>> {
        const SiteSurveySources sources = siteSurveySources(input.siteRecords);
        if (!sources.canRebuild()) {
            co_return std::nullopt;
        }
        QCoro::Task<QByteArray> building = actions::buildProjectSiteSurveyPdf(input.client, sources.drawings, input.project,
                                                                              sources.surveys, input.entry.title());
        const QByteArray bytes = co_await std::move(building);
        co_return std::optional<QByteArray>(bytes);
    };
}

void registerSiteSurveyReportRecreator() { registerReportExportRecreator(kSiteSurveyRecreatorMatch, siteSurveyReportRecreator()); }

} // namespace corvane::reports
