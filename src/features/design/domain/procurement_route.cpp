/*
 * Converts a project's procurement route and a company's procurement mode to stored names and
 * labels and back, and decides when design management applies. Each parser tries the values of its
 * list against the name function, so names are spelled in one place. Anything unrecognised becomes
 * the undecided value.
 */
#include "features/design/domain/procurement_route.h"

namespace corvane::design {

QString procurementRouteName(ProcurementRoute route) {
    switch (route) {
    case ProcurementRoute::Traditional:
        return QStringLiteral("traditional");
    case ProcurementRoute::DesignBuild:
        return QStringLiteral("designBuild");
    case ProcurementRoute::Unconfirmed:
        // Leaving the switch instead of using a default lets a compiler warn about an unhandled
        // route, while the final return still covers a value outside the enum.
        break;
    }
    return QStringLiteral("unconfirmed");
}

QString procurementRouteLabel(ProcurementRoute route) {
    switch (route) {
    case ProcurementRoute::Traditional:
        return QStringLiteral("Traditional");
    case ProcurementRoute::DesignBuild:
        return QStringLiteral("Design & Build");
    case ProcurementRoute::Unconfirmed:
        break;
    }
    return QStringLiteral("Not confirmed");
}

// No stored value, or one in other letter case such as "Traditional", gives Unconfirmed. A new
// route must also join allProcurementRoutes(), or its own name would parse as Unconfirmed.
ProcurementRoute parseProcurementRoute(const std::optional<QString>& stored) {
    for (ProcurementRoute route : allProcurementRoutes()) {
        if (stored && *stored == procurementRouteName(route)) {
            return route;
        }
    }
    return ProcurementRoute::Unconfirmed;
}

QList<ProcurementRoute> allProcurementRoutes() {
    return {ProcurementRoute::Unconfirmed, ProcurementRoute::Traditional, ProcurementRoute::DesignBuild};
}

// A traditional or unconfirmed route still qualifies when `contractorDesign` is set.
bool designManagementApplies(ProcurementRoute route, bool contractorDesign) {
    return route == ProcurementRoute::DesignBuild || contractorDesign;
}

QString companyProcurementModeName(CompanyProcurementMode mode) {
    switch (mode) {
    case CompanyProcurementMode::Traditional:
        return QStringLiteral("traditional");
    case CompanyProcurementMode::DesignBuild:
        return QStringLiteral("designBuild");
    case CompanyProcurementMode::Both:
        break;
    }
    return QStringLiteral("both");
}

QString companyProcurementModeLabel(CompanyProcurementMode mode) {
    switch (mode) {
    case CompanyProcurementMode::Traditional:
        return QStringLiteral("Traditional only");
    case CompanyProcurementMode::DesignBuild:
        return QStringLiteral("Design & Build only");
    case CompanyProcurementMode::Both:
        break;
    }
    return QStringLiteral("Both \u2014 choose for each project");
}

// Falls back to Both, the mode that leaves the choice to each project, so an unreadable setting
// does not restrict the company to one route.
CompanyProcurementMode parseCompanyProcurementMode(const std::optional<QString>& stored) {
    for (CompanyProcurementMode mode : allCompanyProcurementModes()) {
        if (stored && *stored == companyProcurementModeName(mode)) {
            return mode;
        }
    }
    return CompanyProcurementMode::Both;
}

QList<CompanyProcurementMode> allCompanyProcurementModes() {
    return {CompanyProcurementMode::Both, CompanyProcurementMode::Traditional, CompanyProcurementMode::DesignBuild};
}

} // namespace corvane::design
