/*
 * Reads and writes tenders, leads, tender events and the lead action journal through awaited table
 * queries and backend procedures. updateTender is the common path for changing a tender: it writes
 * the row, carries changed dates to the linked lead, syncs the planning workspace and records an
 * event. A new tender is stored first, because its id is needed to ensure a planning project and
 * then sync it. Lead listings and deletion share manualLeadsOnly, so a change of a lead's stage
 * also decides whether they still reach it.
 */
#include "features/preconstruction/data/backend_preconstruction_repository.h"

#include "features/preconstruction/domain/contact_marker.h"
#include "features/preconstruction/domain/record_text.h"

#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/time/clock.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace corvane::preconstruction {
namespace {

using backend::FilterValue;
using backend::OrderOptions;
using backend::TableQuery;

const QString kTenders = QStringLiteral("intelligence_tenders");
const QString kTenderEvents = QStringLiteral("intelligence_tender_events");
const QString kLeads = QStringLiteral("intelligence_opportunities");
const QString kActivities = QStringLiteral("intelligence_pursuit_activities");

// The last entry embeds the linked lead under the key intelligence_opportunities.
// receiveTenderFromLead builds an object under the same key for the row it returns, so a reader
// can look for the lead's columns in one place.
const QString kTenderColumns = QStringLiteral(
    "id,workspace_id,opportunity_id,planning_project_id,origin,tender_name,client_name,tender_value,tender_return_at,"
    "status,received_at,created_at,progress,lead_estimator_name,bid_gate_status,approver_name,programme_prepared,"
    "labour_model_prepared,tender_programme_source,team_allocated,team_member_count,workflow_exceptions,"
    "follow_up_status,last_follow_up_at,next_follow_up_at,submitted_at,award_programme_source,master_programme_status,"
    "master_programme_probability,workstream,region,tender_margin,site_address,client_contact_name,client_phone,"
    "client_email,proposed_start_date,proposed_handover_date,proposed_project_manager,initial_site_visit_status,"
    "won_project_id,updated_at,"
    "intelligence_opportunities(canonical_name,estimated_value,tender_date,expected_start,address,sector,region)");
const QString kSummaryColumns = QStringLiteral(
    "id,opportunity_id,planning_project_id,won_project_id,origin,tender_name,client_name,tender_value,tender_return_at,"
    "status,progress,lead_estimator_name,bid_gate_status,approver_name,workstream,region,tender_margin,outcome_at,"
    "master_programme_status,master_programme_probability,follow_up_status,last_follow_up_at,next_follow_up_at,"
    "submitted_at,intelligence_opportunities(canonical_name,sector,region,tender_date)");
const QString kManualLeadColumns = QStringLiteral(
    "id,canonical_name,description,sector,project_type,address,region,estimated_value,expected_start,stage,origin,"
    "client_name,lead_contact_name,lead_contact_phone,lead_contact_email,expected_tender_at,next_action,lead_notes,"
    "owner_member_id,action_listed,updated_at");
const QString kLeadSummaryColumns = QStringLiteral(
    "id,canonical_name,sector,region,estimated_value,stage,origin,client_name,lead_contact_name,lead_contact_phone,"
    "lead_contact_email,expected_tender_at,owner_member_id");

const QStringList kManualOrigins = {QStringLiteral("manual_client"), QStringLiteral("manual_other"),
                                    QStringLiteral("imported")};
// These stages are both the filter for open leads and the values updatePotentialLeadStage accepts.
// "tendering" and "lost", written by receiveTenderFromLead and archiveTender, are not among them,
// which is how such leads drop out of the lists.
const QStringList kOpenStages = {QStringLiteral("discovered"), QStringLiteral("qualified"),
                                 QStringLiteral("pursuing")};

// The fields are set by position: the first chooses ascending order and the second puts nulls
// first, so false there keeps rows without a date at the end.
const OrderOptions kAscendingNullsLast{true, false, {}};
const OrderOptions kDescendingNullsLast{false, false, {}};

QList<FilterValue> filterValues(const QStringList& texts) {
    QList<FilterValue> values;
    for (const QString& text : texts) {
        values.append(FilterValue(text));
    }
    return values;
}

DateTime nowUtc() { return Clock::instance().nowUtc(); }

Json nowText() { return json::fromText(nowUtc().toUtcIsoString()); }

// The date a lead shows for a return time: its local calendar day, so that a return just after
// midnight in summer time is not put on the day before.
Json localDateOf(const std::optional<DateTime>& value) {
    // An unset or invalid time gives null, which clears the lead's date when it is written.
    if (!value || !value->isValid()) {
        return nullptr;
    }
    // With a local zone one hour ahead of UTC, a return at 23:30 UTC on 30 June is 00:30 on 1
    // July, and 1 July is the date written.
    return json::fromText(recordDateText(value->toLocal()));
}

// A row without an id gives empty text, so callers test for empty to learn that no row was found.
QString idOf(const Json& row) { return json::text(json::member(row, "id")).value_or(QString()); }

// An insert or update that returns rows answers with an array. This takes its first row, gives
// null for an empty array and passes a single object through.
Json firstRow(const Json& rows) {
    if (rows.is_array()) {
        return rows.empty() ? Json() : rows.front();
    }
    return rows;
}

// Changes the query it is given and returns the same one, so a caller may chain on it, as the
// listings do, or ignore the result, as deleteManualLead does.
TableQuery& manualLeadsOnly(TableQuery& query) {
    return query.in(QStringLiteral("origin"), filterValues(kManualOrigins))
        .in(QStringLiteral("stage"), filterValues(kOpenStages));
}

// The name of a member as lead owner: display name, invited e-mail or job title.
std::optional<QString> ownerNameOf(const Json& member) {
    // The order is the order of preference: an e-mail is used only when there is no display name,
    // and a job title only when there is neither.
    for (const char* column : {"display_name", "invited_email", "job_title"}) {
        if (const std::optional<QString> name = recordText(member, column)) {
            return name;
        }
    }
    return std::nullopt;
}

} // namespace

