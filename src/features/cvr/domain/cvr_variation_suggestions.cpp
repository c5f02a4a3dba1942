/*
 * Matches approved variation sources to one cost line, by allocated line id or by normalised
 * trade. Suggestions are the uncosted sources of the whole record ranked for the line, whereas
 * linked variations are filtered down to the line itself.
 */
#include "features/cvr/domain/cvr_variation_suggestions.h"

#include "core/money/cvr_money.h"
#include "core/money/cvr_trade.h"

#include <algorithm>
#include <tuple>

namespace corvane::cvr {

namespace {

bool sameTradeAsLine(const CvrApprovedVariationSource& source, const CvrCostLine& line) {
    const QString key = normaliseCvrTrade(line.description);
    // A line whose trade normalises to nothing matches no source; otherwise blank descriptions
    // would pair with blank trades.
    return !key.isEmpty() && normaliseCvrTrade(source.trade) == key;
}

} // namespace

QList<CvrApprovedVariationSource>
cvrApprovedChangeSuggestions(const QList<CvrApprovedVariationSource>& sources, const CvrRecord& record,
                             const CvrCostLine& line) {
    QList<CvrApprovedVariationSource> suggestions =
        uncostedApprovedVariations(sources, cvrCostedVariationSourceKeys(record));
    const auto rank = [&](const CvrApprovedVariationSource& source) {
        // False sorts before true, so each test is negated to put matches first. A source without
        // a line id counts as not allocated here. References are compared as text, and full ties
        // keep document order through the stable sort.
        return std::make_tuple(source.cvrLineId != line.id, !sameTradeAsLine(source, line),
                               source.bqReference);
    };
    std::stable_sort(suggestions.begin(), suggestions.end(),
                     [&](const CvrApprovedVariationSource& a, const CvrApprovedVariationSource& b) {
                         return rank(a) < rank(b);
                     });
    return suggestions;
}

QList<CvrApprovedVariationSource>
cvrLinkedClientVariationSources(const QList<CvrApprovedVariationSource>& sources, const CvrCostLine& line) {
    QList<CvrApprovedVariationSource> linked;
    for (const CvrApprovedVariationSource& source : sources) {
        const bool allocatedHere = source.cvrLineId && *source.cvrLineId == line.id;
        const bool tradeHere =
            !source.cvrLineId && line.section == CvrSection::subcontractors && sameTradeAsLine(source, line);
        if (allocatedHere || tradeHere) {
            linked.append(source);
        }
    }
    return linked;
}

qint64 cvrClientVariationTotalPence(const QList<CvrApprovedVariationSource>& sources) {
    qint64 total = 0;
    for (const CvrApprovedVariationSource& source : sources) {
        // Converting each value before adding keeps the sum in whole numbers: 10.10 and 20.20 give
        // 1010 + 2020 = 3030.
        total += cvrPence(source.value);
    }
    return total;
}

std::optional<QDate> cvrVariationSourceDate(const CvrApprovedVariationSource& source) {
    if (!source.clientRespondedAt || !source.clientRespondedAt->isValid()) {
        return std::nullopt;
    }
    // The day is taken in local time, so an answer late in the evening UTC can fall on the next
    // day.
    return source.clientRespondedAt->toLocal().date();
}

} // namespace corvane::cvr
