#include "features/actions/presentation/client_review/trade_review_rules.h"

#include "features/actions/domain/snag_meta.h"
#include "features/actions/media/inline_image_bytes.h"

#include <algorithm>

namespace corvane::actions {

QString tradeNameForItem(const ProjectActionItem& record) {
    const QString name = record.ownerName.value_or(QString()).trimmed();
    return name.isEmpty() ? record.ownerType.trimmed() : name;
}

QStringList tradeFilterOptions(const QList<ProjectActionItem>& recordsInScope) {
    QStringList trades;
    for (const ProjectActionItem& record : recordsInScope) {
        const QString trade = tradeNameForItem(record);
        if (!trade.isEmpty() && !trades.contains(trade)) {
            trades << trade;
        }
    }
    std::stable_sort(trades.begin(), trades.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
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
        const TradeCompletionInput input = inputs.value(record.id);
        std::optional<QString> comment;
        if (input.comment && !input.comment->trimmed().isEmpty()) {
            comment = input.comment->trimmed();
        }
        const QStringList photos = input.photos.value_or(snagCompletionPhotos(record));
        updated.append(snagWithTradeCompletionUpdate(record, comment, photos, time, responder.trimmed(), signature.trimmed(), addJournal));
    }
    return updated;
}

Json tradeUpdateRows(const QList<ProjectActionItem>& recordsBefore, const QList<ProjectActionItem>& updatedRecords, const DateTime& time) {
    QHash<QString, QList<Json>> journalsBefore;
    for (const ProjectActionItem& record : recordsBefore) {
        journalsBefore.insert(record.id, record.clientJournal);
    }
    Json rows = Json::array();
    for (const ProjectActionItem& record : updatedRecords) {
        const QList<Json> before = journalsBefore.value(record.id);
        Json journal = Json::array();
        for (const Json& entry : record.clientJournal) {
            const std::string type = entry.is_object() ? entry.value("type", "") : std::string();
            // The backend adds every trade entry it is sent under its own time, so one sent
            // before (by this page or an earlier visit) would be added again; it keeps the
            // entries it holds whether they are sent or not.
            if (type == "trade" && before.contains(entry)) {
                continue;
            }
            Json sent = entry;
            if (type == kSnagMetaType.toStdString()) {
                // The backend takes only the completion fields of the metadata and skips an entry
                // its journal already contains, and a shorter photo list counts as contained: an
                // explicit list (empty when none) and the update's time make the trade's removals
                // reach it.
                if (!sent.contains("completion_photos")) {
                    sent["completion_photos"] = Json::array();
                }
                sent["completion_updated_at"] = time.toUtcIsoString().toStdString();
            }
            journal.push_back(sent);
        }
        rows.push_back(Json{{"id", record.id.toStdString()}, {"status", record.status.toStdString()}, {"client_journal", journal}});
    }
    return rows;
}

} // namespace corvane::actions
