#pragma once

#include "core/json/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The trades and progress a CVR record takes from the project's programme. Blank text, text that
// is not a JSON object, or a document whose "tasks" is no list have no tasks; nothing fails.
namespace corvane::cvr {

// Trade key → duration-weighted mean of the actual progress (0 to 100) of the trade's tasks, in
// the order the trades first appear.
struct CvrTradeProgress {
    QList<std::pair<QString, double>> entries;
    QHash<QString, double> byKey;

    std::optional<double> of(const QString& tradeKey) const;
    void append(const QString& tradeKey, double percentage);
};

// One display name per trade key (the first seen), sorted case-insensitively; section rows and
// trades that never become cost lines left out.
QStringList programmeTradesFromState(const std::optional<QString>& programmeStateJson);
// A task weighs its days from start to end inclusive, or 1 when a date is unreadable or the end
// comes before the start; progress is held between 0 and 100.
CvrTradeProgress programmeTradeProgressFromState(const std::optional<QString>& programmeStateJson);

// The programme trades, joined by the trades of the statement's approved variations that the
// programme lacks (the programme's name wins), sorted case-insensitively: the trades the CVR
// page synchronises a record with.
QStringList cvrSourceTrades(const std::optional<QString>& programmeStateJson, const Json& statementDocument,
                            const QString& financialStatementId);

// Sorted by the lower-cased names, compared by UTF-16 code unit; equal ones keep their order.
void sortCvrTradeNames(QStringList& names);

} // namespace corvane::cvr
