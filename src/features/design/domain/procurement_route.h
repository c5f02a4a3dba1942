#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvane::design {

// The route of one lead, tender or project, stored by its name.
enum class ProcurementRoute { Unconfirmed, Traditional, DesignBuild };

QString procurementRouteName(ProcurementRoute route);
QString procurementRouteLabel(ProcurementRoute route);
// The route whose name equals `stored` exactly; unconfirmed for anything else or none.
ProcurementRoute parseProcurementRoute(const std::optional<QString>& stored);
QList<ProcurementRoute> allProcurementRoutes();

// Design management applies on design and build, or wherever contractor-designed packages are
// flagged, whatever the route.
bool designManagementApplies(ProcurementRoute route, bool contractorDesign);

// The company's default route for new leads and projects, stored by its name.
enum class CompanyProcurementMode { Both, Traditional, DesignBuild };

QString companyProcurementModeName(CompanyProcurementMode mode);
QString companyProcurementModeLabel(CompanyProcurementMode mode);
// The mode whose name equals `stored` exactly (letter case counts); both for anything else.
CompanyProcurementMode parseCompanyProcurementMode(const std::optional<QString>& stored);
QList<CompanyProcurementMode> allCompanyProcurementModes();

} // namespace corvane::design
