/*
 * Holds the wording for the cost table's columns, finds it by column name, and works out how wide
 * cards and tiles must be to fill a row. The lookup runs over the same list that the guide draws,
 * so an edited explanation changes in both places. The width functions subtract the gaps between
 * neighbours before dividing, and must therefore agree with the spacing of the layouts that use
 * them.
 */
#include "features/cvr/presentation/table/cvr_column_guide_entries.h"

#include <utility>

namespace corvane::cvr {

const QList<CvrColumnGuideEntry>& cvrColumnGuideEntries() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The order here is the order of the guide's cards.
    static const QList<CvrColumnGuideEntry> entries = {
        {QStringLiteral("Client income"),
         QStringLiteral("The baseline amount payable by the client for this package before variations.")},
        {QStringLiteral("Approved client variations"),
         QStringLiteral("Approved Financial Statement variations linked to subcontractor trades, plus approved manual "
                        "client variations entered against any CVR row. Open the total to see the full ledger.")},
        {QStringLiteral("Current client value"),
         QStringLiteral("Baseline client income + approved client variations. This is calculated automatically and "
                        "is used for forecast profit and margin.")},
        {QStringLiteral("Baseline cost budget"),
         QStringLiteral("The initial amount budgeted to pay the subcontractor or deliver this cost package.")},
        {QStringLiteral("Budget adjustment"),
         QStringLiteral("The increase or reduction applied to the baseline budget, not the full revised budget. "
                        "Positive adds allowance; negative reduces it.")},
        {QStringLiteral("Budget transfers"),
         QStringLiteral("Money moved between CVR lines; the overall budget does not change.")},
        {QStringLiteral("Revised budget"),
         QStringLiteral("Baseline budget + budget adjustments + budget transfers. This is calculated automatically.")},
        {QStringLiteral("Costs to date"),
         QStringLiteral("Dated invoices, payments and cost adjustments entered so far. Click the total to add or "
                        "review every entry.")},
        {QStringLiteral("Work completed"),
         QStringLiteral("The weighted percentage of work actually recorded as complete against that trade\u2019s "
                        "activities. It is not calculated from programme time elapsed.")},
        {QStringLiteral("Accruals"),
         QStringLiteral("Suggested automatically as the revised budget \u00D7 work completed \u2212 costs to date. A "
                        "negative value means costs have been paid ahead of the recorded work.")},
        {QStringLiteral("Still to pay"),
         QStringLiteral("Forecast final cost less costs paid to date. This includes both accrued work not yet paid "
                        "and forecast future work.")},
        {QStringLiteral("Forecast final"),
         QStringLiteral("The expected final cost: costs to date + accruals + forecast to complete, never below costs "
                        "already entered unless an agreed contra-charge recovery applies.")},
        {QStringLiteral("Variance"),
         QStringLiteral("Revised budget less forecast final cost. Positive is under budget; negative is over "
                        "budget.")},
        {QStringLiteral("Forecast profit"),
         QStringLiteral("Current client income less the forecast final cost for this package.")},
    };
    return entries;
}

std::optional<QString> cvrColumnDescriptionFor(const QString& column) {
    // Both sides must be lower case, since they are compared with lowered names, and each target
    // must equal a lowered entry name or its alias finds nothing.
    static const std::pair<QString, QString> aliases[] = {
        {QStringLiteral("client variations"), QStringLiteral("approved client variations")},
        {QStringLiteral("baseline budget"), QStringLiteral("baseline cost budget")},
        {QStringLiteral("accrual"), QStringLiteral("accruals")},
        {QStringLiteral("cost variance"), QStringLiteral("variance")},
    };
    const QString name = column.trimmed().toLower();
    for (const CvrColumnGuideEntry& entry : cvrColumnGuideEntries()) {
        const QString entryName = entry.column.toLower();
        bool matches = entryName == name;
        // An alias counts only for the entry it points to: " Accrual" becomes "accrual", differs
        // from the entry name "accruals", but matches it through the third pair. The first
        // matching entry in list order wins.
        for (const auto& [alias, target] : aliases) {
            matches = matches || (name == alias && entryName == target);
        }
        if (matches) {
            return entry.explanation;
        }
    }
    return std::nullopt;
}

int cvrColumnGuideCardWidth(int width) {
    // Three cards have two gaps of 12 between them. At 1100 that gives 1076 / 3 = 358, and 3 × 358
    // + 24 = 1098 still fits; rounding up would push the third card onto the next row. From 700
    // two cards share one gap, and below that a card takes the full width.
    if (width >= 1100) {
        return (width - 24) / 3;
    }
    if (width >= 700) {
        return (width - 12) / 2;
    }
    return width;
}

int cvrCostSummaryTileWidth(int width) {
    // The gaps here are 10 wide, so six tiles lose 50, four lose 30 and three lose 20. At 1450 a
    // tile is 1400 / 6 = 233 wide and the row takes 1448. Six tiles thus stand in one, two or
    // three-a-row lines before dropping to a single column under 700.
    if (width >= 1450) {
        return (width - 50) / 6;
    }
    if (width >= 900) {
        return (width - 30) / 4;
    }
    if (width >= 700) {
        return (width - 20) / 3;
    }
    return width;
}

} // namespace corvane::cvr
