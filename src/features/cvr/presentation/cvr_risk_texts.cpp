/*
 * Turns risks and opportunities into the texts and colours the panel shows, and converts entries
 * to and from the editor's draft. Amounts from the record stay in whole pence until they are
 * formatted, while the profit and agreed value arrive as pounds in doubles. The functions keep no
 * state, and none of them changes the record.
 */
#include "features/cvr/presentation/cvr_risk_texts.h"

#include "core/money/cvr_money.h"
#include "features/cvr/presentation/cvr_page_texts.h"

namespace corvane::cvr {

namespace {

// The caller decides the sign and the amount gives just the size, so a negative amount never shows
// two signs: false with -25000 and false with 25000 both read "-£250.00". Zero keeps the sign it
// was given.
QString signedMoney(bool plus, qint64 pence) {
    return (plus ? u'+' : u'-') + cvrMoneyText(CvrMoney::fromPence(pence < 0 ? -pence : pence));
}

} // namespace

QString cvrRiskCollapsedLine(const CvrRecord& record) {
    const qsizetype count = record.risksAndOpportunities.size();
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items")) +
           QStringLiteral(" \u00B7 risk ") + cvrMoneyText(CvrMoney::fromPence(record.riskValuePence())) +
           QStringLiteral(" \u00B7 opportunity ") + cvrMoneyText(CvrMoney::fromPence(record.opportunityValuePence()));
}

QString cvrRiskImpactText(const CvrRiskOpportunity& entry) {
    return signedMoney(entry.isOpportunity(), entry.value.pence());
}

// With a forecast profit of 1000, an agreed value of 10000 and an adjustment of -25000 pence, the
// net difference is "-£250.00" in red, the potential profit 1000 - 250 = £750.00 and the margin
// 750 / 10000 × 100, shown as "7.5%".
QList<CvrRiskTotal> cvrRiskTotals(const CvrRecord& record, double forecastProfit, double currentAgreedValue) {
    const qint64 adjustment = record.riskOpportunityAdjustmentPence();
    const double potentialProfit = forecastProfit + CvrMoney::fromPence(adjustment).pounds();
    // Without an agreed value the division has no meaning, so the margin is set to 0.
    const double potentialMargin = currentAgreedValue == 0 ? 0 : potentialProfit / currentAgreedValue * 100;
    // An adjustment of exactly zero counts as favourable: green here, and a plus sign below.
    const QColor adjustmentColour = adjustment >= 0 ? cvr_colours::green : cvr_colours::red;
    const QColor potentialColour = potentialProfit >= 0 ? cvr_colours::green : cvr_colours::red;
    return {
        {QStringLiteral("Forecast profit"), cvrMoneyText(CvrMoney::fromPounds(forecastProfit)), cvr_colours::blue, false},
        {QStringLiteral("Less risks"), signedMoney(false, record.riskValuePence()), cvr_colours::red, false},
        {QStringLiteral("Add opportunities"), signedMoney(true, record.opportunityValuePence()), cvr_colours::green,
         false},
        {QStringLiteral("Net difference"), signedMoney(adjustment >= 0, adjustment), adjustmentColour, false},
        {QStringLiteral("Potential profit"), cvrMoneyText(CvrMoney::fromPounds(potentialProfit)), potentialColour, true},
        {QStringLiteral("Potential margin"), cvrPagePercentText(potentialMargin) + u'%', potentialColour, true},
    };
}

std::optional<CvrRiskOpportunity> cvrRiskFromDraft(const CvrRiskDraft& draft, const QString& id) {
    const QString description = draft.description.trimmed();
    const qint64 pence = cvrPenceFromString(draft.value);
    if (description.isEmpty() || pence <= 0) {
        return std::nullopt;
    }
    return CvrRiskOpportunity{id, draft.type, description, CvrMoney::fromPence(pence), draft.notes.trimmed()};
}

CvrRiskDraft cvrRiskDraftOf(const CvrRiskOpportunity& entry) {
    const qint64 pence = entry.value.pence();
    return {entry.type, entry.description,
            QString::number(pence / 100) + u'.' + QStringLiteral("%1").arg(std::abs(pence % 100), 2, 10, QChar(u'0')),
            entry.notes};
}

} // namespace corvane::cvr
