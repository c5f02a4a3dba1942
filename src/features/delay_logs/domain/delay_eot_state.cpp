/*
 * Converts the delay log between its stored JSON text and the in-memory state of events and
 * dismissed signal keys. Reading runs from decodeDelayEotState through DelayEotState::fromJson to
 * the events and their attachments; writing follows the same nesting through the toJson methods.
 * Most fields are read leniently with defaults, but a few wrong shapes raise
 * DelayEotStateFormatError, which abandons the whole read. Missing ids and upload times are filled
 * from the process clock, so reading such a document twice can give different values until it is
 * written back.
 */
#include "features/delay_logs/domain/delay_eot_state.h"

#include "core/time/clock.h"
#include "features/delay_logs/domain/delay_eot_readers.h"

#include <algorithm>

namespace corvane::delay_logs {

namespace {

QString storedEventTextOr(const Json& object, const char* key, QLatin1StringView fallback) {
    return readText(json::member(object, key), QString(fallback));
}

QString storedEventText(const Json& object, const char* key) { return readText(json::member(object, key)); }

std::optional<QDate> storedEventDate(const Json& object, const char* key) { return readDate(json::member(object, key)); }

// Dismissed keys bypass readText, so they are neither trimmed nor replaced by a fallback: a key
// with surrounding spaces keeps them, and a null becomes the text "null".
QString keyTextForm(const Json& value) {
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    if (value.is_null()) {
        return QStringLiteral("null");
    }
    return json::text(value).value_or(json::dump(value));
}

Json eventTextJson(const QString& text) { return json::fromText(text); }

} // namespace

ProjectEventAttachment ProjectEventAttachment::fromJson(const Json& object) {
    ProjectEventAttachment attachment;
    attachment.fileName = storedEventTextOr(object, "fileName", kDefaultAttachmentFileName);
    attachment.storagePath = storedEventText(object, "storagePath");
    const Json& uploaded = json::member(object, "uploadedAt");
    std::optional<DateTime> parsed;
    if (const std::optional<QString> text = json::text(uploaded)) {
        parsed = DateTime::parse(text->trimmed());
    }
    // An upload time that is absent or does not parse becomes the current time, so an attachment
    // read here has a time to show even when none was stored.
    attachment.uploadedAt = parsed && parsed->isValid() ? *parsed : Clock::instance().now();
    return attachment;
}

Json ProjectEventAttachment::toJson() const {
    Json object = Json::object();
    object["fileName"] = eventTextJson(fileName);
    object["storagePath"] = eventTextJson(storagePath);
    // Written in UTC. An invalid time is stored as null, which fromJson will read back as the time
    // of that later reading.
    object["uploadedAt"] = uploadedAt.isValid() ? eventTextJson(uploadedAt.toUtcIsoString()) : Json(nullptr);
    return object;
}

QString DelayEotEvent::newId() {
    // Events read without an id in one pass must not share one: ids are what merges match on.
    static qint64 lastIssued = 0;
    const qint64 now = Clock::instance().nowUtc().microsecondsSinceEpoch();
    // Takes the clock's microseconds, or one more than the last id if the clock has not moved on
    // or has gone back. Two calls at 1000 give "delay-1000" and "delay-1001".
    lastIssued = std::max(now, lastIssued + 1);
    return QStringLiteral("delay-%1").arg(lastIssued);
}

// Builds one event field by field. Text, date and number fields accept whatever the readers can
// make of them; meetingAssignee and attachments are strict and throw on a wrong type, so one bad
// event stops the whole document from loading.
DelayEotEvent DelayEotEvent::fromJson(const Json& object) {
    DelayEotEvent event;
    const Json& assignee = json::member(object, "meetingAssignee");
    if (assignee.is_string()) {
        // Taken as stored, without trimming or a fallback, so an empty text stays distinct from
        // null, which leaves the assignee unset. toJson keeps the same distinction.
        event.meetingAssignee = json::toQString(assignee.get<std::string>());
    } else if (!assignee.is_null()) {
        throw DelayEotStateFormatError("meetingAssignee of a delay event is neither text nor null");
    }
    event.id = readText(json::member(object, "id"));
    // A blank id counts as missing, since readText trims. The replacement lasts beyond this object
    // only if the event is saved again.
    if (event.id.isEmpty()) {
        event.id = newId();
    }
    event.reference = storedEventTextOr(object, "reference", kDefaultEventReference);
    event.title = storedEventTextOr(object, "title", kDefaultEventTitle);
    event.cause = storedEventText(object, "cause");
    event.responsibleParty = storedEventTextOr(object, "responsibleParty", kDefaultResponsibleParty);
    event.riskAllocation = storedEventTextOr(object, "riskAllocation", kDefaultRiskAllocation);
    // Status texts of older versions are converted while reading, so code working on loaded
    // events, such as isOpen, meets the present wording. The next toJson writes the converted text
    // back.
    event.status = normaliseSubmissionStatus(json::member(object, "status"));
    event.eotStatus = storedEventTextOr(object, "eotStatus", kDefaultEotPosition);
    event.affectedActivity = storedEventTextOr(object, "affectedActivity", kDefaultAffectedActivity);
    event.programmeImpact = storedEventText(object, "programmeImpact");
    event.claimUpdate = storedEventText(object, "claimUpdate");
    event.evidenceSummary = storedEventText(object, "evidenceSummary");
    event.actionRequired = storedEventText(object, "actionRequired");
    event.contractClauseReference = storedEventText(object, "contractClauseReference");
    event.commercialNote = storedEventText(object, "commercialNote");
    event.letterRecipient = storedEventText(object, "letterRecipient");
    event.signatoryName = storedEventText(object, "signatoryName");
    event.signatoryRole = storedEventText(object, "signatoryRole");
    event.baselineHandoverDate = storedEventDate(object, "baselineHandoverDate");
    event.programmeHandoverDate = storedEventDate(object, "programmeHandoverDate");
    event.revisedHandoverDate = storedEventDate(object, "revisedHandoverDate");
    event.eventDate = storedEventDate(object, "eventDate");
    event.noticeDate = storedEventDate(object, "noticeDate");
    event.responseDueDate = storedEventDate(object, "responseDueDate");
    event.nextReviewDate = storedEventDate(object, "nextReviewDate");
    event.daysClaimed = intValue(json::member(object, "daysClaimed"));
    event.daysAssessed = intValue(json::member(object, "daysAssessed"));
    event.daysAgreed = intValue(json::member(object, "daysAgreed"));
    event.potentialCost = doubleValue(json::member(object, "potentialCost"));
    event.assessedCost = doubleValue(json::member(object, "assessedCost"));
    event.agreedCost = doubleValue(json::member(object, "agreedCost"));
    event.contractType = storedEventTextOr(object, "contractType", kDefaultContractType);
    event.submissionType = storedEventTextOr(object, "submissionType", kDefaultSubmissionType);
    event.timeUnit = storedEventTextOr(object, "timeUnit", kDefaultTimeUnit);
    const Json& attachments = json::member(object, "attachments");
    if (attachments.is_array()) {
        for (const Json& element : attachments) {
            // Elements that are not objects are skipped without an error, while a value that is
            // neither a list nor null throws below.
            if (element.is_object()) {
                event.attachments.append(ProjectEventAttachment::fromJson(element));
            }
        }
    } else if (!attachments.is_null()) {
        throw DelayEotStateFormatError("attachments of a delay event is not a list");
    }
    return event;
}

// Writes the keys that fromJson reads. Unset dates and an unset assignee are written as null
// rather than left out, so the set of keys is the same for each event.
Json DelayEotEvent::toJson() const {
    Json object = Json::object();
    object["id"] = eventTextJson(id);
    object["meetingAssignee"] = meetingAssignee ? eventTextJson(*meetingAssignee) : Json(nullptr);
    object["reference"] = eventTextJson(reference);
    object["title"] = eventTextJson(title);
    object["cause"] = eventTextJson(cause);
    object["responsibleParty"] = eventTextJson(responsibleParty);
    object["riskAllocation"] = eventTextJson(riskAllocation);
    object["status"] = eventTextJson(status);
    object["eotStatus"] = eventTextJson(eotStatus);
    object["affectedActivity"] = eventTextJson(affectedActivity);
    object["programmeImpact"] = eventTextJson(programmeImpact);
    object["claimUpdate"] = eventTextJson(claimUpdate);
    object["evidenceSummary"] = eventTextJson(evidenceSummary);
    object["actionRequired"] = eventTextJson(actionRequired);
    object["contractClauseReference"] = eventTextJson(contractClauseReference);
    object["commercialNote"] = eventTextJson(commercialNote);
    object["letterRecipient"] = eventTextJson(letterRecipient);
    object["signatoryName"] = eventTextJson(signatoryName);
    object["signatoryRole"] = eventTextJson(signatoryRole);
    object["baselineHandoverDate"] = dateJson(baselineHandoverDate);
    object["programmeHandoverDate"] = dateJson(programmeHandoverDate);
    object["revisedHandoverDate"] = dateJson(revisedHandoverDate);
    object["eventDate"] = dateJson(eventDate);
    object["noticeDate"] = dateJson(noticeDate);
    object["responseDueDate"] = dateJson(responseDueDate);
    object["nextReviewDate"] = dateJson(nextReviewDate);
    object["daysClaimed"] = daysClaimed;
    object["daysAssessed"] = daysAssessed;
    object["daysAgreed"] = daysAgreed;
    // Written as decimals even when whole (1250.0), as the readers of the row expect.
    object["potentialCost"] = potentialCost;
    object["assessedCost"] = assessedCost;
    object["agreedCost"] = agreedCost;
    object["contractType"] = eventTextJson(contractType);
    object["submissionType"] = eventTextJson(submissionType);
    object["timeUnit"] = eventTextJson(timeUnit);
    Json attachmentList = Json::array();
    for (const ProjectEventAttachment& attachment : attachments) {
        attachmentList.push_back(attachment.toJson());
    }
    object["attachments"] = std::move(attachmentList);
    return object;
}

// An event is open unless its trimmed status equals one of the settled ones. The comparison is
// case-sensitive, so an unknown or differently cased status counts as open.
bool DelayEotEvent::isOpen() const {
    const QString trimmed = status.trimmed();
    return std::none_of(kSettledSubmissionStatuses.begin(), kSettledSubmissionStatuses.end(),
                        [&trimmed](QLatin1StringView settled) { return trimmed == settled; });
}

// The comparison is strict: a response due on 10 March is not overdue on the 10th, but is from the
// 11th. Settled events and events without a due date are never overdue.
bool DelayEotEvent::isResponseOverdue(const QDate& today) const {
    return responseDueDate && isOpen() && *responseDueDate < today;
}

// One shared instance, built on first use and alive until the program ends, so the returned
// reference can be kept.
const DelayEotState& DelayEotState::empty() {
    static const DelayEotState none;
    return none;
}

// An argument left as nullopt keeps the current list, whereas an empty list replaces it, which is
// how a list is cleared. The parameters are taken by value, so moving out of them does not touch
// this state.
DelayEotState DelayEotState::copyWith(std::optional<QList<DelayEotEvent>> events,
                                      std::optional<QStringList> dismissedSignalKeys) const {
    return DelayEotState(events ? std::move(*events) : m_events,
                         dismissedSignalKeys ? std::move(*dismissedSignalKeys) : m_dismissedSignalKeys);
}

DelayEotState DelayEotState::fromJson(const Json& object) {
    if (!object.is_object()) {
        throw DelayEotStateFormatError("the delay log document is not a JSON object");
    }
    QList<DelayEotEvent> events;
    const Json& storedEvents = json::member(object, "events");
    // Unlike an event's attachments, an `events` value that is not a list is read as no events
    // rather than refused. Non-object elements are dropped; exceptions from
    // DelayEotEvent::fromJson pass through to the caller.
    if (storedEvents.is_array()) {
        for (const Json& element : storedEvents) {
            if (element.is_object()) {
                events.append(DelayEotEvent::fromJson(element));
            }
        }
    }
    QStringList keys;
    const Json& storedKeys = json::member(object, "dismissedSignalKeys");
    if (storedKeys.is_array()) {
        for (const Json& element : storedKeys) {
            // No element is skipped, so the list keeps its length and order, duplicates included.
            keys.append(keyTextForm(element));
        }
    }
    return DelayEotState(std::move(events), std::move(keys));
}

Json DelayEotState::toJson() const {
    Json object = Json::object();
    // A fixed format number; fromJson does not look at it, so raising it alone changes nothing in
    // how documents are read.
    object["version"] = 1;
    Json eventList = Json::array();
    for (const DelayEotEvent& event : m_events) {
        eventList.push_back(event.toJson());
    }
    object["events"] = std::move(eventList);
    Json keyList = Json::array();
    for (const QString& key : m_dismissedSignalKeys) {
        keyList.push_back(eventTextJson(key));
    }
    object["dismissedSignalKeys"] = std::move(keyList);
    return object;
}

// Blank text means a log that has not been written yet and gives the empty state. The text "null",
// by contrast, parses as JSON but is not an object, so fromJson throws.
DelayEotState decodeDelayEotState(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return DelayEotState::empty();
    }
    Json document;
    // Parser exceptions are rethrown as DelayEotStateFormatError, so a caller can catch the same
    // type for broken JSON and for a wrong structure. fromJson stays outside the try, which keeps
    // its own messages from being reworded as "not JSON".
    try {
        document = json::parse(text);
    } catch (const std::exception& error) {
        throw DelayEotStateFormatError(std::string("the delay log document is not JSON: ") + error.what());
    }
    return DelayEotState::fromJson(document);
}

} // namespace corvane::delay_logs
