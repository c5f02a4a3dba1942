/*
 * Builds what a save writes by reconciling the rows first and serialising that result, so the list
 * and the document hold the same rows in the same order and with the same ids.
 */
#include "features/commercial/procurement/procurement_save_snapshot.h"

namespace corvane::commercial {

ProcurementSaveSnapshot buildProcurementSaveSnapshot(const Json& document, const std::set<QString>& hiddenTradeKeys,
                                                     const QList<ProcurementTradeStart>& tradeStarts,
                                                     const QList<ProcurementScheduleRow>& rows) {
    ProcurementSaveSnapshot snapshot;
    snapshot.rows = reconcileProcurementSchedule(hiddenTradeKeys, tradeStarts, rows);
    // Other members of the document are kept. Anything that is no object is replaced, since
    // writing by key into an array or text would throw.
    snapshot.document = document.is_object() ? document : Json::object();
    Json stored = Json::array();
    for (const ProcurementScheduleRow& saved : snapshot.rows) {
        stored.push_back(saved.toJson());
    }
    snapshot.document["procurement_schedule"] = std::move(stored);
    Json hidden = Json::array();
    // The set iterates in key order, so equal sets give equal arrays.
    for (const QString& key : hiddenTradeKeys) {
        hidden.push_back(key.toStdString());
    }
    snapshot.document["procurement_excluded_trades"] = std::move(hidden);
    return snapshot;
}

QSet<QString> procurementProgrammeTradeKeys(const QList<ProcurementTradeStart>& tradeStarts) {
    QSet<QString> keys;
    for (const ProcurementTradeStart& start : tradeStarts) {
        keys.insert(start.tradeKey);
    }
    return keys;
}

} // namespace corvane::commercial