// The client is kept as a plain pointer and is not owned, so it must outlive the repository: the
// current user is asked from it at each call.
BackendPreconstructionRepository::BackendPreconstructionRepository(backend::SupabaseClient& client)
    : m_core(client.core()), m_client(&client) {}

TableQuery BackendPreconstructionRepository::table(const QString& name) const {
    return TableQuery(m_core, name, TableQuery::Kind::Table);
}

// For a procedure the inserted object is the set of named arguments, so no row is written here.
// Nothing is sent until the caller executes the returned query.
TableQuery BackendPreconstructionRepository::procedure(const QString& name, const QString& tenderId) const {
    TableQuery query(m_core, name, TableQuery::Kind::Procedure);
    Json arguments = Json::object();
    arguments["p_tender_id"] = tenderId.toStdString();
    query.insert(arguments);
    return query;
}

// No client, nobody signed in and an empty id all give nullopt, so callers have one case to handle
// when they fill created_by or recorded_by.
std::optional<QString> BackendPreconstructionRepository::currentUserId() const {
    if (!m_client) {
        return std::nullopt;
    }
    const std::optional<backend::AuthUser> user = m_client->auth().currentUser();
    if (!user || user->id.isEmpty()) {
        return std::nullopt;
    }
    return user->id;
}

std::optional<QString> BackendPreconstructionRepository::currentUserEmail() const {
    if (!m_client) {
        return std::nullopt;
    }
    const std::optional<backend::AuthUser> user = m_client->auth().currentUser();
    // Tests the trimmed text and returns it trimmed, so an address of blanks alone counts as none.
    if (!user || user->email.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return user->email.trimmed();
}

// Reads the workspace's tenders except withdrawn and lost ones, earliest return first, then looks
// for site surveys on their planning projects. The survey result changes only the rows handed
// back; the stored tenders are not written.
QCoro::Task<Json> BackendPreconstructionRepository::listTenders(QString workspaceId) {
    TableQuery query = table(kTenders);
    query.select(kTenderColumns)
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .notFilter(QStringLiteral("status"), QStringLiteral("in"), FilterValue(QStringLiteral("(withdrawn,lost)")))
        .order(QStringLiteral("tender_return_at"), kAscendingNullsLast);
    Json rows = co_await query.execute();
    if (!rows.is_array()) {
        rows = Json::array();
    }
    QStringList planning;
    for (const Json& row : rows) {
        const std::optional<QString> project = recordText(row, "planning_project_id");
        // Tenders that share a planning project add its id once, which keeps the filter of the
        // next query short.
        if (project && !planning.contains(*project)) {
            planning << *project;
        }
    }
    // Without any planning project there is nothing to look up, so the second request, with an
    // empty list in its filter, is avoided.
    if (planning.isEmpty()) {
        co_return rows;
    }
    // Only a convenience on top of the listing: the rows as read when the check fails.
    QSet<QString> surveyed;
    try {
        TableQuery surveys = table(QStringLiteral("project_action_items"));
        surveys.select(QStringLiteral("project_id"))
            .in(QStringLiteral("project_id"), filterValues(planning))
            .eq(QStringLiteral("category"), QStringLiteral("Site survey"));
        const Json found = co_await surveys.execute();
        for (const Json& row : found) {
            if (const std::optional<QString> project = recordText(row, "project_id")) {
                surveyed.insert(*project);
            }
        }
    } catch (const std::exception&) {
        // Drops ids gathered before the failure, so the rows are marked from a complete answer or
        // not at all.
        surveyed.clear();
    }
    for (Json& row : rows) {
        // Only raises the status to "completed". A row whose project has no survey keeps the
        // status that was read, so a visit recorded on the tender itself is not undone.
        if (surveyed.contains(recordText(row, "planning_project_id").value_or(QString()))) {
            row["initial_site_visit_status"] = "completed";
        }
    }
    co_return rows;
}

// The query sets no order because the order is decided here by compareTenderPriority. Unlike
// listTenders, it applies no status filter, so withdrawn and lost tenders are included.
QCoro::Task<QList<PreconstructionTenderSummary>>
BackendPreconstructionRepository::listTenderSummaries(QString workspaceId) {
    TableQuery query = table(kTenders);
    query.select(kSummaryColumns).eq(QStringLiteral("workspace_id"), workspaceId);
    const Json rows = co_await query.execute();
    QList<PreconstructionTenderSummary> summaries;
    for (const Json& row : json::array(rows)) {
        summaries.append(PreconstructionTenderSummary::fromRow(row));
    }
    // A stable sort leaves tenders of equal priority in the order the backend gave them.
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const PreconstructionTenderSummary& a, const PreconstructionTenderSummary& b) {
                         // The comparison gives a signed number, and only "less than zero" may
                         // count as before. Letting zero through would place equal tenders before
                         // each other, which the sort does not allow.
                         return compareTenderPriority(a, b) < 0;
                     });
    co_return summaries;
}

