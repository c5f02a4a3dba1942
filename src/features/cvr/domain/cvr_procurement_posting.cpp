/*
 * Carries placed procurement orders into the CVR records held in the statement document. Each
 * entry point reads `cvr_records` into slots, and the two that change the document edit the open
 * records in those slots and write the whole list back in its old order. Linking a row only names
 * its line and marks the order placed; the budget arrives when applyOrderValuesToExistingCvrs next
 * runs over the rows. The schedule calls in through hooks, so registerProcurementCvrPosting has to
 * run before it can offer destinations or post values.
 */
#include "features/cvr/domain/cvr_procurement_posting.h"

#include "core/money/cvr_trade.h"
#include "features/commercial/procurement/procurement_cvr_hooks.h"
#include "features/commercial/procurement/procurement_schedule.h"
#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_source_sync.h"

#include <QHash>
#include <QMap>
#include <QStringList>

namespace corvane::cvr {

namespace {

using commercial::ProcurementQuoteStatus;
using commercial::ProcurementScheduleRow;

const QString kPostingTradePrefix = QStringLiteral("trade:");
const QString kPostingPackagePrefix = QStringLiteral("procurement-package:");
const QString kPostingRowPrefix = QStringLiteral("procurement:");

// A record element of `cvr_records` as read, or the element itself when it cannot be read.
struct PostingRecordSlot {
    // Kept for every stored element, but written back only when `record` is empty.
    Json raw;
    std::optional<CvrRecord> record;
};

// Keeps one slot per stored element, readable or not, so writing the slots back neither drops nor
// reorders anything.
QList<PostingRecordSlot> readPostingRecords(const Json& stored) {
    QList<PostingRecordSlot> entries;
    if (!stored.is_array()) {
        return entries;
    }
    for (const Json& element : stored) {
        PostingRecordSlot slot{element, std::nullopt};
        if (element.is_object()) {
            try {
                slot.record = CvrRecord::fromJson(element);
            } catch (...) {
                // Left as stored: a record this page cannot read is not this page's to rewrite.
            }
        }
        entries.append(std::move(slot));
    }
    return entries;
}

Json writePostingRecords(const QList<PostingRecordSlot>& entries) {
    Json list = Json::array();
    for (const PostingRecordSlot& slot : entries) {
        list.push_back(slot.record ? slot.record->toJson() : slot.raw);
    }
    return list;
}

// A blank or space-only line id is no link, so such a row is posted by its trade instead.
bool isLinkedRow(const ProcurementScheduleRow& row) {
    return row.cvrLineId && !row.cvrLineId->trimmed().isEmpty();
}

// A placed order with no value, or with a value of zero or less, adds nothing to a budget.
bool isPlacedWithValue(const ProcurementScheduleRow& row) {
    return row.status == ProcurementQuoteStatus::orderPlaced && row.orderValue && *row.orderValue > 0;
}

CvrMoney budgetOf(const Money& total) {
    return CvrMoney::fromPence(total.pence());
}

// Guards the removal of stale lines and the clearing of budgets, so lines that are not
// source-managed are passed over by both.
bool isManagedSubcontractorLine(const CvrCostLine& line) {
    return line.sourceManaged && line.section == CvrSection::subcontractors;
}

QString keyOf(const CvrCostLine& line) {
    return line.sourceKey.value_or(QString());
}

// The trade a subcontractor line stands for: the text after "trade:", else its description.
QString lineTradeKey(const CvrCostLine& line) {
    // Only the "trade:" prefix is cut off. A package or row line is matched by its description, so
    // renaming it changes the trade it stands for.
    const QString sourceKey = keyOf(line);
    return sourceKey.startsWith(kPostingTradePrefix) ? normaliseCvrTrade(sourceKey.mid(kPostingTradePrefix.size()))
                                                     : normaliseCvrTrade(line.description);
}

CvrCostLine newSubcontractorLine(const QString& description, const QString& sourceKey) {
    CvrCostLine line;
    line.id = newCvrId();
    line.section = CvrSection::subcontractors;
    line.description = description;
    line.sourceKey = sourceKey;
    line.sourceManaged = true;
    return line;
}

// Walks from the end because removing a line shifts those after it; the indexes still to be
// visited stay valid.
template <typename Predicate> void removeOrDetachWhere(CvrRecord& record, Predicate picks) {
    for (qsizetype i = record.lines.size() - 1; i >= 0; --i) {
        if (picks(record.lines[i])) {
            removeOrDetachSourceLine(record, i);
        }
    }
}

} // namespace

// Reads the statements first, since the records carry only a statement id and need the names for
// their headings.
QList<ProcurementCvrCandidate> procurementCvrCandidates(const Json& document) {
    QMap<QString, QString> names;
    QStringList statementOrder;
    const Json& statements = json::member(document, "financial_statements");
    if (statements.is_array()) {
        for (const Json& statement : statements) {
            if (!statement.is_object()) {
                continue;
            }
            const std::optional<QString> id = json::text(json::member(statement, "id"));
            if (!id || id->trimmed().isEmpty()) {
                continue;
            }
            const QString name = json::textOr(json::member(statement, "name")).trimmed();
            // When two statements share an id, the later name replaces the earlier one.
            names.insert(*id, name.isEmpty() ? QStringLiteral("Project financial statement") : name);
            statementOrder.append(*id);
        }
    }
    const auto heading = [&names](const QString& id) {
        if (names.contains(id)) {
            return names.value(id);
        }
        return id == kCombinedProjectStatementId ? QStringLiteral("Project CVR") : id;
    };

    QList<ProcurementCvrCandidate> candidates;
    for (const PostingRecordSlot& slot : readPostingRecords(json::member(document, "cvr_records"))) {
        if (slot.record && !slot.record->closedAt) {
            candidates.append({heading(slot.record->financialStatementId), *slot.record});
        }
    }
    // Gives the dialog something to choose in a document with no open record. The blank record is
    // stored only once applyProcurementCvrDestination is called for its statement.
    if (candidates.isEmpty()) {
        const QString id =
            statementOrder.isEmpty() ? QString::fromUtf16(kCombinedProjectStatementId) : statementOrder.first();
        candidates.append({heading(id), CvrRecord::blank(id)});
    }
    return candidates;
}

QList<commercial::ProcurementCvrChoice> procurementCvrChoices(const Json& document) {
    QList<commercial::ProcurementCvrChoice> choices;
    for (const ProcurementCvrCandidate& candidate : procurementCvrCandidates(document)) {
        commercial::ProcurementCvrChoice choice{candidate.heading, candidate.record.financialStatementId, {}};
        // Inactive lines are left out, so an order cannot be directed to one from these choices.
        for (const CvrCostLine& line : candidate.record.activeLines()) {
            choice.lines.append({line.id, line.description, cvrSectionLabel(line.section)});
        }
        choices.append(std::move(choice));
    }
    return choices;
}

// Changes both the document and the row, and the two belong together: the row names the line that
// the document has to hold.
void applyProcurementCvrDestination(Json& document, ProcurementScheduleRow& row,
                                    const ProcurementCvrDestination& destination) {
    QList<PostingRecordSlot> entries = readPostingRecords(json::member(document, "cvr_records"));
    qsizetype target = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const std::optional<CvrRecord>& record = entries[i].record;
        if (record && !record->closedAt && record->financialStatementId == destination.financialStatementId) {
            target = i;
            break;
        }
    }
    // The null raw value is never written, because this slot holds a record and is written from
    // that.
    if (target < 0) {
        entries.append({Json(), CvrRecord::blank(destination.financialStatementId)});
        target = entries.size() - 1;
    }
    QString lineId = destination.lineId.value_or(QString());
    if (!destination.lineId) {
        CvrCostLine line = newSubcontractorLine(row.trade, kPostingRowPrefix + row.id);
        // Copied before the line is moved into the record, as the row has to name it below.
        lineId = line.id;
        entries[target].record->lines.append(std::move(line));
    }
    row.status = ProcurementQuoteStatus::orderPlaced;
    row.cvrFinancialStatementId = destination.financialStatementId;
    row.cvrLineId = lineId;
    document["cvr_records"] = writePostingRecords(entries);
}

