// The tender and lead records through the local backend, as the company's pre-construction team
// keeps them.
#include "preconstruction_company.h"

#include "core/backend/backend_error.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// For literals known to parse: the result is taken without a check.
DateTime utc(const char* text) { return *DateTime::parse(QString::fromLatin1(text)); }

// The return time is picked to fall on different days: 23:30 UTC on 1 June is already 00:30 on 2
// June in London. A day taken from the UTC text would therefore show up as wrong.
TenderFromLeadRequest tenderFrom(const QString& leadId, const QString& workspaceId, const QString& name) {
    TenderFromLeadRequest request;
    request.leadId = leadId;
    request.workspaceId = workspaceId;
    request.tenderName = name;
    request.clientName = QStringLiteral("Hill Farm");
    request.contactName = QStringLiteral("Ann Hill");
    request.siteAddress = QStringLiteral("1 Farm Lane");
    request.tenderValue = 250000;
    request.sector = QStringLiteral("Residential");
    request.region = QStringLiteral("North");
    request.tenderReturnDate = utc("2026-06-01T23:30:00Z");
    request.proposedStartDate = DateTime::fromDate(QDate(2026, 9, 7));
    request.proposedHandoverDate = DateTime::fromDate(QDate(2027, 3, 26));
    return request;
}

TEST(PreconstructionTenders, concurrentEnsuresOfOneTenderGiveOneProject) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    for (int round = 0; round < 3; ++round) {
        const QString tenderId = company.tenderId(QStringLiteral("Depot %1").arg(round));
        std::vector<QCoro::Task<QString>> calls;
        for (int i = 0; i < 4; ++i) {
            // A QCoro task starts running when it is called, so all four requests are under way
            // before the first one is awaited. Awaiting each inside this loop would test four
            // calls in a row instead.
            calls.push_back(admin.records->ensurePlanningWorkspace(tenderId));
        }
        std::set<QString> answers;
        for (QCoro::Task<QString>& call : calls) {
            answers.insert(run(std::move(call)));
        }
        // The set drops equal answers, so a size of one means that all four calls got the same
        // project.
        ASSERT_EQ(answers.size(), 1u) << round;
        const QString projectId = *answers.begin();
        // Counting by name also finds a project that a losing call created and then left behind,
        // which equal answers alone would not reveal. Each round has its own name, so earlier
        // rounds do not add to the count.
        EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM projects WHERE workspace_id = $1::uuid AND "
                                               "project_name = $2"),
                                {company.workspaceId, QStringLiteral("Depot %1").arg(round)}),
                  QStringLiteral("1"));
        EXPECT_EQ(company.value(QStringLiteral("SELECT project_visibility || '/' || status FROM projects WHERE id = $1::uuid"),
                                {projectId}),
                  QStringLiteral("tender_workspace/Planned"));
        EXPECT_EQ(company.value(QStringLiteral("SELECT planning_project_id::text FROM intelligence_tenders WHERE id = $1::uuid"),
                                {tenderId}),
                  projectId);
        // A call made after the race finds the project through the tender and gives it back again.
        EXPECT_EQ(run(admin.records->ensurePlanningWorkspace(tenderId)), projectId);
    }
    // A tender without a name of its own or a lead's.
    const QString unnamed = company.tenderId(QStringLiteral(" "));
    const QString project = run(admin.records->ensurePlanningWorkspace(unnamed));
    EXPECT_EQ(company.value(QStringLiteral("SELECT project_name FROM projects WHERE id = $1::uuid"), {project}),
              QStringLiteral("Untitled tender"));
}

