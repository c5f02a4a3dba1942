/*
 * Keeps one process-wide list that pairs a match with the recreator for it. Registering replaces
 * the row with an equal match or appends a new one, and a lookup returns the first row that
 * accepts the type.
 */
#include "features/reports/presentation/report_export_recreators.h"

#include "features/reports/presentation/photo_log_report_recreator.h"
#include "features/reports/presentation/site_survey_report_recreator.h"

#include <QList>

#include <utility>

namespace corvane::reports {

namespace {

struct RegisteredRecreator {
    ReportExportRecreatorMatch match;
    ReportExportRecreator recreator;
};

QList<RegisteredRecreator>& registeredRecreators() {
    // The rows whose builders live in features this one already depends on are there from the
    // start; the others register their own.
    static QList<RegisteredRecreator> recreators{{kSiteSurveyRecreatorMatch, siteSurveyReportRecreator()},
                                                 {kPhotoLogRecreatorMatch, photoLogReportRecreator()}};
    return recreators;
}

} // namespace

void registerReportExportRecreator(const ReportExportRecreatorMatch& match, ReportExportRecreator recreator) {
    auto& recreators = registeredRecreators();
    for (RegisteredRecreator& registered : recreators) {
        // Text and prefix flag must both be equal, so an exact and a prefix match on the same text
        // are separate rows. A replaced row keeps its place.
        if (registered.match.reportType == match.reportType && registered.match.matchesPrefix == match.matchesPrefix) {
            registered.recreator = std::move(recreator);
            return;
        }
    }
    recreators.append(RegisteredRecreator{match, std::move(recreator)});
}

void clearReportExportRecreatorsForTesting() {
    // The built-in rows do not come back by themselves, as the static list is initialised only
    // once.
    registeredRecreators().clear();
}

std::optional<ReportExportRecreator> reportExportRecreatorFor(const QString& reportType) {
    for (const RegisteredRecreator& registered : registeredRecreators()) {
        // Order matters: a prefix row "Site Survey" also takes a longer type that a later row
        // names exactly.
        if (registered.match.matches(reportType)) {
            return registered.recreator;
        }
    }
    return std::nullopt;
}

} // namespace corvane::reports
