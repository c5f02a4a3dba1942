/*
 * Works out what the trade review shows and sends, as free functions that hold no state and return
 * new values. A record's trade name feeds both the filter options and the filtering, so the two
 * agree on spelling. For an update, tradeUpdatedRecords merges the reviewer's inputs into copies
 * of the records, and tradeUpdateRows turns those copies into the JSON rows to send.
 */
#include "features/actions/presentation/client_review/trade_review_rules.h"

#include "features/actions/domain/snag_meta.h"
#include "features/actions/media/inline_image_bytes.h"

#include <algorithm>

namespace corvane::actions {

// Empty when both fields are blank. Such a record adds no filter option and shows only under
// kAllTradesFilter.
QString tradeNameForItem(const ProjectActionItem& record) {
    const QString name = record.ownerName.value_or(QString()).trimmed();
    return name.isEmpty() ? record.ownerType.trimmed() : name;
}

QStringList tradeFilterOptions(const QList<ProjectActionItem>& recordsInScope) {
    QStringList trades;
    for (const ProjectActionItem& record : recordsInScope) {
        const QString trade = tradeNameForItem(record);
        // The comparison is case-sensitive, like the one in tradeFilteredItems: "Joinery" and
        // "joinery" stay two options, each matching its own records.
        if (!trade.isEmpty() && !trades.contains(trade)) {
            trades << trade;
        }
    }
    std::stable_sort(trades.begin(), trades.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    // Added after the sort, so it stays first whatever the trades are called.
    trades.prepend(kAllTradesFilter);
    return trades;
}

QList<ProjectActionItem> tradeFilteredItems(const QList<ProjectActionItem>& records, const QString& filter) {
    if (filter == kAllTradesFilter) {
        return records;
    }
    QList<ProjectActionItem> shown;
    std::copy_if(records.cbegin(), records.cend(), std::back_inserter(shown),
                 [&](const ProjectActionItem& record) { return tradeNameForItem(record) == filter; });
    return shown;
}

QStringList withoutTradeCompletionPhoto(QStringList photos, qsizetype index) {
    // removeAt needs a valid index, so one outside the list is caught here.
    if (index >= 0 && index < photos.size()) {
        photos.removeAt(index);
    }
    return photos;
}

QList<DisplayableCompletionPhoto> displayableCompletionPhotos(const QStringList& entries) {
    QList<DisplayableCompletionPhoto> shown;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (const std::optional<QByteArray> bytes = safeInlineImageBytes(entries.at(index).trimmed())) {
            shown.append({index, *bytes});
        }
    }
    return shown;
}

QList<ProjectActionItem> tradeUpdatedRecords(const QList<ProjectActionItem>& recordsInScope,
                                             const QHash<QString, TradeCompletionInput>& inputs, const DateTime& time,
                                             const QString& responder, const QString& signature, bool addJournal) {
    QList<ProjectActionItem> updated;
    for (const ProjectActionItem& record : recordsInScope) {
        // A record without an input gets a default one: no comment, and its stored photos.
        const TradeCompletionInput input = inputs.value(record.id);
        std::optional<QString> comment;
        if (input.comment && !input.comment->trimmed().isEmpty()) {
            comment = input.comment->trimmed();
        }
        // Only an absent list falls back to the stored photos; an empty one is kept and clears
        // them.
        const QStringList photos = input.photos.value_or(snagCompletionPhotos(record));
        updated.append(snagWithTradeCompletionUpdate(record, comment, photos, time, responder.trimmed(), signature.trimmed(), addJournal));
    }
    return updated;
}

Json tradeUpdateRows(const QList<ProjectActionItem>& updatedRecords) {
    Json rows = Json::array();
    for (const ProjectActionItem& record : updatedRecords) {
        Json journal = Json::array();
        for (const Json& entry : record.clientJournal) {
            Json sent = entry;
            // The backend keeps the stored photo list when the metadata names none, so a list
            // emptied here is sent as an empty one.
            if (entry.is_object() && entry.value("type", "") == kSnagMetaType.toStdString() && !sent.contains("completion_photos")) {
                sent["completion_photos"] = Json::array();
            }
            journal.push_back(sent);
        }
        rows.push_back(Json{{"id", record.id.toStdString()}, {"status", record.status.toStdString()}, {"client_journal", journal}});
    }
    return rows;
}

} // namespace corvane::actions
