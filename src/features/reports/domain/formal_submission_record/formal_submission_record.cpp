/*
 * Reads the events of a state document into records ready to print. The text is parsed, its
 * "events" list is walked in order, and each object goes to fromJson, which fills the fields
 * through small readers for text, dates, whole numbers and real numbers. What a reader cannot use
 * becomes a fallback text, an unset date or 0, so one bad field leaves the rest of its record
 * intact.
 */
#include "features/reports/domain/formal_submission_record/formal_submission_record.h"

#include "core/text/uk_format.h"

#include <cmath>

namespace corvane::reports {

namespace {

// The value as text: a string as it is, another scalar in its JSON form; none for null, objects
// and lists.
std::optional<QString> submissionValueText(const Json& value) {
    // Giving none here lets a list or object under a text key take the default instead of printing
    // as raw JSON.
    if (value.is_null() || value.is_object() || value.is_array() || value.is_discarded()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    // A number or boolean keeps its JSON spelling, so a reference stored as 12 reads "12".
    return json::toQString(value.dump());
}

// A string of blanks counts as missing and takes the fallback too; a text that is kept loses its
// outer spaces.
QString submissionText(const Json& map, const char* key, const QString& fallback) {
    const QString text = submissionValueText(json::member(map, key)).value_or(QString()).trimmed();
    return text.isEmpty() ? fallback : text;
}

// A text that parses to an invalid date is treated like no date, so callers need only test whether
// the optional is set.
std::optional<DateTime> submissionDate(const Json& value) {
    const std::optional<QString> text = submissionValueText(value);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parse(text->trimmed());
    return parsed && parsed->isValid() ? parsed : std::nullopt;
}

// The kind of value matters: the number 7.5 rounds to 8, while the text "7.5" is not a whole
// number and gives 0. A boolean takes the text path and gives 0 as well.
qint64 submissionInteger(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? qint64(std::llround(number)) : 0;
    }
    bool ok = false;
    const qint64 parsed = submissionValueText(value).value_or(QString()).trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

double submissionNumber(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? number : 0;
    }
    bool ok = false;
    const double parsed = submissionValueText(value).value_or(QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0;
}

} // namespace

QList<ProjectFormalSubmissionRecord> formalSubmissionsFromStateJson(const std::optional<QString>& stateJson) {
    QList<ProjectFormalSubmissionRecord> records;
    if (!stateJson || stateJson->trimmed().isEmpty()) {
        return records;
    }
    const Json document = json::tryParse(stateJson->toUtf8());
    if (document.is_discarded() || !document.is_object()) {
        return records;
    }
    const Json& events = json::member(document, "events");
    if (!events.is_array()) {
        return records;
    }
    for (const Json& event : events) {
        if (event.is_object()) {
            records.append(ProjectFormalSubmissionRecord::fromJson(event));
        }
    }
    return records;
}

QString formalSubmissionDateTime(const DateTime& at) {
    return text::ukLocale().toString(at.toLocal().toQDateTime(), QStringLiteral("dd MMM yyyy HH:mm"));
}

ProjectFormalSubmissionRecord ProjectFormalSubmissionRecord::fromJson(const Json& map) {
    ProjectFormalSubmissionRecord record;
    record.reference = submissionText(map, "reference", QStringLiteral("Submission"));
    record.submissionType = submissionText(map, "submissionType", QStringLiteral("Formal submission"));
    // Must come after submissionType, which is its fallback: an event of type "EOT notice" without
    // a title gets "EOT notice" as its title.
    record.title = submissionText(map, "title", record.submissionType);
    record.status = submissionText(map, "status", QStringLiteral("Draft"));
    record.responsibleParty = submissionText(map, "responsibleParty", QString());
    record.riskAllocation = submissionText(map, "riskAllocation", QString());
    record.eotStatus = submissionText(map, "eotStatus", QString());
    record.contractType = submissionText(map, "contractType", QStringLiteral("Not recorded"));
    record.timeUnit = submissionText(map, "timeUnit", QStringLiteral("Working days"));
    record.cause = submissionText(map, "cause", QString());
    record.affectedActivity = submissionText(map, "affectedActivity", QString());
    record.programmeImpact = submissionText(map, "programmeImpact", QString());
    record.claimUpdate = submissionText(map, "claimUpdate", QString());
    record.evidenceSummary = submissionText(map, "evidenceSummary", QString());
    record.actionRequired = submissionText(map, "actionRequired", QString());
    record.contractClauseReference = submissionText(map, "contractClauseReference", QString());
    record.commercialNote = submissionText(map, "commercialNote", QString());
    record.letterRecipient = submissionText(map, "letterRecipient", QString());
    record.signatoryName = submissionText(map, "signatoryName", QString());
    record.signatoryRole = submissionText(map, "signatoryRole", QString());
    // A date that is missing or unreadable stays unset; no other date stands in for it.
    record.eventDate = submissionDate(json::member(map, "eventDate"));
    record.noticeDate = submissionDate(json::member(map, "noticeDate"));
    record.responseDueDate = submissionDate(json::member(map, "responseDueDate"));
    record.nextReviewDate = submissionDate(json::member(map, "nextReviewDate"));
    record.baselineHandoverDate = submissionDate(json::member(map, "baselineHandoverDate"));
    record.programmeHandoverDate = submissionDate(json::member(map, "programmeHandoverDate"));
    record.revisedHandoverDate = submissionDate(json::member(map, "revisedHandoverDate"));
    // Signs are kept and the figures are not compared with each other, so a record may hold more
    // days agreed than claimed.
    record.daysClaimed = submissionInteger(json::member(map, "daysClaimed"));
    record.daysAssessed = submissionInteger(json::member(map, "daysAssessed"));
    record.daysAgreed = submissionInteger(json::member(map, "daysAgreed"));
    record.potentialCost = submissionNumber(json::member(map, "potentialCost"));
    record.assessedCost = submissionNumber(json::member(map, "assessedCost"));
    record.agreedCost = submissionNumber(json::member(map, "agreedCost"));
    // Anything but a list reads as no attachments, so one odd event hides none of the others.
    const Json& attachments = json::member(map, "attachments");
    if (attachments.is_array()) {
        for (const Json& attachment : attachments) {
            if (!attachment.is_object()) {
                continue;
            }
            const Json& camelName = json::member(attachment, "fileName");
            // The snake_case key is read only when the camelCase one is null. A blank "fileName"
            // is not null, so it gives the default name even if "file_name" holds one.
            const QString name = submissionText(attachment, camelName.is_null() ? "file_name" : "fileName", QStringLiteral("Correspondence.pdf"));
            const Json& camelTime = json::member(attachment, "uploadedAt");
            // The key is chosen before parsing: an "uploadedAt" that does not parse leaves the
            // line without a time, whatever "uploaded_at" holds.
            const std::optional<DateTime> uploaded = submissionDate(camelTime.is_null() ? json::member(attachment, "uploaded_at") : camelTime);
            record.attachmentLines.append(uploaded ? name + QStringLiteral(" | uploaded ") + formalSubmissionDateTime(*uploaded) : name);
        }
    }
    return record;
}

} // namespace corvane::reports
