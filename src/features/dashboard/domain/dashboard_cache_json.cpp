/*
 * Turns workspaces, members, leads, tenders, projects and account manager names into JSON for the
 * device cache and back again. The list writers build an array and dump it; the list readers parse
 * the text, check its outer kind and read each element through field helpers that choose between a
 * default and DashboardCacheError. Record readers throw, and the list readers catch that and
 * answer none for the whole text. Workspace and member records take another path: stampedCacheJson
 * stores them beside a time, freshCacheObject checks that time, and the two FromCacheObject
 * functions then take the record out.
 */
#include "features/dashboard/domain/dashboard_cache_json.h"

#include <QDateTime>

#include <cmath>

namespace corvane::dashboard {

using permissions::WorkspaceMember;
using preconstruction::PotentialLeadSummary;
using preconstruction::PreconstructionTenderSummary;

namespace {

// An absent value is written as null under its key rather than left out. cacheText reads null and
// a missing key alike, so it comes back as none either way.
Json cacheOptionalText(const std::optional<QString>& value) {
    return value ? json::fromText(*value) : Json(nullptr);
}

Json cacheOptionalTime(const std::optional<DateTime>& value) {
    return value ? json::fromText(value->toIsoString()) : Json(nullptr);
}

// Text keys take the text form of whatever is stored; null, missing, objects and arrays read as none.
std::optional<QString> cacheText(const Json& object, std::string_view key) {
    return json::text(json::member(object, key));
}

// The fallback steps in only where cacheText gives none, so a number stored under a text key is
// kept in its text form and not replaced.
QString cacheTextOr(const Json& object, std::string_view key, const QString& fallback) {
    return cacheText(object, key).value_or(fallback);
}

std::optional<DateTime> cacheTime(const Json& object, std::string_view key) {
    const std::optional<QString> text = cacheText(object, key);
    // Text that DateTime::parse makes nothing of leaves the field empty, as a missing key does.
    // Unlike cacheNumber, a value of the wrong kind is not an error here.
    return text ? DateTime::parse(*text) : std::nullopt;
}

// A number key holding anything but a number (or null) makes the record unreadable.
std::optional<double> cacheNumber(const Json& object, std::string_view key) {
    const Json& value = json::member(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    // Numbers are stricter than text keys: a quoted "12" is a string and throws, which makes the
    // list reader above this call drop the entire cache.
    if (!value.is_number()) {
        throw DashboardCacheError("Cached key " + std::string(key) + " must hold a number");
    }
    return value.get<double>();
}

// Decodes without looking at the kind of value, so each caller still has to check for the object
// or array it needs before using the result.
std::optional<Json> cacheParse(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    Json parsed = json::tryParse(text.toUtf8());
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

QString cacheDump(const Json& value) { return json::dump(value); }

} // namespace

QString cachedAtText(const DateTime& now) {
    const qint64 micros = now.microsecondsSinceEpoch();
    qint64 seconds = micros / 1000000;
    qint64 fraction = micros % 1000000;
    // C++ division truncates towards zero, so a time before 1970 leaves a negative remainder. For
    // -1 microsecond the division gives 0 seconds and -1; the correction makes that -1 seconds and
    // 999999, which is the same instant with a fraction that can be printed.
    if (fraction < 0) {
        fraction += 1000000;
        seconds -= 1;
    }
    // Only whole seconds go through QDateTime, which resolves no finer than milliseconds; the six
    // digits are appended by hand, zero-padded so that 45 becomes "000045". The text names no
    // zone, so freshCacheObject depends on DateTime::parse taking it as local time.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('.') +
           QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
}

// The record is later handed as it stands to Workspace::fromJson, so these key names have to stay
// the ones that function reads.
Json workspaceCacheJson(const workspaces::Workspace& workspace) {
    Json object = Json::object();
    object["id"] = json::fromText(workspace.id);
    object["name"] = json::fromText(workspace.name);
    object["created_by"] = cacheOptionalText(workspace.createdBy);
    object["created_at"] = cacheOptionalTime(workspace.createdAt);
    return object;
}

// Read back by WorkspaceMember::fromJson, so a renamed key here would lose its field there. The
// company and access roles are stored in their databaseValue form, while `role` and `status` are
// already text and are written unchanged.
Json memberCacheJson(const WorkspaceMember& member) {
    Json object = Json::object();
    object["id"] = json::fromText(member.id);
    object["workspace_id"] = json::fromText(member.workspaceId);
    object["user_id"] = json::fromText(member.userId);
    object["role"] = json::fromText(member.role);
    object["company_role"] = json::fromText(permissions::databaseValue(member.companyRole));
    object["status"] = json::fromText(member.status);
    object["access_role"] = json::fromText(permissions::databaseValue(member.accessRole));
    object["job_title"] = cacheOptionalText(member.jobTitle);
    object["contact_phone"] = cacheOptionalText(member.contactPhone);
    object["home_location"] = cacheOptionalText(member.homeLocation);
    object["manager_member_id"] = cacheOptionalText(member.managerMemberId);
    object["invited_email"] = cacheOptionalText(member.invitedEmail);
    object["display_name"] = cacheOptionalText(member.storedDisplayName);
    object["profile_full_name"] = cacheOptionalText(member.profileFullName);
    object["profile_business_name"] = cacheOptionalText(member.profileBusinessName);
    object["can_view_commercial"] = member.canViewCommercial;
    object["can_manage_programme"] = member.canManageProgramme;
    object["can_manage_variations"] = member.canManageVariations;
    object["can_manage_delays"] = member.canManageDelays;
    object["can_approve_reports"] = member.canApproveReports;
    object["can_manage_users"] = member.canManageUsers;
    object["can_assign_projects"] = member.canAssignProjects;
    object["last_seen_at"] = cacheOptionalTime(member.lastSeenAt);
    return object;
}

Json stampedCacheJson(const char* field, const Json& record, const DateTime& now) {
    Json object = Json::object();
    object["cached_at"] = json::fromText(cachedAtText(now));
    // `field` has to be the key the reader looks up, "workspace" or "member". It is set after the
    // stamp, so passing "cached_at" would overwrite the time.
    object[field] = record;
    return object;
}

std::optional<Json> freshCacheObject(const QString& text, const DateTime& now) {
    const std::optional<Json> parsed = cacheParse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    // An object without a readable stamp has no known age and is treated as stale, whatever record
    // it holds.
    const std::optional<DateTime> cachedAt = cacheTime(*parsed, "cached_at");
    if (!cachedAt) {
        return std::nullopt;
    }
    const qint64 ageMicros = now.microsecondsSinceEpoch() - cachedAt->microsecondsSinceEpoch();
    // The comparison is strict and in microseconds: an age of exactly 900,000,000 still passes and
    // 900,000,001 does not. A stamp later than `now` gives a negative age, which passes too.
    if (ageMicros > kFreshCacheSeconds * 1000000) {
        return std::nullopt;
    }
    return parsed;
}

// Keys differ from the field names in places: estimatedValue is kept under "value" and
// expectedTenderAt under "expected_tender_date". leadFromCache repeats these keys by hand, so a
// change has to be made in both functions.
Json leadCacheJson(const PotentialLeadSummary& lead) {
    Json object = Json::object();
    object["id"] = json::fromText(lead.id);
    object["name"] = json::fromText(lead.name);
    object["client"] = json::fromText(lead.client);
    object["value"] = lead.estimatedValue;
    object["expected_tender_date"] = cacheOptionalTime(lead.expectedTenderAt);
    object["stage"] = json::fromText(lead.stage);
    object["origin"] = json::fromText(lead.origin);
    object["workstream"] = json::fromText(lead.workstream);
    object["region"] = json::fromText(lead.region);
    object["contact_route"] = json::fromText(lead.contactRoute);
    object["owner_name"] = cacheOptionalText(lead.ownerName);
    return object;
}

// Only a non-object or a non-number under "value" throws; everything else falls back. An empty
// object `{}` therefore reads as a lead with an empty id, the name "Lead opportunity", the value 0
// and the stage "discovered".
PotentialLeadSummary leadFromCache(const Json& object) {
    if (!object.is_object()) {
        throw DashboardCacheError("A cached lead must be an object");
    }
    PotentialLeadSummary lead;
    lead.id = cacheTextOr(object, "id", QString());
    lead.name = cacheTextOr(object, "name", QStringLiteral("Lead opportunity"));
    lead.client = cacheTextOr(object, "client", QStringLiteral("Client to be confirmed"));
    lead.estimatedValue = cacheNumber(object, "value").value_or(0);
    lead.expectedTenderAt = cacheTime(object, "expected_tender_date");
    lead.stage = cacheTextOr(object, "stage", QStringLiteral("discovered"));
    lead.origin = cacheTextOr(object, "origin", QStringLiteral("ai_discovered"));
    lead.workstream = cacheTextOr(object, "workstream", QString());
    lead.region = cacheTextOr(object, "region", QString());
    lead.contactRoute = cacheTextOr(object, "contact_route", QStringLiteral("Route to confirm"));
    lead.ownerName = cacheText(object, "owner_name");
    return lead;
}

// Paired with tenderFromCache key by key. A field added to one function only would be lost when
// the cache is read back.
Json tenderCacheJson(const PreconstructionTenderSummary& tender) {
    Json object = Json::object();
    object["id"] = json::fromText(tender.id);
    object["name"] = json::fromText(tender.name);
    object["client"] = json::fromText(tender.client);
    object["value"] = tender.value;
    object["return_date"] = cacheOptionalTime(tender.returnDate);
    object["status"] = json::fromText(tender.status);
    object["progress"] = tender.progress;
    object["estimator"] = cacheOptionalText(tender.estimator);
    object["bid_gate_status"] = json::fromText(tender.bidGateStatus);
    object["workstream"] = json::fromText(tender.workstream);
    object["outcome_at"] = cacheOptionalTime(tender.outcomeAt);
    object["master_programme_status"] = json::fromText(tender.masterProgrammeStatus);
    // Both branches are spelled as Json because the conditional operator needs one common type for
    // the number and the null.
    object["master_programme_probability"] =
        tender.masterProgrammeProbability ? Json(*tender.masterProgrammeProbability) : Json(nullptr);
    object["planning_project_id"] = cacheOptionalText(tender.planningProjectId);
    object["won_project_id"] = cacheOptionalText(tender.wonProjectId);
    object["region"] = json::fromText(tender.region);
    object["tender_margin"] = tender.tenderMargin ? Json(*tender.tenderMargin) : Json(nullptr);
    object["opportunity_id"] = cacheOptionalText(tender.opportunityId);
    object["follow_up_status"] = cacheOptionalText(tender.followUpStatus);
    object["last_follow_up_at"] = cacheOptionalTime(tender.lastFollowUpAt);
    object["next_follow_up_at"] = cacheOptionalTime(tender.nextFollowUpAt);
    object["submitted_at"] = cacheOptionalTime(tender.submittedAt);
    return object;
}

// Follows the same rules as leadFromCache, with three more numeric keys that can make the record
// unreadable: progress, probability and margin.
PreconstructionTenderSummary tenderFromCache(const Json& object) {
    if (!object.is_object()) {
        throw DashboardCacheError("A cached tender must be an object");
    }
    PreconstructionTenderSummary tender;
    tender.id = cacheTextOr(object, "id", QString());
    tender.name = cacheTextOr(object, "name", QStringLiteral("Tender"));
    tender.client = cacheTextOr(object, "client", QStringLiteral("Client to be confirmed"));
    tender.value = cacheNumber(object, "value").value_or(0);
    tender.returnDate = cacheTime(object, "return_date");
    tender.status = cacheTextOr(object, "status", QStringLiteral("received"));
    tender.progress = cacheNumber(object, "progress").value_or(0);
    tender.estimator = cacheText(object, "estimator");
    tender.bidGateStatus = cacheTextOr(object, "bid_gate_status", QStringLiteral("not_requested"));
    tender.workstream = cacheTextOr(object, "workstream", QString());
    tender.outcomeAt = cacheTime(object, "outcome_at");
    tender.masterProgrammeStatus = cacheTextOr(object, "master_programme_status", QStringLiteral("provisional"));
    if (const std::optional<double> probability = cacheNumber(object, "master_programme_probability")) {
        // Checked before rounding because std::lround and the cast to int have no defined result
        // for values they cannot hold. The limit of 2e9 lies just inside a 32-bit range, and the
        // isfinite test is needed for NaN, which would pass the comparison. A stored 62.5 goes
        // through and rounds to 63.
        if (!std::isfinite(*probability) || std::fabs(*probability) > 2e9) {
            throw DashboardCacheError("Cached master_programme_probability is out of range");
        }
        tender.masterProgrammeProbability = static_cast<int>(std::lround(*probability));
    }
    tender.planningProjectId = cacheText(object, "planning_project_id");
    tender.wonProjectId = cacheText(object, "won_project_id");
    tender.region = cacheTextOr(object, "region", QString());
    // Stays optional, so a tender without a margin remains distinct from one with a margin of 0;
    // `value` and `progress` above lose that difference by defaulting to 0.
    tender.tenderMargin = cacheNumber(object, "tender_margin");
    tender.opportunityId = cacheText(object, "opportunity_id");
    tender.followUpStatus = cacheText(object, "follow_up_status");
    tender.lastFollowUpAt = cacheTime(object, "last_follow_up_at");
    tender.nextFollowUpAt = cacheTime(object, "next_follow_up_at");
    tender.submittedAt = cacheTime(object, "submitted_at");
    return tender;
}

// Writes every project it is given, archived ones included; they are dropped on reading, in
// projectsFromCacheText.
QString projectsCacheText(const QList<projects::Project>& projects) {
    Json array = Json::array();
    for (const projects::Project& project : projects) {
        array.push_back(project.toCacheJson());
    }
    return cacheDump(array);
}

std::optional<QList<projects::Project>> projectsFromCacheText(const QString& text) {
    const std::optional<Json> parsed = cacheParse(text);
    if (!parsed || !parsed->is_array()) {
        return std::nullopt;
    }
    QList<projects::Project> result;
    try {
        for (const Json& element : *parsed) {
            // Elements that are not objects are skipped here, whereas the lead and tender readers
            // give up on the first one. A project object that Project::fromJson throws on still
            // discards the whole list.
            if (!element.is_object()) {
                continue;
            }
            projects::Project project = projects::Project::fromJson(element);
            // Because of this test the list can come back shorter than it was written: five
            // projects with two archived ones read as three.
            if (!project.isArchived()) {
                result.append(std::move(project));
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return result;
}

QString leadsCacheText(const QList<PotentialLeadSummary>& leads) {
    Json array = Json::array();
    for (const PotentialLeadSummary& lead : leads) {
        array.push_back(leadCacheJson(lead));
    }
    return cacheDump(array);
}

// An empty array gives an empty list, not none, so "no leads were cached" stays distinct from "the
// cache cannot be read".
std::optional<QList<PotentialLeadSummary>> leadsFromCacheText(const QString& text) {
    const std::optional<Json> parsed = cacheParse(text);
    if (!parsed || !parsed->is_array()) {
        return std::nullopt;
    }
    QList<PotentialLeadSummary> result;
    // The try surrounds the whole loop on purpose of the all-or-nothing rule: for `[{}, 5]` the
    // first element has already been appended when the second throws, and the partial list is
    // thrown away.
    try {
        for (const Json& element : *parsed) {
            result.append(leadFromCache(element));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return result;
}

QString tendersCacheText(const QList<PreconstructionTenderSummary>& tenders) {
    Json array = Json::array();
    for (const PreconstructionTenderSummary& tender : tenders) {
        array.push_back(tenderCacheJson(tender));
    }
    return cacheDump(array);
}

// Works as leadsFromCacheText does; here a single out-of-range probability is also enough to
// reject the whole text.
std::optional<QList<PreconstructionTenderSummary>> tendersFromCacheText(const QString& text) {
    const std::optional<Json> parsed = cacheParse(text);
    if (!parsed || !parsed->is_array()) {
        return std::nullopt;
    }
    QList<PreconstructionTenderSummary> result;
    try {
        for (const Json& element : *parsed) {
            result.append(tenderFromCache(element));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return result;
}

// Stored as one object with the map's keys as its member names, so the writer needs no separate id
// field and the reader checks for an object instead of an array.
QString accountManagersCacheText(const QMap<QString, QString>& names) {
    Json object = Json::object();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        object[it.key().toStdString()] = json::fromText(it.value());
    }
    return cacheDump(object);
}

std::optional<QMap<QString, QString>> accountManagersFromCacheText(const QString& text) {
    const std::optional<Json> parsed = cacheParse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    QMap<QString, QString> names;
    // No record reader runs in this loop and each kind of value has a reading, so one odd entry
    // costs only its own name and the rest of the map survives.
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        // A value that has no text form (an object, an array, null) reads as empty text.
        names.insert(json::toQString(it.key()), json::text(it.value()).value_or(QString()));
    }
    return names;
}

// Does not look at "cached_at" itself. The caller has to pass an object that freshCacheObject has
// returned, or a stale record would be served.
std::optional<workspaces::Workspace> workspaceFromCacheObject(const Json& object) {
    const Json& record = json::member(object, "workspace");
    if (!record.is_object()) {
        return std::nullopt;
    }
    try {
        return workspaces::Workspace::fromJson(record);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Mirrors workspaceFromCacheObject under the key "member". An object stamped with a workspace has
// no such key and gives none.
std::optional<WorkspaceMember> memberFromCacheObject(const Json& object) {
    const Json& record = json::member(object, "member");
    if (!record.is_object()) {
        return std::nullopt;
    }
    try {
        return WorkspaceMember::fromJson(record);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace corvane::dashboard
