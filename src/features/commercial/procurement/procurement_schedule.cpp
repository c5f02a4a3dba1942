/*
 * Reads rows, hidden trades and programme starts from JSON, merges them into one sorted schedule,
 * and totals placed orders. Trades meet by their normalised key throughout: the readers normalise
 * the hidden keys and the starts, and the merge normalises only the trades of the rows. A caller
 * that builds hidden keys or starts itself must therefore normalise them first, or a trade gets a
 * second row.
 */
#include "features/commercial/procurement/procurement_schedule.h"

#include "core/money/cvr_trade.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace corvane::commercial {

namespace {

// Null reads as empty text, so callers handle it like a blank; a number such as 12 reads as "12".
QString procurementScheduleText(const Json& value) {
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    return value.is_null() ? QString() : json::toQString(value.dump());
}

// Sorts undated rows after every dated row of their trade.
const QDate kProcurementUndatedSortDate(2999, 1, 1);

} // namespace

QString normaliseProcurementTrade(const QString& trade) {
    return cvr::normaliseCvrTrade(trade);
}

QString procurementTradeLabel(const QString& tradeKey) {
    // Skipping empty parts keeps each word at least one character long, which `word[0]` needs, and
    // reduces repeated spaces to one.
    QStringList words = tradeKey.split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
        word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

QList<ProcurementScheduleRow> procurementRowsFromCommercialJson(const Json& document) {
    QList<ProcurementScheduleRow> rows;
    const Json& stored = json::member(document, "procurement_schedule");
    if (!stored.is_array()) {
        return rows;
    }
    for (const Json& element : stored) {
        if (!element.is_object()) {
            continue;
        }
        ProcurementScheduleRow row = ProcurementScheduleRow::fromJson(element);
        // Trimming serves only this test; the row keeps its trade as stored.
        if (!row.trade.trimmed().isEmpty()) {
            rows.append(std::move(row));
        }
    }
    return rows;
}

std::set<QString> procurementExcludedTradeKeysFromCommercialJson(const Json& document) {
    std::set<QString> keys;
    const Json& stored = json::member(document, "procurement_excluded_trades");
    if (!stored.is_array()) {
        return keys;
    }
    for (const Json& element : stored) {
        // Normalised again on reading, so a stored spelling still matches the programme's keys,
        // and spellings of one trade fall together in the set.
        const QString key = normaliseProcurementTrade(procurementScheduleText(element));
        if (!key.isEmpty()) {
            keys.insert(key);
        }
    }
    return keys;
}

QList<ProcurementTradeStart> procurementTradeStartsFromProgrammeState(const std::optional<QString>& programmeStateJson) {
    QList<ProcurementTradeStart> starts;
    if (!programmeStateJson || programmeStateJson->trimmed().isEmpty()) {
        return starts;
    }
    const Json state = json::tryParse(programmeStateJson->toUtf8());
    // Refers into `state`, which has to outlive the loop below.
    const Json& tasks = json::member(state, "tasks");
    if (!state.is_object() || !tasks.is_array()) {
        return starts;
    }
    // Holds positions, not pointers, because appending to `starts` can move its elements.
    QHash<QString, qsizetype> positionOfKey;
    for (const Json& task : tasks) {
        if (!task.is_object() || procurementScheduleText(json::member(task, "type")).toLower() == u"section") {
            continue;
        }
        const QString trade = procurementScheduleText(json::member(task, "trade")).trimmed();
        if (trade.isEmpty() || trade.compare(u"unallocated", Qt::CaseInsensitive) == 0) {
            continue;
        }
        // A "startDate" that is present decides alone: if it is null or unreadable the task is
        // skipped, even when "start_date" holds a date. The test also guards the lookup, as a
        // const object may not be indexed by an absent key.
        const Json& startValue = task.contains("startDate") ? task["startDate"] : json::member(task, "start_date");
        const std::optional<DateTime> start = DateTime::parse(procurementScheduleText(startValue).trimmed());
        if (!start) {
            continue;
        }
        const QString key = normaliseProcurementTrade(trade);
        const auto known = positionOfKey.constFind(key);
        // Starts of 10 May, 3 May and 20 May for one trade append 10 May, lower it to 3 May and
        // ignore the last; the trade keeps its first position.
        if (known == positionOfKey.constEnd()) {
            positionOfKey.insert(key, starts.size());
            starts.append({key, *start});
        } else if (*start < starts[*known].start) {
            starts[*known].start = *start;
        }
    }
    return starts;
}

QList<ProcurementScheduleRow> reconcileProcurementSchedule(const std::set<QString>& hiddenTradeKeys,
                                                           const QList<ProcurementTradeStart>& tradeStarts,
                                                           const QList<ProcurementScheduleRow>& rows) {
    QList<ProcurementScheduleRow> reconciled;
    reconciled.reserve(rows.size() + tradeStarts.size());
    QSet<QString> seenIds;
    for (const ProcurementScheduleRow& row : rows) {
        ProcurementScheduleRow copy = row;
        // The first row with an id keeps it: "a", "a", "b" become "a", a new id, "b". Ids are
        // compared untrimmed.
        if (copy.id.trimmed().isEmpty() || seenIds.contains(copy.id)) {
            copy.id = newProcurementRowId();
        }
        seenIds.insert(copy.id);
        reconciled.append(std::move(copy));
    }

    // Runs parallel to `reconciled`: entry i is the key of row i, so whatever is appended to one
    // must be appended to the other.
    QList<QString> rowKeys;
    rowKeys.reserve(reconciled.size());
    for (const ProcurementScheduleRow& row : reconciled) {
        rowKeys.append(normaliseProcurementTrade(row.trade));
    }
    for (const ProcurementTradeStart& start : tradeStarts) {
        // Rows of a hidden trade stay in the list with the start they had; only the update and the
        // added row are skipped.
        if (hiddenTradeKeys.contains(start.tradeKey)) {
            continue;
        }
        bool hasRow = false;
        // Runs to the end without stopping at a match, since one trade can have a row for each of
        // several suppliers.
        for (qsizetype i = 0; i < reconciled.size(); ++i) {
            if (rowKeys[i] == start.tradeKey) {
                reconciled[i].programmeStartDate = start.start;
                hasRow = true;
            }
        }
        if (!hasRow) {
            // The row shows the label while its key goes into `rowKeys`, so a repeated start for
            // the trade finds this row instead of adding another.
            ProcurementScheduleRow added = ProcurementScheduleRow::blank(start.start, procurementTradeLabel(start.tradeKey));
            reconciled.append(std::move(added));
            rowKeys.append(start.tradeKey);
        }
    }

    struct SortableRow {
        QString loweredTrade;
        QDate criticalDate;
        ProcurementScheduleRow row;
    };
    std::vector<SortableRow> sortable;
    sortable.reserve(reconciled.size());
    for (ProcurementScheduleRow& row : reconciled) {
        // Both sort keys are taken before the row is moved from.
        const QString lowered = row.trade.toLower();
        const QDate critical = row.criticalOrderDate().value_or(kProcurementUndatedSortDate);
        sortable.push_back({lowered, critical, std::move(row)});
    }
    // Rows equal in trade and date keep their incoming order. Trades compare by lower-cased text
    // here, not by the normalised key.
    std::stable_sort(sortable.begin(), sortable.end(), [](const SortableRow& a, const SortableRow& b) {
        const int byTrade = QString::compare(a.loweredTrade, b.loweredTrade, Qt::CaseSensitive);
        return byTrade != 0 ? byTrade < 0 : a.criticalDate < b.criticalDate;
    });
    QList<ProcurementScheduleRow> sorted;
    sorted.reserve(qsizetype(sortable.size()));
    for (SortableRow& entry : sortable) {
        sorted.append(std::move(entry.row));
    }
    return sorted;
}

QMap<QString, Money> placedProcurementOrderValues(const QList<ProcurementScheduleRow>& rows) {
    QMap<QString, Money> totals;
    for (const ProcurementScheduleRow& row : rows) {
        // Written as "not above 0" so that NaN is refused along with zero and negative values.
        if (row.status != ProcurementQuoteStatus::orderPlaced || !row.orderValue || !(*row.orderValue > 0)) {
            continue;
        }
        const std::optional<Money> value = Money::fromDouble(*row.orderValue);
        if (value) {
            // The first value of a trade creates its entry; a trade with no countable order has
            // none.
            totals[normaliseProcurementTrade(row.trade)] += *value;
        }
    }
    return totals;
}

} // namespace corvane::commercial
