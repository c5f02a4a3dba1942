/*
 * Turns a project's details into a JSON object under one preferences key per project, and lays
 * such an object back over a project record as read. Saving runs from storedProjectDetailsObject
 * through a JSON dump to saveProjectDetailOverrideJson. Reading runs from
 * loadProjectDetailOverrideJson to applyProjectDetailOverrides, which hands back either a full
 * overlay or the untouched record. The marker key written last on save decides at read time
 * whether the object applies at all, so the two sides have to agree on it.
 */
#include "features/projects/data/project_detail_overrides.h"

#include "core/storage/app_preferences.h"
#include "features/projects/data/project_write_values.h"

#include <stdexcept>

namespace corvane::projects {
namespace {

// Blank text is stored as null, not left out: a stored null later clears the field on read, while
// a missing key would leave it alone.
Json textOrNull(const std::optional<QString>& text) {
    const std::optional<QString> tidy = tidyText(text);
    return tidy ? json::fromText(*tidy) : Json(nullptr);
}

// Only the day is kept; a time of day in the value does not survive the round trip through the
// store.
Json dateOrNull(const std::optional<DateTime>& value) {
    const std::optional<QString> day = isoDatePart(value);
    return day ? json::fromText(*day) : Json(nullptr);
}

// A wrong kind of value under a text key: the whole object is not applied.
struct WrongOverrideKind {};

// Null and blank both mean "no value". A number, boolean, array or object throws, which makes
// applyProjectDetailOverrides drop the whole overlay. Trimming serves only the blank test, so the
// text is returned with its own spacing.
std::optional<QString> textOverride(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw WrongOverrideKind{};
    }
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return text;
}

// Dates, months and amounts read as the row's own readers read them: null, blank or unreadable
// values give none.
std::optional<DateTime> dateOverride(const Json& value) { return readDate(value); }
// Unlike textOverride, the readers for dates, months and amounts do not raise WrongOverrideKind,
// so a bad value there empties its own field and the other keys still apply.
std::optional<qint64> intOverride(const Json& value) { return readInteger(value); }
std::optional<ProjectNumber> numOverride(const Json& value) { return readNumber(value); }

// A key that is present sets the field even when the reader gives none; a missing key keeps the
// field. With {"client_phone": null} the phone is cleared, with {} the project's phone stays.
template<typename Field, typename Reader>
void overrideFrom(const Json& stored, const char* key, Field& field, Reader reader) {
    const auto found = stored.find(key);
    if (found != stored.end()) {
        field = reader(*found);
    }
}

bool appliesToReads(const Json& stored) {
    // Older objects carry no marker and keep applying, as they always did.
    const auto marker = stored.find(kSavedWithAllColumnsKey);
    // Only a boolean true blocks the overlay. False, no marker, or a marker of another kind such
    // as the text "true" lets it apply. The is_boolean test comes first because get<bool> throws
    // on other kinds.
    return marker == stored.end() || !(marker->is_boolean() && marker->get<bool>());
}

} // namespace

QString projectDetailOverrideKey(const QString& projectId) {
    return QStringLiteral("corvane.projectDetails.v1.") + projectId;
}

std::optional<QString> loadProjectDetailOverrideJson(const QString& projectId) {
    return readAppSetting(projectDetailOverrideKey(projectId));
}

// Both arguments are taken by value so that they live in the coroutine while the write is
// suspended, even if the caller's strings are gone by then.
QCoro::Task<void> saveProjectDetailOverrideJson(QString projectId, QString jsonText) {
    co_await writeAppSetting(projectDetailOverrideKey(projectId), jsonText);
}

// Every key is written on every call, with null for an absent value, so a save leaves nothing
// behind from an earlier object.
Json storedProjectDetailsObject(const ProjectStoredDetails& d, ProjectWriteColumns written) {
    Json object = Json::object();
    object["project_name"] = textOrNull(d.projectName);
    object["job_number"] = textOrNull(d.jobNumber);
    object["client_name"] = textOrNull(d.clientName);
    object["client_contact_name"] = textOrNull(d.clientContactName);
    object["client_phone"] = textOrNull(d.clientPhone);
    object["client_email"] = textOrNull(d.clientEmail);
    object["client_address"] = textOrNull(d.clientAddress);
    object["site_address"] = textOrNull(d.siteAddress);
    object["project_start_date"] = dateOrNull(d.projectStartDate);
    object["proposed_handover_date"] = dateOrNull(d.proposedHandoverDate);
    object["defects_start_date"] = dateOrNull(d.defectsStartDate);
    object["defects_end_date"] = dateOrNull(d.defectsEndDate);
    object["defects_inspection_date"] = dateOrNull(d.defectsInspectionDate);
    object["defects_liability_months"] = d.defectsLiabilityMonths ? Json(*d.defectsLiabilityMonths) : Json(nullptr);
    // This is the status label, whereas the payloads sent to the backend carry
    // projectStatusStoredText. The two texts are not interchangeable.
    object["status"] = json::fromText(projectStatusLabel(d.status));
    object["contract_value"] = numberJson(d.contractValue);
    object["original_tender_sum"] = numberJson(d.originalTenderSum);
    object["purchase_order_value"] = numberJson(d.purchaseOrderValue);
    object["letter_of_intent_value"] = numberJson(d.letterOfIntentValue);
    object["retention_percentage"] = numberJson(d.retentionPercentage);
    object["purchase_order_reference"] = textOrNull(d.purchaseOrderReference);
    object["project_manager_name"] = textOrNull(d.projectManagerName);
    object["project_manager_phone"] = textOrNull(d.projectManagerPhone);
    object["project_manager_email"] = textOrNull(d.projectManagerEmail);
    object["site_manager_name"] = textOrNull(d.siteManagerName);
    object["site_manager_phone"] = textOrNull(d.siteManagerPhone);
    object["site_manager_email"] = textOrNull(d.siteManagerEmail);
    object["quantity_surveyor_name"] = textOrNull(d.quantitySurveyorName);
    object["quantity_surveyor_phone"] = textOrNull(d.quantitySurveyorPhone);
    object["quantity_surveyor_email"] = textOrNull(d.quantitySurveyorEmail);
    object[kSavedWithAllColumnsKey] = written == ProjectWriteColumns::Full;
    return object;
}

