#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What a trade contractor's completion review shows and sends: the trade filter, the working list
// of completion photos and the updated records of a trade update.
namespace corvane::actions {

// The trade filter's value for every trade.
inline const QString kAllTradesFilter = QStringLiteral("__all_trades__");

// The owner name trimmed when not blank, else the owner type trimmed.
QString tradeNameForItem(const ProjectActionItem& record);
// kAllTradesFilter, then the distinct trade names that are not blank, by their lower-cased text.
QStringList tradeFilterOptions(const QList<ProjectActionItem>& recordsInScope);
// Every record for kAllTradesFilter, else the records whose trade name is the filter exactly.
QList<ProjectActionItem> tradeFilteredItems(const QList<ProjectActionItem>& records, const QString& filter);

// The list without the entry at `index`; unchanged when the index is outside it.
QStringList withoutTradeCompletionPhoto(QStringList photos, qsizetype index);

// A completion entry that can be shown: an inline image whose bytes decode, with its position in
// the list it came from.
struct DisplayableCompletionPhoto {
    qsizetype entryIndex = 0;
    QByteArray bytes;
};
QList<DisplayableCompletionPhoto> displayableCompletionPhotos(const QStringList& entries);

// What the reviewer entered for one snag: the comment field (none without one) and the working
// photo list (none: the stored completion photos).
struct TradeCompletionInput {
    std::optional<QString> comment;
    std::optional<QStringList> photos;
};

// Every record in scope, in order, through snagWithTradeCompletionUpdate with its trimmed comment
// (blank is none), its photos, the one `time`, the responder and signature trimmed. The PDF's
// copies (`addJournal` false) add no trade entry.
QList<ProjectActionItem> tradeUpdatedRecords(const QList<ProjectActionItem>& recordsInScope,
                                             const QHash<QString, TradeCompletionInput>& inputs, const DateTime& time,
                                             const QString& responder, const QString& signature, bool addJournal);

// {"id", "status", "client_journal"} per updated record, in order: its whole journal, the snag
// metadata with its completion photo list (empty when none). The backend adds only the trade
// entries it does not hold yet (known by their time) and takes the photo list as sent.
Json tradeUpdateRows(const QList<ProjectActionItem>& updatedRecords);

} // namespace corvane::actions