QCoro::Task<void> BackendPreconstructionRepository::syncPlanningWorkspace(QString tenderId) {
    const TableQuery sync = procedure(QStringLiteral("sync_tender_planning_workspace"), tenderId);
    co_await sync.execute();
}

// Writes the given columns to the tender and then does what hangs on them, in this order: the
// lead's dates, the planning sync, the event. The calls are separate requests, so a failure in one
// leaves the earlier writes in place and skips the rest.
QCoro::Task<void> BackendPreconstructionRepository::updateTender(QString tenderId, Json values,
                                                                 std::optional<QString> eventType,
                                                                 std::optional<QString> summary) {
    const Json now = nowText();
    // A copy takes the time stamp, so the event further down can record the caller's values
    // without updated_at among them.
    Json written = values.is_object() ? values : Json::object();
    written["updated_at"] = now;
    TableQuery update = table(kTenders);
    // Asking for columns back gives the lead's id and the dates as stored, which saves a read
    // before the lead is updated.
    update.update(written)
        .eq(QStringLiteral("id"), tenderId)
        .select(QStringLiteral("opportunity_id,tender_return_at,proposed_start_date"));
    const Json updated = firstRow(co_await update.execute());

    // Tests whether the key is present, not whether it has a value. A date set to null is
    // therefore a change as well and clears the lead's date, while an update that does not name
    // the date leaves the lead alone.
    const bool returnChanged = values.is_object() && values.contains("tender_return_at");
    const bool startChanged = values.is_object() && values.contains("proposed_start_date");
    const std::optional<QString> leadId = recordText(updated, "opportunity_id");
    if (leadId && (returnChanged || startChanged)) {
        Json lead = Json::object();
        if (returnChanged) {
            lead["tender_date"] = localDateOf(recordTime(updated, "tender_return_at"));
        }
        if (startChanged) {
            const std::optional<QString> start = recordText(updated, "proposed_start_date");
            // Keeps the calendar part only: "2025-03-14T00:00:00" becomes "2025-03-14". A missing
            // start writes null.
            lead["expected_start"] = start ? Json(start->left(10).toStdString()) : Json();
        }
        lead["updated_at"] = now;
        TableQuery leadUpdate = table(kLeads);
        leadUpdate.update(lead).eq(QStringLiteral("id"), *leadId);
        co_await leadUpdate.execute();
    }

    // Has to follow the tender update, so that the procedure works from the new values.
    auto syncing = syncPlanningWorkspace(tenderId);
    co_await std::move(syncing);

    // Both parts are needed for an event; with either one missing the update leaves no entry in
    // the history. The workspace id is read from the tender because the caller passes only the
    // tender's id.
    if (eventType && summary) {
        TableQuery owner = table(kTenders);
        owner.select(QStringLiteral("workspace_id")).eq(QStringLiteral("id"), tenderId).single();
        const Json tender = co_await owner.execute();
        Json event = Json::object();
        event["workspace_id"] = json::member(tender, "workspace_id");
        event["tender_id"] = tenderId.toStdString();
        event["event_type"] = eventType->toStdString();
        event["summary"] = summary->toStdString();
        event["new_values"] = values;
        const std::optional<QString> user = currentUserId();
        event["recorded_by"] = user ? Json(user->toStdString()) : Json();
        TableQuery insert = table(kTenderEvents);
        insert.insert(event);
        co_await insert.execute();
    }
}

QCoro::Task<QList<PreconstructionTenderEvent>> BackendPreconstructionRepository::listTenderEvents(QString tenderId) {
    TableQuery query = table(kTenderEvents);
    query.select(QStringLiteral("id,event_type,summary,recorded_at"))
        .eq(QStringLiteral("tender_id"), tenderId)
        .order(QStringLiteral("recorded_at"), kDescendingNullsLast);
    const Json rows = co_await query.execute();
    // Taken once before the loop, so all events of the list are read against the same moment.
    const DateTime now = Clock::instance().now();
    QList<PreconstructionTenderEvent> events;
    for (const Json& row : json::array(rows)) {
        events.append(PreconstructionTenderEvent::fromRow(row, now));
    }
    co_return events;
}