TEST(PreconstructionTenders, updateTenderCopiesTheLocalReturnDayClearsWithNullAndSyncsWithoutAnEvent) {
    const ZoneScope london("Europe/London");
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString leadId = company.leadId(QStringLiteral("Barn"));
    const Json received = run(admin.records->receiveTenderFromLead(tenderFrom(leadId, company.workspaceId, QStringLiteral("Barn conversion"))));
    const QString tenderId = json::textOr(received["id"]);
    const QString projectId = json::textOr(received["planning_project_id"]);
    ASSERT_FALSE(projectId.isEmpty());
    const auto leadColumn = [&](const char* column) {
        // The column name is placed in the SQL text, since a parameter can only stand for a value.
        // Turning NULL into the word 'null' lets a cleared column be compared like any other.
        return company.value(QStringLiteral("SELECT coalesce(%1::text, 'null') FROM intelligence_opportunities WHERE id = $1::uuid")
                                 .arg(QLatin1String(column)),
                             {leadId});
    };
    // 00:30 on 2 June in summer time is the lead's 2 June.
    EXPECT_EQ(leadColumn("tender_date"), QStringLiteral("2026-06-02"));
    // Receiving the tender also moves its lead on from "qualified", and the record returned
    // already carries the lead's new values.
    EXPECT_EQ(leadColumn("stage"), QStringLiteral("tendering"));
    EXPECT_EQ(json::textOr(received["intelligence_opportunities"]["tender_date"]), QStringLiteral("2026-06-02"));

    // 23:15 UTC on 14 July is 00:15 on 15 July in London, so the lead gets the fifteenth.
    run(admin.records->updateTender(tenderId, Json{{"tender_return_at", "2026-07-14T23:15:00.000Z"}}));
    EXPECT_EQ(leadColumn("tender_date"), QStringLiteral("2026-07-15"));
    run(admin.records->updateTender(tenderId, Json{{"proposed_start_date", "2026-10-05"}, {"tender_name", "Barn phase 1"}}));
    EXPECT_EQ(leadColumn("expected_start"), QStringLiteral("2026-10-05"));
    // A column that the update does not name leaves its copy on the lead alone: changing the start
    // date keeps the tender date.
    EXPECT_EQ(leadColumn("tender_date"), QStringLiteral("2026-07-15"));
    // A null that is named clears the lead's date as well, unlike a column that is left out.
    run(admin.records->updateTender(tenderId, Json{{"tender_return_at", nullptr}}));
    EXPECT_EQ(leadColumn("tender_date"), QStringLiteral("null"));

    // Without a summary no event is written, but the planning project follows.
    run(admin.records->updateTender(tenderId, Json{{"client_name", "Hill Estates"}, {"tender_value", 310000.5},
                                                   {"proposed_project_manager", "Sam Reed"}},
                                    QStringLiteral("project_information_updated")));
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_tender_events WHERE tender_id = $1::uuid"), {tenderId}),
              QStringLiteral("0"));
    // In SQL joining text with NULL gives NULL, so this single comparison also proves that all six
    // columns are filled. The one tender value goes to both the contract value and the original
    // tender sum; the name and start date come from the update before.
    EXPECT_EQ(company.value(QStringLiteral("SELECT project_name || '/' || client_name || '/' || contract_value || '/' || "
                                           "original_tender_sum || '/' || project_manager_name || '/' || project_start_date "
                                           "FROM projects WHERE id = $1::uuid"),
                            {projectId}),
              QStringLiteral("Barn phase 1/Hill Estates/310000.5/310000.5/Sam Reed/2026-10-05"));
    // "To be confirmed" is a placeholder and not a person. The tender stores it, but the project
    // keeps the manager it already had.
    run(admin.records->updateTender(tenderId, Json{{"proposed_project_manager", "To be confirmed"}}, QStringLiteral("tender_controls_updated"),
                                    QStringLiteral("Manager to be confirmed")));
    EXPECT_EQ(company.value(QStringLiteral("SELECT project_manager_name FROM projects WHERE id = $1::uuid"), {projectId}),
              QStringLiteral("Sam Reed"));
    const QList<PreconstructionTenderEvent> events = run(admin.records->listTenderEvents(tenderId));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].eventType, QStringLiteral("tender_controls_updated"));
    EXPECT_EQ(events[0].summary, QStringLiteral("Manager to be confirmed"));
    // The event holds just the columns that this update changed, with the id of the user who made
    // the call.
    EXPECT_EQ(company.value(QStringLiteral("SELECT new_values::text || ' by ' || recorded_by::text FROM intelligence_tender_events "
                                           "WHERE tender_id = $1::uuid"),
                            {tenderId}),
              QStringLiteral("{\"proposed_project_manager\": \"To be confirmed\"} by ") + company.owner.id);

    // An event row names its caller and the backend's time, whatever the request says.
    const TestUser other = company.fixture.createUser(QStringLiteral("someone-else"));
    // Goes to the REST endpoint directly, without the repository, and names another user and an
    // old time. The row that comes back has to show the caller and a different time, so the
    // backend sets both whatever a client sends.
    const HttpReply posted = company.owner.client().post(
        QStringLiteral("/rest/v1/intelligence_tender_events"),
        Json{{"workspace_id", company.workspaceId.toStdString()}, {"tender_id", tenderId.toStdString()}, {"event_type", "x"},
             {"summary", "y"}, {"recorded_by", other.id.toStdString()}, {"recorded_at", "2001-01-01T00:00:00Z"}},
        {kReturnRepresentation});
    ASSERT_EQ(posted.status, 201) << posted.body.toStdString();
    EXPECT_EQ(json::textOr(posted.json()[0]["recorded_by"]), company.owner.id);
    EXPECT_FALSE(json::textOr(posted.json()[0]["recorded_at"]).startsWith(QStringLiteral("2001")));
}