// Sorts the rows into linked ones, totalled per line, and unlinked ones, totalled per trade, then
// brings each open record into step. The order matters: stale lines go before trades look for a
// match, so a trade cannot settle on a line about to be removed, and linked lines are kept out of
// the trade matching altogether.
void applyOrderValuesToExistingCvrs(Json& document, const QList<ProcurementScheduleRow>& rows,
                                    const QSet<QString>& programmeTradeKeys, const DateTime& now) {
    QHash<QString, Money> linkedTotals;
    QSet<QString> linkedLineIds;
    QList<ProcurementScheduleRow> unlinked;
    for (const ProcurementScheduleRow& row : rows) {
        if (!isLinkedRow(row)) {
            unlinked.append(row);
            continue;
        }
        // Noted even when the order is not placed, so the line survives the clean-up below and its
        // budget is set to zero.
        linkedLineIds.insert(*row.cvrLineId);
        if (isPlacedWithValue(row)) {
            // Summed exactly and taken to pence once, so 12.5 + 0.125 is 12.63.
            linkedTotals[*row.cvrLineId] += Money::fromDouble(*row.orderValue).value_or(Money());
        }
    }
    const QMap<QString, Money> tradeValues = commercial::placedProcurementOrderValues(unlinked);
    // Holds the trades of all unlinked rows, with or without a placed order, in row order, which
    // is also the order new lines are added in.
    QStringList tradeKeys;
    for (const ProcurementScheduleRow& row : unlinked) {
        const QString key = commercial::normaliseProcurementTrade(row.trade);
        if (!key.isEmpty() && !tradeKeys.contains(key)) {
            tradeKeys.append(key);
        }
    }
    const QSet<QString> tradeKeySet(tradeKeys.cbegin(), tradeKeys.cend());

    const Json& stored = json::member(document, "cvr_records");
    if (!stored.is_array()) {
        return;
    }
    const std::set<QString> hiddenTrades = commercial::procurementExcludedTradeKeysFromCommercialJson(document);
    QList<PostingRecordSlot> entries = readPostingRecords(stored);
    for (PostingRecordSlot& slot : entries) {
        if (!slot.record || slot.record->closedAt) {
            continue;
        }
        CvrRecord& record = *slot.record;
        // Kept to tell at the end whether anything really changed.
        const CvrRecord before = record;

        applyProcurementTradeExclusions(record, hiddenTrades);

        // Lines of packages that have gone, and lines made for rows no longer linked to them. A
        // line holding entries or named by a ledger is detached instead, so nothing posted is lost.
        removeOrDetachWhere(record, [&](const CvrCostLine& line) {
            if (!isManagedSubcontractorLine(line)) {
                return false;
            }
            const QString sourceKey = keyOf(line);
            if (sourceKey.startsWith(kPostingPackagePrefix)) {
                const QString key = normaliseCvrTrade(sourceKey.mid(kPostingPackagePrefix.size()));
                // A package line stays while its trade is either in an unlinked row or in the
                // programme.
                return !tradeKeySet.contains(key) && !programmeTradeKeys.contains(key);
            }
            // Compares the line's own id, not the row id in its key, so the line stays if another
            // row now links to it. Package keys do not fall in here, as a hyphen follows
            // "procurement" in them.
            return sourceKey.startsWith(kPostingRowPrefix) && !linkedLineIds.contains(line.id);
        });

        for (CvrCostLine& line : record.lines) {
            if (linkedLineIds.contains(line.id)) {
                // Replaces the budget rather than adding to it, so saving twice gives the same
                // figure. Rows of 100 and 50 on one line give 150; a line with no valued order
                // gives 0.
                line.originalBudget = budgetOf(linkedTotals.value(line.id));
            }
        }

        for (const QString& key : tradeKeys) {
            CvrCostLine* match = nullptr;
            for (CvrCostLine& line : record.lines) {
                // A linked line carries its own rows' orders; the trade's other rows never overwrite it.
                if (line.section == CvrSection::subcontractors && !linkedLineIds.contains(line.id) &&
                    lineTradeKey(line) == key) {
                    match = &line;
                    break;
                }
            }
            if (!match) {
                // An excluded trade gets no new line, though a line it already has is still
                // updated.
                if (record.excludedProgrammeTrades.contains(key)) {
                    continue;
                }
                // A programme trade gets a "trade:" key and any other a package key; only the
                // latter is open to the stale check above.
                const QString prefix = programmeTradeKeys.contains(key) ? kPostingTradePrefix : kPostingPackagePrefix;
                record.lines.append(newSubcontractorLine(commercial::procurementTradeLabel(key), prefix + key));
                // Taken after the append, which may move the lines in memory and leave an earlier
                // pointer dangling.
                match = &record.lines.last();
            }
            // A line that is not source-managed still counts as the match, so no second line is
            // made for the trade, but its budget is left alone.
            if (match->sourceManaged) {
                match->originalBudget = budgetOf(tradeValues.value(key));
            }
        }

        // The loop above reaches only the first matching line of a trade. This one clears the
        // other managed lines of a trade whose unlinked rows have no placed order value.
        for (CvrCostLine& line : record.lines) {
            if (!isManagedSubcontractorLine(line) || linkedLineIds.contains(line.id)) {
                continue;
            }
            const QString key = lineTradeKey(line);
            if (tradeKeySet.contains(key) && !tradeValues.contains(key)) {
                line.originalBudget = CvrMoney();
            }
        }

        // Compares the whole record, so a save that alters nothing leaves its update time as it
        // was.
        if (!(record == before)) {
            record.updatedAt = now;
        }
    }
    document["cvr_records"] = writePostingRecords(entries);
}

