#pragma once

// A project's delay and extension-of-time document: its formal submissions (events) with their
// correspondence PDFs, and the keys of the potential delay signals the user dismissed. Stored
// whole as one JSON text per project; read leniently so older and hand-written documents open.
//
//     DelayEotState state = decodeDelayEotState(text); // throws DelayEotStateFormatError
//     const QString saved = json::dump(state.toJson());

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/delay_logs/domain/delay_eot_vocabulary.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvane::delay_logs {

// The document (or one of its events) cannot be read at all: the page then starts afresh.
class DelayEotStateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One correspondence PDF kept in the correspondence store.
struct ProjectEventAttachment {
    QString fileName = QString(kDefaultAttachmentFileName); // as the user picked it
    QString storagePath;                                     // the object's path in the store
    DateTime uploadedAt;

    // A missing or unreadable upload time reads as now (the process clock). Never throws.
    static ProjectEventAttachment fromJson(const Json& object);
    // "fileName", "storagePath", "uploadedAt" (UTC, "…T09:30:00.000Z", six digits with microseconds).
    Json toJson() const;

    bool operator==(const ProjectEventAttachment&) const = default;
};

// One formal submission; the members carry the names of their keys. Members start at the values a
// missing key reads as.
struct DelayEotEvent {
    QString id;
    std::optional<QString> meetingAssignee; // written by the design review's notice register only
    QString reference = QString(kDefaultEventReference);
    QString title = QString(kDefaultEventTitle);
    QString cause;
    QString responsibleParty = QString(kDefaultResponsibleParty);
    QString riskAllocation = QString(kDefaultRiskAllocation);
    QString status = QString(kDefaultSubmissionStatus);
    QString eotStatus = QString(kDefaultEotPosition);
    QString affectedActivity = QString(kDefaultAffectedActivity);
    QString programmeImpact;
    QString claimUpdate;
    QString evidenceSummary;
    QString actionRequired;
    QString contractClauseReference;
    QString commercialNote;
    QString letterRecipient;
    QString signatoryName;
    QString signatoryRole;
    std::optional<QDate> baselineHandoverDate;
    std::optional<QDate> programmeHandoverDate;
    std::optional<QDate> revisedHandoverDate;
    std::optional<QDate> eventDate;
    std::optional<QDate> noticeDate;
    std::optional<QDate> responseDueDate;
    std::optional<QDate> nextReviewDate;
    qint64 daysClaimed = 0;
    qint64 daysAssessed = 0;
    qint64 daysAgreed = 0;
    double potentialCost = 0; // pounds
    double assessedCost = 0;
    double agreedCost = 0;
    QString contractType = QString(kDefaultContractType);
    QString submissionType = QString(kDefaultSubmissionType);
    QString timeUnit = QString(kDefaultTimeUnit);
    QList<ProjectEventAttachment> attachments; // in upload order

    // "delay-" and the microseconds since the epoch, later than any id made before in this process.
    static QString newId();

    // Throws DelayEotStateFormatError when meetingAssignee is neither text nor null, or attachments
    // is present and no array. A missing id reads as a new one on every read.
    static DelayEotEvent fromJson(const Json& object);
    // All 36 keys in their fixed order, null for unset dates and meetingAssignee, texts as held.
    Json toJson() const;

    // Unless the status settles the submission (accepted, rejected, withdrawn, superseded, closed).
    bool isOpen() const;
    // An open event whose response was due before `today` (due today is not overdue).
    bool isResponseOverdue(const QDate& today) const;

    bool operator==(const DelayEotEvent&) const = default;
};

// The whole document; a value that never changes (copyWith makes another).
class DelayEotState {
public:
    DelayEotState() = default;
    DelayEotState(QList<DelayEotEvent> events, QStringList dismissedSignalKeys)
        : m_events(std::move(events)), m_dismissedSignalKeys(std::move(dismissedSignalKeys)) {}

    // No events and no dismissed keys: a project without a document, or whose document is unreadable.
    static const DelayEotState& empty();

    // In the order stored (the page puts new events first); never reordered here.
    const QList<DelayEotEvent>& events() const { return m_events; }
    const QStringList& dismissedSignalKeys() const { return m_dismissedSignalKeys; }

    DelayEotState copyWith(std::optional<QList<DelayEotEvent>> events = std::nullopt,
                           std::optional<QStringList> dismissedSignalKeys = std::nullopt) const;

    // `version` is not read; non-object events are skipped; each dismissed key is its element's
    // text ("null" for null). Throws DelayEotStateFormatError for a value that is no object or an
    // event that cannot be read.
    static DelayEotState fromJson(const Json& object);
    // {"version": 1, "events": [...], "dismissedSignalKeys": [...]}
    Json toJson() const;

    bool operator==(const DelayEotState&) const = default;

private:
    QList<DelayEotEvent> m_events;
    QStringList m_dismissedSignalKeys;
};

// The stored text: blank gives the empty state; text that is not JSON, or a document that cannot
// be read, throws DelayEotStateFormatError.
DelayEotState decodeDelayEotState(const QString& text);

} // namespace corvane::delay_logs
