#pragma once

// One formal submission of the delay and extension-of-time log as the event record documents read
// it: every key of a state document's event, with the defaults of a record to print. Lenient:
// a missing key or one of another kind reads as its default and never fails the read.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::reports {

struct ProjectFormalSubmissionRecord {
    QString reference = QStringLiteral("Submission");
    QString title = QStringLiteral("Formal submission");
    QString status = QStringLiteral("Draft");
    QString responsibleParty;
    QString riskAllocation;
    QString eotStatus;
    QString contractType = QStringLiteral("Not recorded");
    QString submissionType = QStringLiteral("Formal submission");
    QString timeUnit = QStringLiteral("Working days");
    QString cause;
    QString affectedActivity;
    QString programmeImpact;
    QString claimUpdate;
    QString evidenceSummary;
    QString actionRequired;
    QString contractClauseReference;
    QString commercialNote;
    QString letterRecipient;
    QString signatoryName;
    QString signatoryRole;
    std::optional<DateTime> eventDate;
    std::optional<DateTime> noticeDate;
    std::optional<DateTime> responseDueDate;
    std::optional<DateTime> nextReviewDate;
    std::optional<DateTime> baselineHandoverDate;
    std::optional<DateTime> programmeHandoverDate;
    std::optional<DateTime> revisedHandoverDate;
    qint64 daysClaimed = 0;
    qint64 daysAssessed = 0;
    qint64 daysAgreed = 0;
    double potentialCost = 0;
    double assessedCost = 0;
    double agreedCost = 0;
    // "<file name>" or "<file name> | uploaded dd MMM yyyy HH:mm", one per attachment map.
    QStringList attachmentLines;

    // Whole numbers: a number rounded half away from zero, else its text read as an integer ("7";
    // "7.5" and "x" read 0). Real numbers: a number, else its text read as one. An "attachments"
    // that is not a list reads as no attachments.
    static ProjectFormalSubmissionRecord fromJson(const Json& map);
};

// The events of a delay and extension-of-time state document, in order: none for no text, text
// that is not a JSON object or an "events" that is not a list; elements that are not maps skipped.
QList<ProjectFormalSubmissionRecord> formalSubmissionsFromStateJson(const std::optional<QString>& stateJson);

// "dd MMM yyyy HH:mm" in en_GB, local time.
QString formalSubmissionDateTime(const DateTime& at);

} // namespace corvane::reports
