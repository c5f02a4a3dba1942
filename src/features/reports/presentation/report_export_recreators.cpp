#include "features/reports/presentation/report_export_recreators.h"

#include <QList>

#include <utility>

namespace corvane::reports {

namespace {

struct RegisteredRecreator {
    ReportExportRecreatorMatch match;
    ReportExportRecreator recreator;
};

QList<RegisteredRecreator>& registeredRecreators() {
    static QList<RegisteredRecreator> recreators;
    return recreators;
}

} // namespace

void registerReportExportRecreator(const ReportExportRecreatorMatch& match, ReportExportRecreator recreator) {
    auto& recreators = registeredRecreators();
    for (RegisteredRecreator& registered : recreators) {
        if (registered.match.reportType == match.reportType && registered.match.matchesPrefix == match.matchesPrefix) {
            registered.recreator = std::move(recreator);
            return;
        }
    }
    recreators.append(RegisteredRecreator{match, std::move(recreator)});
}

void clearReportExportRecreatorsForTesting() {
    registeredRecreators().clear();
}

std::optional<ReportExportRecreator> reportExportRecreatorFor(const QString& reportType) {
    for (const RegisteredRecreator& registered : registeredRecreators()) {
        if (registered.match.matches(reportType)) {
            return registered.recreator;
        }
    }
    return std::nullopt;
}

} // namespace corvane::reports