ProcurementSaveSnapshot buildProcurementSaveSnapshot(const Json& document, const std::set<QString>& hiddenTradeKeys,
                                                     const QList<commercial::ProcurementTradeStart>& tradeStarts,
                                                     const QList<ProcurementScheduleRow>& rows, const DateTime& now) {
    ProcurementSaveSnapshot snapshot =
        commercial::buildProcurementSaveSnapshot(document, hiddenTradeKeys, tradeStarts, rows);
    const QSet<QString> programmeTradeKeys = commercial::procurementProgrammeTradeKeys(tradeStarts);
    // Uses the rows of the snapshot rather than those passed in, so the posting matches what the
    // snapshot will save.
    applyOrderValuesToExistingCvrs(snapshot.document, snapshot.rows, programmeTradeKeys, now);
    return snapshot;
}

void registerProcurementCvrPosting() {
    // Starts from the hooks already set and replaces three of them, so any others stay in place.
    commercial::ProcurementCvrHooks hooks = commercial::procurementCvrHooks();
    hooks.destinationChoices = procurementCvrChoices;
    hooks.linkDestination = applyProcurementCvrDestination;
    hooks.postOrderValues = applyOrderValuesToExistingCvrs;
    commercial::setProcurementCvrHooks(std::move(hooks));
}

} // namespace corvane::cvr