TEST(PreconstructionTenders, syncLeavesADeliveryProjectAloneAndWithdrawingMarksTheLeadLost) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString leadId = company.leadId(QStringLiteral("Clinic"));
    const Json received = run(admin.records->receiveTenderFromLead(tenderFrom(leadId, company.workspaceId, QStringLiteral("Clinic"))));
    const QString tenderId = json::textOr(received["id"]);
    const QString projectId = json::textOr(received["planning_project_id"]);
    // Turns the planning project into a delivery project behind the repository's back, as its
    // visibility decides whether tender changes are copied to it.
    company.fixture.sql(QStringLiteral("UPDATE projects SET project_visibility = 'delivery' WHERE id = $1::uuid RETURNING id"), {projectId});
    run(admin.records->updateTender(tenderId, Json{{"tender_name", "Clinic renamed"}}));
    // The project keeps its old name although the tender was renamed.
    EXPECT_EQ(company.value(QStringLiteral("SELECT project_name FROM projects WHERE id = $1::uuid"), {projectId}), QStringLiteral("Clinic"));

    // Archiving does several things at once: it sets the tender's status, marks the lead lost and
    // records an event. The reason given appears as the follow-up status in the summaries.
    run(admin.records->archiveTender(QStringLiteral("withdrawn"), QStringLiteral("Client paused the scheme"), tenderId));
    EXPECT_EQ(company.value(QStringLiteral("SELECT stage FROM intelligence_opportunities WHERE id = $1::uuid"), {leadId}),
              QStringLiteral("lost"));
    const QList<PreconstructionTenderEvent> events = run(admin.records->listTenderEvents(tenderId));
    // The rename before it had no summary and left no event, so the archiving is the only one.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].eventType, QStringLiteral("tender_archived"));
    // The full listing leaves an archived tender out, while the summaries keep it and report it as
    // no longer live.
    EXPECT_EQ(run(admin.records->listTenders(company.workspaceId)).size(), 0u);
    const QList<PreconstructionTenderSummary> summaries = run(admin.records->listTenderSummaries(company.workspaceId));
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries[0].status, QStringLiteral("withdrawn"));
    EXPECT_EQ(summaries[0].followUpStatus, std::optional<QString>(QStringLiteral("Client paused the scheme")));
    EXPECT_FALSE(summaries[0].isLive());
}

TEST(PreconstructionTenders, listingsOverlayTheSiteSurveyAndSortByPriority) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString leadId = company.leadId(QStringLiteral("Lead name"), Json{{"sector", "Education"}});
    // The tender with the later return is inserted first and the undated one last, so the expected
    // order of 1 May, 2 May and no date has to come from sorting.
    const QString surveyed = company.tenderId(QStringLiteral("Surveyed"), Json{{"tender_return_at", "2026-05-02T12:00:00Z"}});
    // Its own name is empty, so the summary has to take the name and the sector from the linked
    // lead.
    const QString plain = company.tenderId(QStringLiteral(""), Json{{"opportunity_id", leadId.toStdString()},
                                                                    {"tender_return_at", "2026-05-01T12:00:00Z"}});
    company.tenderId(QStringLiteral("Undated"));
    const QString project = run(admin.records->ensurePlanningWorkspace(surveyed));
    // Both tenders get a project, so the survey item is what sets them apart and not merely having
    // a project.
    run(admin.records->ensurePlanningWorkspace(plain));
    // An item in the "Site survey" category of the tender's project is enough for the listing to
    // show the visit as completed.
    company.fixture.insert(QStringLiteral("project_action_items"),
                           Json{{"project_id", project.toStdString()}, {"category", "Site survey"}, {"title", "Walk round"}});

    const Json rows = run(admin.records->listTenders(company.workspaceId));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(json::textOr(rows[0]["id"]), plain);
    EXPECT_EQ(json::textOr(rows[0]["intelligence_opportunities"]["canonical_name"]), QStringLiteral("Lead name"));
    EXPECT_EQ(json::textOr(rows[0]["initial_site_visit_status"]), QStringLiteral("not_started"));
    EXPECT_EQ(json::textOr(rows[1]["id"]), surveyed);
    EXPECT_EQ(json::textOr(rows[1]["initial_site_visit_status"]), QStringLiteral("completed"));
    EXPECT_TRUE(rows[2]["tender_return_at"].is_null());
    // The overlay exists only in what is listed. The tender's own column still says "not_started",
    // so SQL that reads the table directly will not agree with the listing.
    EXPECT_EQ(company.value(QStringLiteral("SELECT initial_site_visit_status FROM intelligence_tenders WHERE id = $1::uuid"), {surveyed}),
              QStringLiteral("not_started"));

    const QList<PreconstructionTenderSummary> summaries = run(admin.records->listTenderSummaries(company.workspaceId));
    ASSERT_EQ(summaries.size(), 3);
    EXPECT_EQ(summaries[0].name, QStringLiteral("Lead name"));
    EXPECT_EQ(summaries[0].workstream, QStringLiteral("Education"));
    EXPECT_EQ(summaries[1].name, QStringLiteral("Surveyed"));
    EXPECT_EQ(summaries[2].name, QStringLiteral("Undated"));

    EXPECT_EQ(run(admin.records->findTenderIdForProject(project)), std::optional<QString>(surveyed));
    // A tender without any exceptions gives an empty object and not null, so a caller can look up
    // keys at once.
    EXPECT_EQ(run(admin.records->readWorkflowExceptions(surveyed)), Json::object());

}

