/*
 * Holds the record editor's fixed choices as function-local static lists, built on first use and
 * handed out by const reference, so callers share one copy of each. The risk choices also come as
 * a separate list by value, which can be widened by a stored value the fixed list lacks.
 */
#include "features/actions/domain/action_edit_values.h"

namespace corvane::actions {

const QStringList& actionEditTypes() {
    static const QStringList types{
        QStringLiteral("Action"),        QStringLiteral("RFI"),          QStringLiteral("Early warning"),
        QStringLiteral("Variation"),     QStringLiteral("Daily site diary"), QStringLiteral("Site note"),
        QStringLiteral("Photo evidence"), QStringLiteral("Site survey"), QStringLiteral("Snag"),
        QStringLiteral("H&S"),           QStringLiteral("Weather"),
    };
    return types;
}

const QStringList& actionEditStatuses() {
    static const QStringList statuses{
        QStringLiteral("Open"),     QStringLiteral("Awaiting response"), QStringLiteral("In review"),
        QStringLiteral("Issued"),   QStringLiteral("Approved"),          QStringLiteral("Closed"),
        QStringLiteral("No action required"),
    };
    return statuses;
}

const QStringList& actionEditRags() {
    static const QStringList rags{QStringLiteral("Green"), QStringLiteral("Amber"), QStringLiteral("Red")};
    return rags;
}

const QStringList& actionEditOwnerTypes() {
    static const QStringList owners{
        QStringLiteral("TBC / under review"), QStringLiteral("Contractor"),    QStringLiteral("Client"),
        QStringLiteral("Design team"),        QStringLiteral("Consultant"),    QStringLiteral("Subcontractor"),
        QStringLiteral("Supplier"),
    };
    return owners;
}

// A wording removed from this list still shows for a record that holds it, through
// actionEditRiskChoices.
const QStringList& actionEditRiskAllocations() {
    static const QStringList risks{
        QStringLiteral("TBC / under review"), QStringLiteral("Contractor risk"),
        QStringLiteral("Client risk"),        QStringLiteral("Design team risk"),
        QStringLiteral("Shared / mitigation required"), QStringLiteral("No programme risk"),
        QStringLiteral("Record only"),
    };
    return risks;
}

// Appends to a copy, so the shared list keeps its seven values. The match is exact and
// case-sensitive: "Client risk" gives seven choices, "client risk" gives eight with itself last.
// An empty risk is not in the list either and adds an empty choice.
QStringList actionEditRiskChoices(const QString& risk) {
    QStringList choices = actionEditRiskAllocations();
    if (!choices.contains(risk)) {
        choices.append(risk);
    }
    return choices;
}

} // namespace corvane::actions
