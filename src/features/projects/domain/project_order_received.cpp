/*
 * Derives what a project's order-received fields start from, plus the money text shown beside
 * them. Each function takes the project as an optional and answers for a new one first, then tries
 * its sources in a fixed order until one applies. Nothing is stored or changed, so the calls can
 * come in any order.
 */
#include "features/projects/domain/project_order_received.h"

#include "features/projects/domain/project_form_parsers.h"

#include <QLocale>

namespace corvane::projects {

namespace {

bool isAboveZero(const std::optional<ProjectNumber>& value) {
    return value && numberValue(*value) > 0;
}

} // namespace

QStringList orderReceivedStatuses() {
    return {kAwaitingPo, kLoiReceived, kPoReceived};
}

QString initialOrderReceivedStatus(const std::optional<Project>& project) {
    if (!project) {
        return kAwaitingPo;
    }
    const QString reference = project->purchaseOrderReference.value_or(QString()).trimmed();
    if (orderReceivedStatuses().contains(reference)) {
        return reference;
    }
    // Only the older spellings are matched without regard to case; a blank or unknown reference
    // drops through to the project's status.
    const QString lower = reference.toLower();
    if (lower == QLatin1String("yes") || lower == QLatin1String("po recieved")) {
        return kPoReceived;
    }
    if (lower == QLatin1String("loi recieved")) {
        return kLoiReceived;
    }
    return project->status == ProjectStatus::Active ? kPoReceived : kAwaitingPo;
}

std::optional<ProjectNumber> currentAuthorisedValue(const std::optional<Project>& project) {
    if (!project) {
        return std::nullopt;
    }
    // LOI and PO values of 0 count as no authorisation, so the contract value is tried next. One
    // above 0 is enough to hand both over for adding.
    if (isAboveZero(project->letterOfIntentValue) || isAboveZero(project->purchaseOrderValue)) {
        return addProjectNumbers(project->letterOfIntentValue, project->purchaseOrderValue);
    }
    if (project->contractValue) {
        return project->contractValue;
    }
    return project->originalTenderSum;
}

std::optional<ProjectNumber> authorisationBaseline(const std::optional<Project>& project) {
    if (!project) {
        return std::nullopt;
    }
    // Presence alone decides here, so a tender sum of 0 is still the baseline.
    if (project->originalTenderSum) {
        return project->originalTenderSum;
    }
    if (project->contractValue) {
        return project->contractValue;
    }
    return project->purchaseOrderValue;
}

QString gbpMoneyText(const ProjectNumber& value) {
    // A fixed locale keeps the grouping the same on every machine.
    static const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    return QStringLiteral("GBP ") + british.toString(numberValue(value), 'f', 2);
}

} // namespace corvane::projects
