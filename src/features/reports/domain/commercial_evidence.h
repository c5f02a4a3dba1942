#pragma once

// What the commercial statement document holds as evidence for the project evidence pack: the
// uploaded evidence of each variation and the commercial review links sent with what came back on
// each line. Read only and never failing: unreadable text or a wrong shape gives empty lists.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::reports {

// One statement variation that has some evidence.
struct AdjudicationVariationEvidence {
    QString reference;
    QString variation;
    QString breakdown;
    QString approval;
    QString other;
    friend bool operator==(const AdjudicationVariationEvidence&, const AdjudicationVariationEvidence&) = default;
};

// The present state of one provisional sum or variation line, keyed by its id.
struct AdjudicationCommercialLiveLine {
    QString status;
    QString clientStatus;
    std::optional<DateTime> clientRespondedAt;
    QString clientComment;
    QString contractorSummary;
};

// One line captured in a commercial review link.
struct AdjudicationCommercialIssueItem {
    QString section;
    QString item;
    QString description;
    QString requestSummary;
    QString omit;
    QString add;
    QString capturedStatus;
    QString contractorStatus;
    QString clientStatus;
    std::optional<DateTime> clientRespondedAt;
    QString clientComment;
    QString contractorComment;
};

// One commercial review link sent.
struct AdjudicationCommercialIssueEntry {
    QString linkLabel;
    std::optional<DateTime> issuedAt;
    QString issuedBy;
    QString issuedTo;
    QList<AdjudicationCommercialIssueItem> items;

    // One block per item, blank line between; "-" without items.
    QString itemSummary() const;
    QString clientResponseSummary() const;
    QString contractorResponseSummary() const;
};

// The value's text trimmed, or the fallback when missing or blank.
QString adjudicationCommercialText(const Json& value, const QString& fallback = {});
// An integer as it is, another number truncated toward zero, integer text parsed; else 0.
qint64 adjudicationCommercialInt(const Json& value);
// ISO-8601 text as a date-time; none when missing or unparsable.
std::optional<DateTime> adjudicationCommercialDate(const Json& value);
inline std::optional<DateTime> adjudicationJournalDate(const Json& value) { return adjudicationCommercialDate(value); }
// A list's elements as trimmed text, blanks dropped; empty for anything else.
QStringList adjudicationStringList(const Json& value);
// One label per map of the list: the file name ("Uploaded evidence" when none) and its time.
QStringList adjudicationAttachmentLabels(const Json& value);
// Trimmed, blanks and repeats dropped, one a line; "" when nothing is left.
QString adjudicationEvidenceList(const QStringList& lines);

// The statement text's variations that hold evidence, in the statement's order.
QList<AdjudicationVariationEvidence> adjudicationVariationEvidenceFromJson(const std::optional<QString>& statementJson);
// The statement text's commercial review links sent, oldest first (an undated one as 1900).
QList<AdjudicationCommercialIssueEntry> adjudicationCommercialIssueLogFromJson(const std::optional<QString>& statementJson);
// Provisional sums, then variations (a variation replaces a sum of the same id).
QMap<qint64, AdjudicationCommercialLiveLine> adjudicationCommercialLiveLines(const Json& statement);
// The line's contractor journal entries (by their "created_at" text), else its own comments.
QString adjudicationCommercialContractorSummary(const Json& line);

} // namespace corvane::reports