// A tender reaches the records in two ways, entered from outside or received from a lead. Both
// have to come back with a planning project already linked.
TEST(PreconstructionTenders, externalTendersAndReceivedTendersGetTheirPlanningProject) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    ExternalTenderRequest external;
    external.clientName = QStringLiteral("County Council");
    external.tenderName = QStringLiteral("Library");
    external.returnAt = utc("2026-08-03T11:00:00Z");
    external.progress = 0.12;
    external.value = 1200000;
    external.status = QStringLiteral("received");
    external.workspaceId = company.workspaceId;
    external.proposedHandoverDate = DateTime::fromDate(QDate(2027, 6, 30));
    const Json stored = run(admin.records->createExternalTender(external));
    EXPECT_EQ(json::textOr(stored["origin"]), QStringLiteral("external"));
    EXPECT_EQ(json::textOr(stored["bid_gate_status"]), QStringLiteral("not_requested"));
    // Stored as a plain date without a time. The start date was not given in the request and stays
    // null instead of getting a default.
    EXPECT_EQ(json::textOr(stored["proposed_handover_date"]), QStringLiteral("2027-06-30"));
    EXPECT_TRUE(stored["proposed_start_date"].is_null());
    EXPECT_EQ(json::textOr(stored["created_by"]), company.owner.id);
    const QString projectId = json::textOr(stored["planning_project_id"]);
    // The new project takes over the name, client and handover date. An empty one among them would
    // make the whole joined text NULL and fail the comparison.
    EXPECT_EQ(company.value(QStringLiteral("SELECT project_name || '/' || client_name || '/' || proposed_handover_date "
                                           "FROM projects WHERE id = $1::uuid"),
                            {projectId}),
              QStringLiteral("Library/County Council/2027-06-30"));

    // The project form receives again with reuseExisting: the same tender, back to "received".
    const QString leadId = company.leadId(QStringLiteral("Hall"));
    TenderFromLeadRequest request = tenderFrom(leadId, company.workspaceId, QStringLiteral("Hall"));
    request.reuseExisting = true;
    const Json first = run(admin.records->receiveTenderFromLead(request));
    // Moves the tender on to another status and progress, so that going back to "received" and
    // 0.12 can be seen after the second receipt.
    run(admin.records->updateTender(json::textOr(first["id"]), Json{{"status", "estimating"}, {"progress", 0.25}}));
    request.tenderName = QStringLiteral("Hall extension");
    const Json again = run(admin.records->receiveTenderFromLead(request));
    EXPECT_EQ(json::textOr(again["id"]), json::textOr(first["id"]));
    EXPECT_EQ(json::textOr(again["planning_project_id"]), json::textOr(first["planning_project_id"]));
    // With a count of 1 each min() is simply that row's value; the aggregates are there so that
    // the values can stand beside count(*). The new name shows that the existing tender was
    // updated and not just returned.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) || '/' || min(status) || '/' || min(progress) || '/' || min(tender_name) "
                                           "FROM intelligence_tenders WHERE opportunity_id = $1::uuid"),
                            {leadId}),
              QStringLiteral("1/received/0.12/Hall extension"));
    // Without reuseExisting the pipeline adds another.
    request.reuseExisting = false;
    // The same request with the flag off gives the lead a second tender, so a lead can have
    // several and its id alone does not identify one.
    run(admin.records->receiveTenderFromLead(request));
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_tenders WHERE opportunity_id = $1::uuid"), {leadId}),
              QStringLiteral("2"));
}

