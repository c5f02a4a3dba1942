#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/commercial/domain/statement_json_fields.h"

#include <QString>

#include <vector>

// The small records of the commercial statement document. Each reads its stored object key by
// key (text strict or loose, integers strict; a strict key of the wrong kind throws
// CommercialStatementReadError naming its place), keeps the keys it does not know in
// `unknownKeys` and writes its own keys in their fixed order, then the kept ones.
namespace corvane::commercial {

// One contractor or client entry of a line's response journal.
struct CommercialJournalEntry {
    QString role = QStringLiteral("client");
    QString status;
    QString comment;
    QString responder;
    QString signature;
    // ISO-8601 text as stored; may be blank or unreadable.
    QString createdAt;
    QString rejectedValueNote;
    // The stored keys this record does not know, in stored order; null when there are none.
    Json unknownKeys;

    // The trimmed, lower-cased role is "contractor".
    bool isContractor() const;
    // Trimmed role, status, comment, responder, signature and rejected value note all equal; the
    // time is not compared.
    bool sameEntryAs(const CommercialJournalEntry& other) const;

    // A blank role reads "client" (untrimmed otherwise); a missing "created_at" takes the older
    // "responded_at", which is not written back.
    static CommercialJournalEntry fromJson(const Json& object, const statement_json::JsonPath& path = {});
    Json toJson() const;
};

// One row of a line's cost breakdown. Every key is read loosely.
struct CommercialBreakdownItem {
    // Creation time in microseconds, as decimal text.
    QString id;
    QString category = QStringLiteral("Other");
    QString description;
    QString quantity = QStringLiteral("1");
    QString unit = QStringLiteral("item");
    QString rate;
    Json unknownKeys;

    static CommercialBreakdownItem fromJson(const Json& object, const statement_json::JsonPath& path = {});
    Json toJson() const;
};

// A supporting document or evidence file of a line. Every key is read loosely.
struct CommercialBreakdownAttachment {
    QString fileName = QStringLiteral("Supporting document");
    QString storagePath;
    QString contentType = QStringLiteral("application/octet-stream");
    // The Unix epoch when missing or unreadable; written in UTC ("1970-01-01T00:00:00.000Z").
    DateTime uploadedAt = DateTime::fromMicroseconds(0, true);
    Json unknownKeys;

    static CommercialBreakdownAttachment fromJson(const Json& object,
                                                  const statement_json::JsonPath& path = {});
    Json toJson() const;
};

// A share of a variation allocated to one cost reconciliation line. Texts are read loosely.
struct CommercialCvrAllocation {
    // "allocation-" and the creation time in microseconds when missing.
    QString id;
    QString cvrLineId;
    QString cvrSectionId;
    QString cvrSectionName;
    QString cvrLineDescription;
    QString amount;
    // Only the JSON value true sets it.
    bool valueOnly = false;
    Json unknownKeys;

    static CommercialCvrAllocation fromJson(const Json& object, const statement_json::JsonPath& path = {});
    Json toJson() const;
};

// A valuation or invoice entry; `workPackage` is the id of its named financial statement.
struct CommercialValuationEntry {
    qint64 id = 0;
    QString description;
    QString date;
    // Money text as typed.
    QString value;
    QString workPackage;
    Json unknownKeys;

    // A new entry: id the current time in microseconds, date "".
    static CommercialValuationEntry blank(const QString& description, const QString& value = {},
                                          const QString& workPackage = QStringLiteral("main-works"));
    // "id" must be an integer (default: now in microseconds); the texts are read loosely.
    static CommercialValuationEntry fromJson(const Json& object, const statement_json::JsonPath& path = {});
    Json toJson() const;
};

// A line as it stood when a review link was issued. Every key but "line_id" is text, strict.
struct CommercialIssueLogItem {
    // "Provisional Sums" or "Variations".
    QString section;
    qint64 lineId = 0;
    QString item;
    QString description;
    QString requestedBy;
    QString requestedDate;
    QString bqRef;
    QString omit;
    QString add;
    QString status;
    QString clientStatus;
    QString clientRespondedAt;
    QString contractorComment;
    QString contractorUpdatedAt;
    Json unknownKeys;

    static CommercialIssueLogItem fromJson(const Json& object, const statement_json::JsonPath& path = {});
    // The object members of a list, in order; anything but a list reads as none.
    static std::vector<CommercialIssueLogItem> itemsFromJson(const Json& value,
                                                             const statement_json::JsonPath& path = {});
    Json toJson() const;
};

// One review link issued to the client, with the lines it showed.
struct CommercialIssueLogEntry {
    QString id;
    QString linkLabel = QStringLiteral("Financial statement review");
    QString issuedAt;
    QString issuedBy = QStringLiteral("Contractor");
    QString issuedTo = QStringLiteral("Client");
    std::vector<CommercialIssueLogItem> items;
    Json unknownKeys;

    static CommercialIssueLogEntry fromJson(const Json& object, const statement_json::JsonPath& path = {});
    Json toJson() const;
};

// The current time of the process clock in microseconds since the epoch: the id of a new record.
qint64 nowInMicroseconds();

} // namespace corvane::commercial