// Closes the tender through updateTender, which also syncs the planning workspace and records the
// event, and then moves the linked lead to "lost". The reason is stored twice, as the tender's
// follow_up_status and as the event's summary.
QCoro::Task<void> BackendPreconstructionRepository::archiveTender(QString status, QString reason, QString tenderId) {
    TableQuery read = table(kTenders);
    read.select(QStringLiteral("opportunity_id")).eq(QStringLiteral("id"), tenderId).limit(1);
    // The lead's id is read here because updateTender does not return it. A tender without a lead,
    // such as one made by createExternalTender, skips the last step.
    const std::optional<QString> leadId = recordText(firstRow(co_await read.execute()), "opportunity_id");
    Json values = Json::object();
    values["status"] = status.toStdString();
    values["outcome_at"] = nowText();
    values["follow_up_status"] = reason.toStdString();
    const std::optional<QString> eventType = QStringLiteral("tender_archived");
    const std::optional<QString> summary = reason;
    auto updating = updateTender(tenderId, values, eventType, summary);
    co_await std::move(updating);
    if (leadId) {
        Json lead = Json::object();
        lead["stage"] = "lost";
        lead["updated_at"] = nowText();
        TableQuery update = table(kLeads);
        update.update(lead).eq(QStringLiteral("id"), *leadId);
        co_await update.execute();
    }
}

// Stores a tender that has no lead, gives it a planning project and syncs that project. The
// returned row is the stored one with the planning project's id added.
QCoro::Task<Json> BackendPreconstructionRepository::createExternalTender(ExternalTenderRequest request) {
    Json row = Json::object();
    row["workspace_id"] = request.workspaceId.toStdString();
    row["origin"] = "external";
    row["tender_name"] = request.tenderName.toStdString();
    row["client_name"] = request.clientName.toStdString();
    row["tender_value"] = request.value;
    row["tender_return_at"] = recordTimeValue(request.returnAt);
    row["received_at"] = nowText();
    row["status"] = request.status.toStdString();
    row["progress"] = request.progress;
    row["bid_gate_status"] = "not_requested";
    row["proposed_start_date"] = recordDateValue(request.proposedStartDate);
    row["proposed_handover_date"] = recordDateValue(request.proposedHandoverDate);
    // The key is left out when nobody is signed in, so the insert does not write an explicit null.
    if (const std::optional<QString> user = currentUserId()) {
        row["created_by"] = user->toStdString();
    }
    TableQuery insert = table(kTenders);
    // The select makes the insert return the new row, whose id the next two procedures need.
    insert.insert(row).select();
    Json stored = firstRow(co_await insert.execute());
    const QString tenderId = idOf(stored);
    auto ensuring = ensurePlanningWorkspace(tenderId);
    const QString planning = co_await std::move(ensuring);
    auto syncing = syncPlanningWorkspace(tenderId);
    co_await std::move(syncing);
    // The row was returned before the planning project existed, so the id is put in by hand to
    // spare a second read.
    stored["planning_project_id"] = planning.toStdString();
    co_return stored;
}

