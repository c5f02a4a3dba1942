#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The risks and opportunities panel and its editor, without a window.
namespace corvane::cvr {

// "2 items · risk £400.00 · opportunity £150.00".
QString cvrRiskCollapsedLine(const CvrRecord& record);
// "-£400.00" for a risk, "+£150.00" for an opportunity.
QString cvrRiskImpactText(const CvrRiskOpportunity& entry);

struct CvrRiskTotal {
    QString label;
    QString value;
    QColor colour;
    bool emphasised = false;
};
// The six totals under the rows, the potential margin 0.0% without an agreed value.
QList<CvrRiskTotal> cvrRiskTotals(const CvrRecord& record, double forecastProfit, double currentAgreedValue);

// What the editor was given; nothing reaches the record until it is accepted.
struct CvrRiskDraft {
    CvrRiskOpportunityType type = CvrRiskOpportunityType::risk;
    QString description;
    QString value;
    QString notes;
};
inline const QString kCvrRiskEditorError = QStringLiteral("Enter a description and an impact value above zero.");
// The entry the draft makes (trimmed texts, the value's size in whole pence), keeping `id`; none
// when the description is blank or the value not above zero.
std::optional<CvrRiskOpportunity> cvrRiskFromDraft(const CvrRiskDraft& draft, const QString& id);
// The draft an entry is edited from: its value with two decimals.
CvrRiskDraft cvrRiskDraftOf(const CvrRiskOpportunity& entry);

} // namespace corvane::cvr