TEST(PreconstructionLeads, manualLeadsTheirStagesAndTheirJournal) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    ManualLeadRequest lead;
    lead.workspaceId = company.workspaceId;
    lead.name = QStringLiteral("Warehouse");
    lead.contactName = QStringLiteral("Ann Hill");
    lead.notes = QStringLiteral("Met at the show");
    lead.expectedTenderDate = utc("2026-06-01T09:00:00Z");
    lead.expectedStartDate = DateTime::fromDate(QDate(2026, 9, 1));
    // A contact name without a way to reach the person leaves the lead in the research queue.
    const Json onlyName = run(admin.records->createManualLead(lead));
    EXPECT_EQ(json::textOr(onlyName["lead_status"]), QStringLiteral("research_queue"));
    EXPECT_EQ(json::textOr(onlyName["stage"]), QStringLiteral("qualified"));
    EXPECT_EQ(json::textOr(onlyName["description"]), QStringLiteral("Met at the show"));
    EXPECT_EQ(json::textOr(onlyName["expected_start"]), QStringLiteral("2026-09-01"));
    // The phone number alone changes the lead's status to contactable; the rest of the request is
    // the same. The blanks around it do not stop it from counting.
    lead.contactPhone = QStringLiteral(" 0161 555 0100 ");
    const Json withPhone = run(admin.records->createManualLead(lead));
    EXPECT_EQ(json::textOr(withPhone["lead_status"]), QStringLiteral("contactable_lead"));
    const QString leadId = json::textOr(onlyName["id"]);

    // "tendering" cannot be set by hand here and is refused with an exception. A lead gets that
    // stage when a tender is received from it.
    EXPECT_THROW(run(admin.records->updatePotentialLeadStage(leadId, QStringLiteral("tendering"))), std::invalid_argument);
    run(admin.records->updatePotentialLeadStage(leadId, QStringLiteral("pursuing")));
    EXPECT_EQ(company.value(QStringLiteral("SELECT stage FROM intelligence_opportunities WHERE id = $1::uuid"), {leadId}),
              QStringLiteral("pursuing"));

    LeadActionJournalRequest entry;
    entry.contacted = true;
    entry.leadId = leadId;
    entry.workspaceId = company.workspaceId;
    entry.summary = QStringLiteral("Walked the site");
    // The blanks check the trimming and the accented letters check that the name survives being
    // stored and read back.
    entry.contactName = QStringLiteral("  Zoë Ó ");
    entry.recordedAt = utc("2026-05-01T09:00:00Z");
    entry.followUpDueAt = utc("2026-05-08T09:00:00Z");
    const LeadActionJournalEntry stored = run(admin.records->addLeadActionJournalEntry(entry));
    EXPECT_EQ(stored.summary, QStringLiteral("Walked the site"));
    EXPECT_EQ(stored.contactName, std::optional<QString>(QStringLiteral("Zoë Ó")));
    EXPECT_TRUE(stored.contacted);
    EXPECT_EQ(stored.recordedAt, utc("2026-05-01T09:00:00Z"));
    // The contact is kept inside the summary column, as an encoded marker on a second line, while
    // next_action holds the bare summary. Reading an entry has to take the marker off again, as
    // the summary compared above shows. The query runs before a second entry is added, so the join
    // gives one row.
    EXPECT_EQ(company.value(QStringLiteral("SELECT summary || '|' || next_action FROM intelligence_pursuit_activities a "
                                           "JOIN intelligence_opportunities o ON o.id = a.opportunity_id WHERE o.id = $1::uuid"),
                            {leadId}),
              QStringLiteral("Walked the site\n[[corvane-contact:Wm_DqyDDkw==]]|Walked the site"));
    // A copy of the first request, so the contact must be removed explicitly or the second entry
    // would carry it as well.
    LeadActionJournalRequest later = entry;
    later.contacted = false;
    later.contactName.reset();
    later.summary = QStringLiteral("Sent the pack");
    later.recordedAt = utc("2026-05-03T09:00:00Z");
    run(admin.records->addLeadActionJournalEntry(later));
    const QList<LeadActionJournalEntry> journal = run(admin.records->listLeadActionJournal(leadId));
    ASSERT_EQ(journal.size(), 2);
    // The journal lists the oldest entry first, 1 May before 3 May.
    EXPECT_EQ(journal[0].summary, QStringLiteral("Walked the site"));
    EXPECT_EQ(journal[1].summary, QStringLiteral("Sent the pack"));
    EXPECT_FALSE(journal[1].contacted);

    // A lead that has moved on to tendering stays where it is.
    const QString tendering = company.leadId(QStringLiteral("Tendering"), Json{{"stage", "tendering"}});
    // The call does not report that nothing was deleted: it returns normally and the lead is still
    // in the table.
    run(admin.records->deleteManualLead(tendering, company.workspaceId));
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_opportunities WHERE id = $1::uuid"), {tendering}),
              QStringLiteral("1"));
    run(admin.records->deleteManualLead(json::textOr(withPhone["id"]), company.workspaceId));
    const Json listed = run(admin.records->listManualLeads(company.workspaceId));
    // Three leads were created and one was deleted, but just one is listed: the lead at the
    // tendering stage still exists and is left out of the list.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(json::textOr(listed[0]["id"]), leadId);
}

