/*
 * Turns the stored programme text and the statement document into trade names and per-trade
 * progress. The programme readers decode the text, walk the tasks that can carry a cost trade and
 * group them by normalised trade key, so differing spellings with one key count as one trade.
 * cvrSourceTrades then adds the approved variation trades whose keys the programme lacks. The
 * functions hold no shared state, and each name list is sorted just before it is returned.
 */
#include "features/cvr/domain/cvr_programme_sources.h"

#include "core/money/cvr_trade.h"
#include "core/time/calendar.h"
#include "features/cvr/domain/cvr_document_fields.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvane::cvr {

namespace {

// The task maps of the programme that can carry a cost trade, with their trimmed trade.
QList<std::pair<const Json*, QString>> programmeTradeTasks(const Json& state) {
    // The pairs point into the caller's document, so the state must outlive the returned list;
    // both callers hold it in a local variable while they loop.
    QList<std::pair<const Json*, QString>> tasks;
    const Json& list = json::member(state, "tasks");
    if (!state.is_object() || !list.is_array()) {
        return tasks;
    }
    for (const Json& task : list) {
        if (!task.is_object() || cvrText(json::member(task, "type")).toLower() == u"section") {
            continue;
        }
        const QString trade = cvrText(json::member(task, "trade")).trimmed();
        if (includeProgrammeTrade(trade)) {
            tasks.append({&task, trade});
        }
    }
    return tasks;
}

Json decodedProgrammeState(const std::optional<QString>& programmeStateJson) {
    if (!programmeStateJson || programmeStateJson->trimmed().isEmpty()) {
        return Json();
    }
    const Json state = json::tryParse(programmeStateJson->toUtf8());
    // Unparsable text becomes a null value, the same as blank text, and programmeTradeTasks finds
    // no tasks in it.
    return state.is_discarded() ? Json() : state;
}

double programmeTaskWeight(const Json& task) {
    const QDate start = calendar::parseIsoDate(cvrText(json::member(task, "startDate")).trimmed());
    const QDate end = calendar::parseIsoDate(cvrText(json::member(task, "endDate")).trimmed());
    if (!start.isValid() || !end.isValid() || end < start) {
        return 1;
    }
    // Both end days count: 1 to 5 March is 4 days apart and weighs 5, and a one-day task weighs 1,
    // not 0.
    return double(start.daysTo(end) + 1);
}

} // namespace

void sortCvrTradeNames(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive) < 0;
    });
}

QStringList programmeTradesFromState(const std::optional<QString>& programmeStateJson) {
    const Json state = decodedProgrammeState(programmeStateJson);
    QStringList names;
    QSet<QString> keys;
    for (const auto& [task, trade] : programmeTradeTasks(state)) {
        const QString key = normaliseCvrTrade(trade);
        if (!keys.contains(key)) {
            keys.insert(key);
            names.append(trade);
        }
    }
    sortCvrTradeNames(names);
    return names;
}

CvrTradeProgress programmeTradeProgressFromState(const std::optional<QString>& programmeStateJson) {
    const Json state = decodedProgrammeState(programmeStateJson);
    struct WeightedProgress {
        QString key;
        double weightedSum = 0;
        double weight = 0;
    };
    QList<WeightedProgress> sums;
    QHash<QString, qsizetype> positionOfKey;
    for (const auto& [task, trade] : programmeTradeTasks(state)) {
        const QString key = normaliseCvrTrade(trade);
        const double actual = std::clamp(cvrNumber(json::member(*task, "actual")), 0.0, 100.0);
        const double weight = programmeTaskWeight(*task);
        auto known = positionOfKey.constFind(key);
        if (known == positionOfKey.constEnd()) {
            // The size is read before the append, so it is the index the new sum is about to take.
            known = positionOfKey.insert(key, sums.size());
            sums.append({key});
        }
        // Longer tasks pull the mean towards themselves: 50 over 10 days and 100 over 5 days add
        // up to 1000 over a weight of 15, about 66.7 rather than the plain mean of 75.
        sums[*known].weightedSum += actual * weight;
        sums[*known].weight += weight;
    }
    CvrTradeProgress progress;
    for (const WeightedProgress& sum : sums) {
        if (sum.weight > 0) {
            progress.append(sum.key, sum.weightedSum / sum.weight);
        }
    }
    return progress;
}

std::optional<double> CvrTradeProgress::of(const QString& tradeKey) const {
    const auto found = byKey.constFind(tradeKey);
    // Empty for a trade without an entry, which a caller can tell from a trade at 0 percent.
    return found == byKey.constEnd() ? std::nullopt : std::optional<double>(*found);
}

// A key must be appended once only: a repeat would leave two entries in the list while the hash
// keeps just the later percentage.
void CvrTradeProgress::append(const QString& tradeKey, double percentage) {
    entries.append({tradeKey, percentage});
    byKey.insert(tradeKey, percentage);
}

QStringList cvrSourceTrades(const std::optional<QString>& programmeStateJson, const Json& statementDocument,
                            const QString& financialStatementId) {
    QStringList names = programmeTradesFromState(programmeStateJson);
    QSet<QString> keys;
    for (const QString& name : names) {
        keys.insert(normaliseCvrTrade(name));
    }
    for (const CvrApprovedVariationSource& source :
         approvedVariationSourcesFromCommercial(statementDocument, financialStatementId)) {
        const QString key = normaliseCvrTrade(source.trade);
        if (!keys.contains(key)) {
            keys.insert(key);
            names.append(source.trade);
        }
    }
    sortCvrTradeNames(names);
    return names;
}

} // namespace corvane::cvr
