#pragma once

#include "features/commercial/domain/commercial_statement_records.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::commercial {

// What a new line may be given; every text defaults to "" and the status to "Pending".
struct CommercialLineSeed {
    QString description;
    QString requestedBy;
    QString requestedDate;
    QString sourceActionId;
    QString bqRef;
    QString unit;
    QString rate;
    QString omit;
    QString add;
    QString comments;
    QString status = QStringLiteral("Pending");
    QString clientComment;
    QString clientStatus;
    QString clientResponder;
    QString clientRespondedAt;
    QString eotRequested;
    QString eotAgreed;
    QString financialStatementId;
    std::vector<CommercialJournalEntry> journalEntries;
    QStringList photoUrls;
};

// One provisional-sum or variation line of the statement, one field per stored key in the order
// they are written. Money texts (quantity, rate, omit, add, the breakdown figures) are held as
// typed and read when used.
struct CommercialLine {
    // Creation time in microseconds.
    qint64 id = 0;
    QString item;
    QString description;
    QString requestedBy;
    QString requestedDate;
    // Written only when not blank.
    QString sourceActionId;
    QString costTrade;
    std::vector<CommercialCvrAllocation> cvrAllocations;
    QString bqRef;
    QString quantity;
    QString unit;
    QString rate;
    QString omit;
    QString add;
    QString comments;
    // Read with "agreed" in any case as "Approved", otherwise trimmed.
    QString status = QStringLiteral("Pending");
    QString clientComment;
    QString clientStatus;
    QString clientResponder;
    QString clientSignature;
    QString clientRespondedAt;
    QString contractorUpdatedAt;
    QString eotRequestedDays;
    QString eotAgreedDays;
    QString breakdownMaterials;
    QString breakdownLabour;
    QString breakdownPlant;
    QString breakdownSubcontractors;
    QString breakdownOverheadsProfit;
    QString breakdownOther;
    QString breakdownNotes;
    QString breakdownIssuedAt;
    std::vector<CommercialBreakdownItem> breakdownItems;
    std::vector<CommercialBreakdownAttachment> breakdownAttachments;
    std::vector<CommercialBreakdownAttachment> externalBreakdownAttachments;
    std::vector<CommercialBreakdownAttachment> approvalEvidenceAttachments;
    QStringList photoUrls;
    // Oldest first as recorded; never two entries of one duplicate key.
    std::vector<CommercialJournalEntry> communicationJournal;
    // The named financial statement the line belongs to; blank means none.
    QString financialStatementId;
    // The stored keys this line does not know (the site app's "contractor_reviewed_at", later
    // writers' keys), in stored order; null when there are none. The older names of its own
    // keys are read and not kept.
    Json unknownKeys;

    // A new line: id now in microseconds, quantity "1", the seed's texts and lists as given
    // (the status unnormalised), every other text and list empty.
    static CommercialLine blank(const QString& item, CommercialLineSeed seed = {});
    // Throws CommercialStatementReadError when a strict key holds another kind of value.
    static CommercialLine fromJson(const Json& object, const statement_json::JsonPath& path = {});
    // The journal's object members, in order, not yet deduplicated; anything but a list is none.
    static std::vector<CommercialJournalEntry>
    journalEntriesFromJson(const Json& value, const statement_json::JsonPath& path = {});

    // Removes the journal's duplicates from the line itself first, then writes every key in its
    // order and the kept unknown keys after them.
    Json toJson();
};

// The texts of a list, each trimmed (a null member reads ""), empty ones dropped; anything but a
// list reads as none.
QStringList commercialStringList(const Json& value);

} // namespace corvane::commercial
