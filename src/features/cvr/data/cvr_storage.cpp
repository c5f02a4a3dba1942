/*
 * Writes CVR records back into the project's commercial statement document. Saving and closing
 * follow the same path: refuse a closed record, reload the document, change the decoded list, and
 * pass both to storeCvrRecords. The reloaded document carries the revision it was read at, so it
 * has to reach the store otherwise unchanged for a write in between to be noticed.
 */
#include "features/cvr/data/cvr_storage.h"

#include "core/time/clock.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/cvr/data/cvr_project_payload.h"

namespace corvane::cvr {

namespace {

// Every record goes back from its decoded form, so the list is written in one shape.
QCoro::Task<std::optional<QString>> storeCvrRecords(QString projectId, Json document, QList<CvrRecord> records) {
    Json encoded = Json::array();
    for (const CvrRecord& record : records) {
        encoded.push_back(record.toJson());
    }
    // Replaces this one key, leaving the rest of the document, its read revision included, as
    // loaded.
    document["cvr_records"] = std::move(encoded);
    const QString text = json::dump(document);
    co_return co_await commercial::saveCommercialStatementJson(projectId, text);
}

// Closed records of the same statement do not match, so neither saving nor closing touches earlier
// periods.
bool isOpenRecordOf(const CvrRecord& record, const QString& financialStatementId) {
    return record.financialStatementId == financialStatementId && !record.closedAt;
}

// The copy holds what would be read back from storage: a field that toJson leaves out is not
// carried over.
CvrRecord copyThroughJson(const CvrRecord& record) {
    return CvrRecord::fromJson(record.toJson());
}

} // namespace

QCoro::Task<std::optional<QString>> saveCvrRecord(QString projectId, CvrRecord record) {
    if (record.closedAt) {
        throw CvrStateError("Closed CVR periods are read-only.");
    }
    CvrProjectPayload payload = co_await loadCvrProjectPayload(projectId);
    record.updatedAt = Clock::instance().nowUtc();
    QList<CvrRecord> records = payload.records;
    const auto stored = std::find_if(records.begin(), records.end(), [&record](const CvrRecord& candidate) {
        return isOpenRecordOf(candidate, record.financialStatementId);
    });
    if (stored != records.end()) {
        *stored = record;
    } else {
        records.push_back(record);
    }
    co_return co_await storeCvrRecords(projectId, std::move(payload.document), std::move(records));
}

QCoro::Task<ClosedCvrPeriod> closeCvrPeriod(QString projectId, CvrRecord record, CvrPeriodCloseValues values) {
    if (record.closedAt) {
        throw CvrStateError("This CVR period has already been closed.");
    }
    CvrProjectPayload payload = co_await loadCvrProjectPayload(projectId);
    // Taken once, so the snapshot's closing time and both records' updated times are the same
    // moment.
    const DateTime closedAt = Clock::instance().nowUtc();

    CvrRecord snapshot = copyThroughJson(record);
    snapshot.closedAt = closedAt;
    snapshot.updatedAt = closedAt;
    snapshot.snapshotStatementName = values.statementName;
    snapshot.snapshotCurrentAgreedValue = values.currentAgreedValue;
    snapshot.snapshotPendingMovement = values.pendingMovement;
    snapshot.snapshotApprovedVariationTotal = values.approvedVariationTotal;
    // Merges into what the record already holds: a line id present in both takes the closing
    // value, and other ids stay.
    snapshot.snapshotApprovedClientVariationsByLineId.insert(values.approvedClientVariationsByLineId);
    snapshot.snapshotProgrammeProgressByLineId.insert(values.programmeProgressByLineId);
    // Only an object can be merged; anything else leaves the labour snapshot as it came with the
    // record.
    if (values.labourModel.is_object()) {
        snapshot.snapshotLabourModel.update(values.labourModel);
    }

    // Copied from the record as passed in, not from the snapshot. That record may itself hold
    // snapshot values, so each is cleared, or the new open period would start with closing
    // figures.
    CvrRecord next = copyThroughJson(record);
    next.closedAt.reset();
    next.updatedAt = closedAt;
    next.periodEnding = values.nextPeriodEnding;
    next.snapshotStatementName.reset();
    next.snapshotCurrentAgreedValue.reset();
    next.snapshotPendingMovement.reset();
    next.snapshotApprovedVariationTotal.reset();
    next.snapshotApprovedClientVariationsByLineId.clear();
    next.snapshotProgrammeProgressByLineId.clear();
    next.snapshotLabourModel = Json::object();

    QList<CvrRecord> records = payload.records;
    // Closing A in the list "A open, B open, A closed" gives "B open, A closed, A just closed, A
    // next". Dropping every open record of the statement leaves it with exactly one.
    records.removeIf([&record](const CvrRecord& candidate) { return isOpenRecordOf(candidate, record.financialStatementId); });
    records.push_back(snapshot);
    records.push_back(next);
    const std::optional<QString> revision =
        co_await storeCvrRecords(projectId, std::move(payload.document), std::move(records));
    co_return ClosedCvrPeriod{next, revision};
}

QDate nextCvrPeriodEnding(const QDate& periodEnding) {
    // Adding the month to the first day avoids any shortening of the date, and December runs on
    // into January of the next year.
    const QDate firstOfNextMonth = QDate(periodEnding.year(), periodEnding.month(), 1).addMonths(1);
    const int lastDayOfNextMonth = firstOfNextMonth.daysInMonth();
    const bool monthEnd = periodEnding.day() == periodEnding.daysInMonth();
    // The 30th of April is a month-end and gives 31 May; 30 January is not, and gives 28 February,
    // or 29 in a leap year; 15 March gives 15 April.
    const int day = monthEnd ? lastDayOfNextMonth : std::min(periodEnding.day(), lastDayOfNextMonth);
    return QDate(firstOfNextMonth.year(), firstOfNextMonth.month(), day);
}

} // namespace corvane::cvr