QCoro::Task<void> saveStoredProjectDetails(QString projectId, ProjectStoredDetails details, ProjectWriteColumns written) {
    const QString text = json::dump(storedProjectDetailsObject(details, written));
    co_await saveProjectDetailOverrideJson(projectId, text);
}

// For use after a backend write that has succeeded: an exception here would make that write look
// failed to the caller.
QCoro::Task<void> trySaveStoredProjectDetails(QString projectId, ProjectStoredDetails details, ProjectWriteColumns written) {
    try {
        co_await saveStoredProjectDetails(projectId, details, written);
    } catch (...) {
        // The device copy is a convenience; the write it follows has landed.
    }
}

// Reads, merges and writes the whole object. An existing marker is kept unless the values replace
// it, so keys patched into an object marked true are stored but not applied on read. Starting from
// an empty object leaves no marker, and the patch does apply.
QCoro::Task<void> patchStoredProjectDetails(QString projectId, Json values) {
    try {
        Json stored = Json::object();
        const std::optional<QString> text = loadProjectDetailOverrideJson(projectId);
        if (text && !text->trimmed().isEmpty()) {
            stored = json::parse(*text);
            // Text that parses to something else, such as an array, is left in place because keys
            // cannot be merged into it.
            if (!stored.is_object()) {
                co_return;
            }
        }
        for (auto it = values.begin(); it != values.end(); ++it) {
            stored[it.key()] = it.value();
        }
        const QString patched = json::dump(stored);
        co_await saveProjectDetailOverrideJson(projectId, patched);
    } catch (...) {
        // Leaves the store as it was.
    }
}

Project applyProjectDetailOverrides(const Project& project, const std::optional<QString>& storedText) {
    if (!storedText || storedText->trimmed().isEmpty()) {
        return project;
    }
    // A failed parse gives a discarded value here, not an exception, so it is tested before the
    // object is searched for the marker.
    const Json stored = json::tryParse(storedText->toUtf8());
    if (stored.is_discarded() || !stored.is_object() || !appliesToReads(stored)) {
        return project;
    }
    // The overlay works on a copy. If the tenth key throws, the nine fields already changed go
    // with the copy and the caller gets the record as read, never a mixture.
    Project result = project;
    try {
        overrideFrom(stored, "client_name", result.clientName, textOverride);
        overrideFrom(stored, "client_contact_name", result.clientContactName, textOverride);
        overrideFrom(stored, "client_phone", result.clientPhone, textOverride);
        overrideFrom(stored, "client_email", result.clientEmail, textOverride);
        overrideFrom(stored, "client_address", result.clientAddress, textOverride);
        overrideFrom(stored, "site_address", result.siteAddress, textOverride);
        overrideFrom(stored, "purchase_order_reference", result.purchaseOrderReference, textOverride);
        overrideFrom(stored, "project_start_date", result.projectStartDate, dateOverride);
        overrideFrom(stored, "proposed_handover_date", result.proposedHandoverDate, dateOverride);
        overrideFrom(stored, "defects_start_date", result.defectsStartDate, dateOverride);
        overrideFrom(stored, "defects_end_date", result.defectsEndDate, dateOverride);
        overrideFrom(stored, "defects_inspection_date", result.defectsInspectionDate, dateOverride);
        overrideFrom(stored, "defects_liability_months", result.defectsLiabilityMonths, intOverride);
        overrideFrom(stored, "contract_value", result.contractValue, numOverride);
        overrideFrom(stored, "original_tender_sum", result.originalTenderSum, numOverride);
        overrideFrom(stored, "purchase_order_value", result.purchaseOrderValue, numOverride);
        overrideFrom(stored, "letter_of_intent_value", result.letterOfIntentValue, numOverride);
        overrideFrom(stored, "retention_percentage", result.retentionPercentage, numOverride);
    } catch (const WrongOverrideKind&) {
        return project;
    }
    return result;
}

// Covers a failing preferences read as well as a failing overlay, so listing or opening a project
// does not depend on the device copy.
Project applyStoredProjectDetails(const Project& project) {
    try {
        return applyProjectDetailOverrides(project, loadProjectDetailOverrideJson(project.id));
    } catch (...) {
        return project;
    }
}

} // namespace corvane::projects
