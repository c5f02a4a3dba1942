#pragma once

// The CVR's storage: its records live in the `cvr_records` list of the project's commercial
// statement document and are written through that document's optimistic save. Every write reloads
// the document first and keeps every other key of it as loaded; only a write that lands between
// that reload and the store is refused, with the statement storage's own message. Nothing is
// merged or retried here.

#include "core/json/json.h"
#include "features/cvr/domain/cvr_record.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane::cvr {

// A write the record's state forbids, refused before anything is sent.
class CvrStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What a period close keeps in its snapshot besides the record itself. Amounts in pounds.
struct CvrPeriodCloseValues {
    QDate nextPeriodEnding;
    QString statementName;
    double currentAgreedValue = 0;
    double pendingMovement = 0;
    double approvedVariationTotal = 0;
    QMap<QString, double> approvedClientVariationsByLineId;
    QMap<QString, double> programmeProgressByLineId;
    // The labour model document; an empty object keeps no labour snapshot.
    Json labourModel = Json::object();
};

struct ClosedCvrPeriod {
    // The open record of the next period, as stored.
    CvrRecord nextRecord;
    // The document's revision after the close.
    std::optional<QString> revision;
};

// Stores the open record of its statement: it replaces the statement's first stored open record in
// place, or is appended when there is none; updated_at is stamped with the present moment. Returns
// the document's new revision. Throws CvrStateError "Closed CVR periods are read-only." for a
// closed record, and the statement storage's errors unchanged.
QCoro::Task<std::optional<QString>> saveCvrRecord(QString projectId, CvrRecord record);

// Stores, in one write, the record as a read-only snapshot of its period and a copy of it as the
// open record of the next period; every stored open record of the statement goes. Both carry the
// close time as updated_at. Throws CvrStateError "This CVR period has already been closed." for a
// closed record, and the statement storage's errors unchanged.
QCoro::Task<ClosedCvrPeriod> closeCvrPeriod(QString projectId, CvrRecord record, CvrPeriodCloseValues values);

// The reporting date after `periodEnding`: a month-end is followed by the next month-end, any
// other day by the same day of the next month (the month's last day when it has fewer days).
QDate nextCvrPeriodEnding(const QDate& periodEnding);

} // namespace corvane::cvr