// Several tenders may point to one planning project; the one updated last is chosen. An unknown
// project gives nullopt, not an error.
QCoro::Task<std::optional<QString>> BackendPreconstructionRepository::findTenderIdForProject(QString projectId) {
    TableQuery query = table(kTenders);
    query.select(QStringLiteral("id"))
        .eq(QStringLiteral("planning_project_id"), projectId)
        .order(QStringLiteral("updated_at"), kDescendingNullsLast)
        .limit(1);
    const Json row = firstRow(co_await query.execute());
    const QString id = idOf(row);
    co_return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

QCoro::Task<QString> BackendPreconstructionRepository::ensurePlanningWorkspace(QString tenderId) {
    const TableQuery ensure = procedure(QStringLiteral("ensure_tender_planning_workspace"), tenderId);
    const Json result = co_await ensure.execute();
    const QString projectId = json::text(result).value_or(QString());
    // An empty or non-text answer is turned into an exception, so callers can store the returned
    // id without testing it.
    if (projectId.isEmpty()) {
        throw std::runtime_error("The backend gave no planning project for the tender.");
    }
    co_return projectId;
}

QCoro::Task<Json> BackendPreconstructionRepository::readWorkflowExceptions(QString tenderId) {
    TableQuery query = table(kTenders);
    query.select(QStringLiteral("workflow_exceptions")).eq(QStringLiteral("id"), tenderId).single();
    const Json row = co_await query.execute();
    co_return json::object(json::member(row, "workflow_exceptions"));
}

// Stores a lead typed in by a user, at stage "qualified", and returns the stored row. The origin
// comes from the request, and only the values in kManualOrigins make the lead appear in the manual
// lists.
QCoro::Task<Json> BackendPreconstructionRepository::createManualLead(ManualLeadRequest request) {
    Json row = Json::object();
    row["workspace_id"] = request.workspaceId.toStdString();
    row["workflow_procurement_route"] = design::procurementRouteName(request.procurementRoute).toStdString();
    row["contractor_design"] = request.contractorDesign;
    row["canonical_name"] = request.name.toStdString();
    // The notes go to both description and lead_notes.
    row["description"] = request.notes.toStdString();
    row["lead_notes"] = request.notes.toStdString();
    row["sector"] = request.sector.toStdString();
    row["project_type"] = request.projectType.toStdString();
    row["address"] = request.address.toStdString();
    row["region"] = request.region.toStdString();
    row["estimated_value"] = request.estimatedValue;
    row["expected_start"] = recordDateValue(request.expectedStartDate);
    row["expected_tender_at"] = recordTimeValue(request.expectedTenderDate);
    row["stage"] = "qualified";
    row["origin"] = request.origin.toStdString();
    // One way to reach the client is enough. A phone of blanks with no e-mail does not count, so
    // that lead goes to "research_queue".
    const bool reachable = !request.contactPhone.trimmed().isEmpty() || !request.clientEmail.trimmed().isEmpty();
    row["lead_status"] = reachable ? "contactable_lead" : "research_queue";
    row["client_name"] = request.clientName.toStdString();
    row["lead_contact_name"] = request.contactName.toStdString();
    row["lead_contact_phone"] = request.contactPhone.toStdString();
    row["lead_contact_email"] = request.clientEmail.toStdString();
    row["next_action"] = request.nextAction.toStdString();
    // A blank owner is written as null, so the lead has no owner instead of one with an empty id.
    row["owner_member_id"] = request.ownerMemberId.trimmed().isEmpty() ? Json() : Json(request.ownerMemberId.toStdString());
    row["confidence"] = "organisation_contact_available";
    if (const std::optional<QString> user = currentUserId()) {
        row["created_by"] = user->toStdString();
    }
    TableQuery insert = table(kLeads);
    insert.insert(row).select();
    co_return firstRow(co_await insert.execute());
}

// The origin and stage filters apply beside the id. A lead that has moved on to "tendering" or
// "lost" matches no row here and stays stored.
QCoro::Task<void> BackendPreconstructionRepository::deleteManualLead(QString leadId, QString workspaceId) {
    TableQuery remove = table(kLeads);
    remove.remove().eq(QStringLiteral("id"), leadId).eq(QStringLiteral("workspace_id"), workspaceId);
    manualLeadsOnly(remove);
    co_await remove.execute();
}

namespace {

// Only empty text becomes null; text made of blanks is passed on as it is.
Json optionalText(const QString& text) { return text.isEmpty() ? Json() : Json(text.toStdString()); }

// A discovered lead as the import procedure reads it; a tender date is kept at midday local time,
// so its calendar day is the one the file gave wherever the zone's change falls.
Json discoveredLeadJson(const DiscoveredLeadDraft& lead) {
    Json row = Json::object();
    row["canonical_name"] = lead.name.toStdString();
    row["client_name"] = optionalText(lead.client);
    row["address"] = optionalText(lead.address);
    row["sector"] = optionalText(lead.sector);
    row["project_type"] = optionalText(lead.projectType);
    row["region"] = optionalText(lead.region);
    row["estimated_value"] = lead.estimatedValue;
    row["expected_start"] = lead.expectedStart ? Json(lead.expectedStart->toString(Qt::ISODate).toStdString()) : Json();
    row["expected_tender_at"] =
        lead.expectedTender ? recordTimeValue(DateTime::fromQDateTime(QDateTime(*lead.expectedTender, QTime(12, 0)))) : Json();
    row["contact_name"] = optionalText(lead.contactName);
    row["contact_role"] = optionalText(lead.contactRole);
    row["contact_phone"] = optionalText(lead.contactPhone);
    row["contact_email"] = optionalText(lead.contactEmail);
    row["notes"] = optionalText(lead.notes);
    row["architect"] = optionalText(lead.architect);
    row["cost_consultant"] = optionalText(lead.costConsultant);
    row["client_project_manager"] = optionalText(lead.clientProjectManager);
    row["procurement_route"] = optionalText(lead.procurementRoute);
    row["key_risk"] = optionalText(lead.keyRisk);
    row["delivery_impact"] = optionalText(lead.deliveryImpact);
    row["win_probability"] = lead.winProbability ? Json(*lead.winProbability) : Json();
    return row;
}

} // namespace

// Sends the whole batch to one backend procedure and reports which leads were imported and how
// many were skipped. The size is checked before anything is built or sent; since this is a
// coroutine, the exception reaches the caller when the task is awaited.
QCoro::Task<DiscoveredLeadImportResult> BackendPreconstructionRepository::importDiscoveredLeads(DiscoveredLeadImportRequest request) {
    if (request.leads.size() > maxDiscoveredLeadBatch) {
        throw std::invalid_argument("importDiscoveredLeads: too many leads in one batch");
    }
    Json leads = Json::array();
    for (const DiscoveredLeadDraft& lead : request.leads) {
        leads.push_back(discoveredLeadJson(lead));
    }
    Json arguments = Json::object();
    arguments["p_workspace_id"] = request.workspaceId.toStdString();
    arguments["p_source_label"] = request.sourceLabel.toStdString();
    arguments["p_leads"] = leads;
    // Built directly because the procedure helper always sends a tender id as its argument, and
    // this call needs three others.
    TableQuery import(m_core, QStringLiteral("import_discovered_leads"), TableQuery::Kind::Procedure);
    import.insert(arguments);
    const Json result = co_await import.execute();
    DiscoveredLeadImportResult outcome;
    for (const Json& id : json::array(json::member(result, "imported"))) {
        outcome.importedIds << json::textOr(id);
    }
    // A missing count is read as 0, and the cast drops any fraction.
    outcome.skipped = int(recordNumber(result, "skipped").value_or(0));
    co_return outcome;
}

// The rows carry opportunity_id, which is what ties each set of details to a lead from the lead
// listings.
QCoro::Task<Json> BackendPreconstructionRepository::listDiscoveredLeadDetails(QString workspaceId) {
    TableQuery query = table(QStringLiteral("intelligence_lead_dossiers"));
    query.select(QStringLiteral("opportunity_id,source_label,contact_role,architect,cost_consultant,client_project_manager,"
                                "procurement_route,key_risk,delivery_impact,win_probability"))
        .eq(QStringLiteral("workspace_id"), workspaceId);
    const Json rows = co_await query.execute();
    co_return json::array(rows);
}

QCoro::Task<Json> BackendPreconstructionRepository::listManualLeads(QString workspaceId) {
    TableQuery query = table(kLeads);
    query.select(kManualLeadColumns).eq(QStringLiteral("workspace_id"), workspaceId);
    // The helper returns the query it narrowed, so the order is added to that same query. Leads
    // without an expected tender time come last.
    manualLeadsOnly(query).order(QStringLiteral("expected_tender_at"), kAscendingNullsLast);
    const Json rows = co_await query.execute();
    co_return json::array(rows);
}

// Reads the open leads, then their owners' names, then their latest actions, and joins the three
// in memory. The leads are essential, so a failure there reaches the caller; names and actions are
// extras, and losing either still gives the full list of leads.
QCoro::Task<QList<PotentialLeadSummary>> BackendPreconstructionRepository::listPotentialLeadSummaries(QString workspaceId) {
    TableQuery query = table(kLeads);
    query.select(kLeadSummaryColumns).eq(QStringLiteral("workspace_id"), workspaceId);
    manualLeadsOnly(query).order(QStringLiteral("expected_tender_at"), kAscendingNullsLast);
    const Json rows = json::array(co_await query.execute());

    QStringList leadIds;
    QStringList ownerIds;
    for (const Json& row : rows) {
        leadIds << idOf(row);
        const std::optional<QString> owner = recordText(row, "owner_member_id");
        // An owner of several leads is asked for once.
        if (owner && !ownerIds.contains(*owner)) {
            ownerIds << *owner;
        }
    }

    QHash<QString, QString> ownerNames;
    if (!ownerIds.isEmpty()) {
        try {
            TableQuery members = table(QStringLiteral("workspace_members"));
            members.select(QStringLiteral("id,display_name,invited_email,job_title"))
                .in(QStringLiteral("id"), filterValues(ownerIds));
            const Json found = co_await members.execute();
            for (const Json& member : json::array(found)) {
                if (const std::optional<QString> name = ownerNameOf(member)) {
                    ownerNames.insert(idOf(member), *name);
                }
            }
        } catch (const std::exception&) {
            // A failed lookup costs only the names; the map is emptied so that no partial set is
            // shown.
            ownerNames.clear();
        }
    }

    QHash<QString, LeadActionJournalEntry> latest;
    if (!leadIds.isEmpty()) {
        try {
            TableQuery activities = table(kActivities);
            // The descending order matters: the loop below keeps the first entry it meets for a
            // lead and takes it as the latest.
            activities.select(QStringLiteral("id,opportunity_id,activity_type,summary,due_at,created_at"))
                .in(QStringLiteral("opportunity_id"), filterValues(leadIds))
                .order(QStringLiteral("created_at"), kDescendingNullsLast);
            const Json found = co_await activities.execute();
            const DateTime now = Clock::instance().now();
            for (const Json& row : json::array(found)) {
                const QString leadId = recordText(row, "opportunity_id").value_or(QString());
                // With rows for lead A on 3 May, lead B on 2 May and lead A on 1 May, A keeps 3
                // May and its older row is passed over.
                if (!latest.contains(leadId)) {
                    latest.insert(leadId, LeadActionJournalEntry::fromActivityRow(row, now));
                }
            }
        } catch (const std::exception&) {
            latest.clear();
        }
    }

    QList<PotentialLeadSummary> summaries;
    // Goes through the leads in the order they were read, so the summaries stay sorted by expected
    // tender time. A lead without a known owner name or action gets nullopt for it.
    for (const Json& row : rows) {
        const QString owner = recordText(row, "owner_member_id").value_or(QString());
        const std::optional<QString> ownerName =
            ownerNames.contains(owner) ? std::optional<QString>(ownerNames.value(owner)) : std::nullopt;
        const QString id = idOf(row);
        const std::optional<LeadActionJournalEntry> entry =
            latest.contains(id) ? std::optional<LeadActionJournalEntry>(latest.value(id)) : std::nullopt;
        summaries.append(PotentialLeadSummary::fromRow(row, ownerName).withLatestAction(entry));
    }
    co_return summaries;
}

QCoro::Task<void> BackendPreconstructionRepository::updatePotentialLeadOwner(QString leadId, QString memberId) {
    Json values = Json::object();
    values["owner_member_id"] = memberId.toStdString();
    values["updated_at"] = nowText();
    TableQuery update = table(kLeads);
    update.update(values).eq(QStringLiteral("id"), leadId);
    co_await update.execute();
}

QCoro::Task<void> BackendPreconstructionRepository::updatePotentialLeadStage(QString leadId, QString stage) {
    // Refuses a stage outside the open ones before any request is made. "tendering" and "lost" are
    // refused too; they are set by receiveTenderFromLead and archiveTender, which also write the
    // tender that belongs to the change.
    if (!kOpenStages.contains(stage)) {
        throw std::invalid_argument("stage: Unsupported lead stage");
    }
    Json values = Json::object();
    values["stage"] = stage.toStdString();
    values["updated_at"] = nowText();
    TableQuery update = table(kLeads);
    update.update(values).eq(QStringLiteral("id"), leadId);
    co_await update.execute();
}

QCoro::Task<LeadActionJournalEntry>
BackendPreconstructionRepository::addLeadActionJournalEntry(LeadActionJournalRequest request) {
    // The journal keeps the summary with the contact marked in it, while the lead's next_action
    // further down takes the plain summary, so the marker does not show up there.
    const QString stored = withContactMarker(request.summary, request.contactName);
    Json row = Json::object();
    row["workspace_id"] = request.workspaceId.toStdString();
    row["opportunity_id"] = request.leadId.toStdString();
    row["activity_type"] = request.contacted ? "contact" : "status_update";
    row["summary"] = stored.toStdString();
    row["due_at"] = recordTimeValue(request.followUpDueAt);
    // The time is sent only when the request names one, as for an action recorded later than it
    // happened; otherwise created_at is left out of the insert.
    if (request.recordedAt) {
        row["created_at"] = recordTimeValue(request.recordedAt);
    }
    const std::optional<QString> user = currentUserId();
    row["created_by"] = user ? Json(user->toStdString()) : Json();
    TableQuery insert = table(kActivities);
    insert.insert(row).select(QStringLiteral("id,summary,due_at,created_at,activity_type"));
    Json returned = firstRow(co_await insert.execute());

    // The lead shows the newest entry as its next action, so this update follows the insert and
    // does not run if the insert fails.
    Json lead = Json::object();
    lead["next_action"] = request.summary.toStdString();
    lead["updated_at"] = nowText();
    TableQuery update = table(kLeads);
    update.update(lead).eq(QStringLiteral("id"), request.leadId);
    co_await update.execute();

    // If the answer lacks the summary, the text that was sent is put in, so the entry returned to
    // the caller still has its wording and its contact marker.
    if (!recordText(returned, "summary")) {
        returned["summary"] = stored.toStdString();
    }
    co_return LeadActionJournalEntry::fromActivityRow(returned, Clock::instance().now());
}

// Gives the journal oldest first, the reverse of the order listPotentialLeadSummaries uses to pick
// the latest action.
QCoro::Task<QList<LeadActionJournalEntry>> BackendPreconstructionRepository::listLeadActionJournal(QString leadId) {
    TableQuery query = table(kActivities);
    query.select(QStringLiteral("id,activity_type,summary,due_at,created_at"))
        .eq(QStringLiteral("opportunity_id"), leadId)
        .order(QStringLiteral("created_at"), kAscendingNullsLast);
    const Json rows = co_await query.execute();
    const DateTime now = Clock::instance().now();
    QList<LeadActionJournalEntry> entries;
    for (const Json& row : json::array(rows)) {
        entries.append(LeadActionJournalEntry::fromActivityRow(row, now));
    }
    co_return entries;
}

// Turns a lead into a tender: stores the tender, writes the agreed details back to the lead, then
// ensures and syncs the planning project. The returned row is completed in memory with the lead's
// columns and the planning project's id, so the caller need not read it again.
QCoro::Task<Json> BackendPreconstructionRepository::receiveTenderFromLead(TenderFromLeadRequest request) {
    Json tender = Json::object();
    tender["workspace_id"] = request.workspaceId.toStdString();
    tender["opportunity_id"] = request.leadId.toStdString();
    tender["tender_name"] = request.tenderName.toStdString();
    tender["client_name"] = request.clientName.toStdString();
    tender["tender_value"] = request.tenderValue;
    tender["tender_return_at"] = recordTimeValue(request.tenderReturnDate);
    tender["client_contact_name"] = request.contactName.toStdString();
    tender["client_phone"] = request.contactPhone.toStdString();
    tender["client_email"] = request.clientEmail.toStdString();
    tender["site_address"] = request.siteAddress.toStdString();
    tender["workstream"] = request.sector.toStdString();
    tender["region"] = request.region.toStdString();
    tender["proposed_start_date"] = recordDateValue(request.proposedStartDate);
    tender["proposed_handover_date"] = recordDateValue(request.proposedHandoverDate);
    tender["origin"] = "corvane";
    tender["received_at"] = nowText();
    tender["status"] = "received";
    tender["progress"] = 0.12;
    tender["bid_gate_status"] = "not_requested";
    if (const std::optional<QString> user = currentUserId()) {
        tender["created_by"] = user->toStdString();
    }

    std::optional<QString> existing;
    // Reuse is by workspace and lead. When a tender is found, the same values are written over it,
    // so its received_at, status, progress and bid_gate_status are set anew; without a match, or
    // without the flag, a new row is inserted.
    if (request.reuseExisting) {
        TableQuery find = table(kTenders);
        find.select(QStringLiteral("id"))
            .eq(QStringLiteral("workspace_id"), request.workspaceId)
            .eq(QStringLiteral("opportunity_id"), request.leadId)
            .limit(1);
        const QString id = idOf(firstRow(co_await find.execute()));
        if (!id.isEmpty()) {
            existing = id;
        }
    }
    Json stored;
    if (existing) {
        TableQuery update = table(kTenders);
        update.update(tender).eq(QStringLiteral("id"), *existing).select();
        stored = firstRow(co_await update.execute());
    } else {
        TableQuery insert = table(kTenders);
        insert.insert(tender).select();
        stored = firstRow(co_await insert.execute());
    }
    // Without a row there is no tender id for the later steps. Stopping here leaves the lead at
    // its old stage.
    if (!stored.is_object()) {
        throw std::runtime_error("The backend returned no tender row.");
    }

    Json lead = Json::object();
    lead["canonical_name"] = request.tenderName.toStdString();
    lead["client_name"] = request.clientName.toStdString();
    lead["estimated_value"] = request.tenderValue;
    // The lead keeps only the local calendar date of the return, while the tender above holds the
    // full time.
    lead["tender_date"] = localDateOf(request.tenderReturnDate);
    lead["lead_contact_name"] = request.contactName.toStdString();
    lead["lead_contact_phone"] = request.contactPhone.toStdString();
    lead["lead_contact_email"] = request.clientEmail.toStdString();
    lead["address"] = request.siteAddress.toStdString();
    lead["sector"] = request.sector.toStdString();
    lead["region"] = request.region.toStdString();
    lead["expected_start"] = recordDateValue(request.proposedStartDate);
    lead["project_type"] = request.projectType.toStdString();
    lead["lead_notes"] = request.notes.toStdString();
    // This stage is outside kOpenStages, so from here on the lead is gone from the manual lead
    // lists and can no longer be removed by deleteManualLead.
    lead["stage"] = "tendering";
    lead["tender_status"] = "received";
    lead["updated_at"] = nowText();
    TableQuery leadUpdate = table(kLeads);
    leadUpdate.update(lead).eq(QStringLiteral("id"), request.leadId);
    co_await leadUpdate.execute();

    Json embedded = Json::object();
    // Each name listed here is a key set on the lead above, so the embedded object shows the
    // values just written. A column added to this list must be set there as well.
    for (const char* column : {"canonical_name", "estimated_value", "tender_date", "expected_start", "address", "sector",
                               "project_type", "region", "lead_notes"}) {
        embedded[column] = lead[column];
    }
    stored["intelligence_opportunities"] = embedded;

    const QString tenderId = idOf(stored);
    // Ensuring comes before syncing, as in createExternalTender, and it throws when no planning
    // project id comes back, so the sync is not reached without one.
    auto ensuring = ensurePlanningWorkspace(tenderId);
    const QString planning = co_await std::move(ensuring);
    auto syncing = syncPlanningWorkspace(tenderId);
    co_await std::move(syncing);
    stored["planning_project_id"] = planning.toStdString();
    co_return stored;
}

} // namespace corvane::preconstruction
