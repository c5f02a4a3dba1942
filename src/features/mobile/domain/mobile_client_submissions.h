#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_project_hub.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The client answers that came back, as the hub lists them: from site records (snag lists, RFI
// reviews, other reviews) and from the commercial statement's lines (provisional sums and
// variations). Pure; the reading, watching and marking are in data/mobile_client_submissions.
namespace corvane::mobile {

inline constexpr const char* kMobileReviewedClientSubmissionsKey =
    "corvane.mobile.reviewed_client_submissions";

// "d MMM HH:mm" in English on the time's own fields (a UTC time shows its UTC clock).
QString mobileClientSubmissionTimeLabel(const MobileClientSubmission& submission);
// The time's own date, hour and minute as local ISO text with zero seconds
// ("2025-05-03T10:15:00.000"); no zone conversion.
QString mobileMinuteText(const DateTime& value);
// kind|title|minute|responder: one kind, title and responder within a minute is one submission.
QString mobileClientSubmissionGroupKey(const MobileClientSubmission& submission);

// The title a site record's answer is listed under: the snag list and its date, "RFI review
// returned", else the record's title or "Client review returned".
QString mobileClientSubmissionTitle(const actions::ProjectActionItem& record);
// The answer of one site record (which must have a client response time).
MobileClientSubmission mobileClientSubmissionOfRecord(const actions::ProjectActionItem& record,
                                                      const QString& title);
// The answered records' submissions, newest first, one per group key.
QList<MobileClientSubmission>
mobileClientSubmissionsForProject(const QList<actions::ProjectActionItem>& records);

// The objects of a list, copied; empty for anything else.
QList<Json> mobileCommercialLines(const Json& value);
QString mobileCommercialClientStatus(const Json& line);
QString mobileCommercialLineTitle(const Json& line);
QString mobileCommercialResponder(const Json& line);
// The line was answered in the submission's minute by its responder.
bool mobileCommercialLineMatchesSubmission(const Json& line, const MobileClientSubmission& submission);
// The answered lines of a decoded statement (provisional sums, then variations) grouped by minute
// and responder, newest first; none for a document that is no object.
QList<MobileClientSubmission> mobileCommercialClientSubmissionsFromDocument(const Json& document);

// The stored reviewed keys: a JSON array's elements as texts; anything else is none.
QSet<QString> mobileReviewedKeysFromText(const std::optional<QString>& text);
// The keys as a JSON array in ascending order.
QString mobileReviewedKeysText(const QSet<QString>& keys);

// Green for signed/approved/accepted, red for rejected/disputed, amber for what needs attention,
// else cyan (ARGB).
quint32 mobileClientSubmissionStatusColor(const MobileClientSubmission& submission);

} // namespace corvane::mobile