TEST(PreconstructionLeads, fortyLeadsAreSummarisedInThreeRequests) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const TestUser named = company.fixture.createUser(QStringLiteral("owner-by-mail"));
    // The display name is only blanks, so the owner has to be shown by the invited email address
    // instead.
    const QString ownerId = company.fixture.addMember(company.workspaceId, named,
                                                      Json{{"display_name", "  "}, {"invited_email", "owner@precon.example"}});
    QStringList ids;
    for (int i = 0; i < 40; ++i) {
        // The remainder keeps the day between 01 and 28: lead 27 gets 28 July and lead 28 starts
        // again at 1 July, so several leads share a day.
        Json columns{{"expected_tender_at", QStringLiteral("2026-07-%1T09:00:00Z").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).toStdString()},
                     {"owner_member_id", ownerId.toStdString()}};
        if (i == 39) {
            // The last lead has no tender date and is expected at the end of the list, after all
            // the dated ones.
            columns["expected_tender_at"] = nullptr;
        }
        ids << company.leadId(QStringLiteral("Lead %1").arg(i), columns);
    }
    // The three notes are dated 1, 2 and 3 May, so "Note 2" is the latest and the one the summary
    // has to pick.
    for (int n = 0; n < 3; ++n) {
        company.fixture.insert(QStringLiteral("intelligence_pursuit_activities"),
                               Json{{"workspace_id", company.workspaceId.toStdString()}, {"opportunity_id", ids[0].toStdString()},
                                    {"activity_type", "status_update"}, {"summary", QStringLiteral("Note %1").arg(n).toStdString()},
                                    {"created_at", QStringLiteral("2026-05-0%1T09:00:00Z").arg(n + 1).toStdString()}});
    }
    int requests = 0;
    // Set after the seeding, so the count starts with the listing call.
    company.proxy.setObserver([&](const FaultProxy::Exchange&) { ++requests; });
    const QList<PotentialLeadSummary> leads = run(admin.records->listPotentialLeadSummaries(company.workspaceId));
    // Fixed at three whatever the number of leads. Looking up owners or latest actions lead by
    // lead would take dozens of requests for these forty.
    EXPECT_EQ(requests, 3);
    ASSERT_EQ(leads.size(), 40);
    EXPECT_EQ(leads.last().name, QStringLiteral("Lead 39"));
    // Found by id and not by position, because leads 0 and 28 share a tender date and the test
    // does not rely on which comes first.
    const PotentialLeadSummary& first = *std::find_if(leads.begin(), leads.end(), [&](const auto& l) { return l.id == ids[0]; });
    EXPECT_EQ(first.latestActionSummary, std::optional<QString>(QStringLiteral("Note 2")));
    EXPECT_EQ(first.ownerName, std::optional<QString>(QStringLiteral("owner@precon.example")));
    const PotentialLeadSummary& second = *std::find_if(leads.begin(), leads.end(), [&](const auto& l) { return l.id == ids[1]; });
    // A lead without activities has neither a latest text nor a time, and it is still listed.
    EXPECT_FALSE(second.latestActionSummary);
    EXPECT_FALSE(second.latestActionAt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
