// The award of a tender through the local backend: the baseline frozen from the planning project,
// the planning project made the live project, and the retained record the project keeps.
#include "preconstruction_company.h"

#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/domain/project_status.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::preconstruction;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Holds one task, while plannedTender inserts two task rows. The differing counts show which
// source a baseline or record was built from.
const char* kState = R"({"tasks": [{"id": "s1", "name": "From the state", "actual": 40}], "calendar": {"weekends": false}})";
const char* kModel = R"({"roles": [{"id": "r1", "name": "Joiner", "weeks": {}}]})";

// Builds a request whose values reappear in the tender row. The note ends up both as
// follow_up_status and as the summary of the tender_won event, so a test that awards twice can
// pass a different one.
TenderAwardRequest award(const QString& tenderId, const QString& note = QStringLiteral("Tender secured.")) {
    TenderAwardRequest request;
    request.tenderId = tenderId;
    request.followUpNote = note;
    request.awardProgrammeSource = QStringLiteral("use_tender");
    request.proposedProjectManager = QStringLiteral("Sam Reed");
    request.proposedStartDate = DateTime::fromDate(QDate(2026, 9, 7));
    request.proposedHandoverDate = DateTime::fromDate(QDate(2027, 3, 26));
    return request;
}

// A tender with its planning project holding a programme state, two task rows and a labour model.
struct PlannedTender {
    QString tenderId;
    // The project made by ensurePlanningWorkspace. An award makes this same project live, so the
    // tests compare the promoted id with it.
    QString projectId;
};

// The order matters: the tender must exist before its planning project can be made, and the state,
// task rows and labour model all need that project's id. The tender starts as "submitted", which
// the failure test relies on when it checks that a tender was not won.
PlannedTender plannedTender(PreconstructionCompany& company, PreconstructionCaller& caller, const QString& name) {
    PlannedTender planned;
    planned.tenderId = company.tenderId(name, Json{{"client_name", "Hill Estates"}, {"tender_value", 1250000},
                                                   {"status", "submitted"}, {"lead_estimator_name", "Ann Lee"}});
    planned.projectId = run(caller.records->ensurePlanningWorkspace(planned.tenderId));
    company.fixture.sql(QStringLiteral("INSERT INTO programme_states (project_id, state_json) VALUES ($1::uuid, $2::jsonb) RETURNING project_id"),
                        {planned.projectId, QString::fromLatin1(kState)});
    for (const char* task : {"Groundworks", "Roof"}) {
        // Groundworks starts on 2026-09-07 and Roof on 2026-11-02. The name is wrapped in
        // std::string because == on two const char* would compare addresses, not text.
        company.fixture.insert(QStringLiteral("programme_tasks"),
                               Json{{"project_id", planned.projectId.toStdString()}, {"task_name", task},
                                    {"start_date", std::string(task) == "Roof" ? "2026-11-02" : "2026-09-07"}});
    }
    company.fixture.sql(QStringLiteral("INSERT INTO project_labour_models (project_id, model_json) VALUES ($1::uuid, $2::jsonb) RETURNING project_id"),
                        {planned.projectId, QString::fromLatin1(kModel)});
    return planned;
}

// Reads one SQL expression from the row whose key column equals the id. Table, expression and key
// are pasted into the statement as text, so they must be fixed strings from the tests; just the id
// is bound as a parameter. A NULL comes back as 'null', and since || yields NULL when one part is
// NULL, a single missing column turns a joined expression into 'null'.
QString column(PreconstructionCompany& company, const char* table, const QString& expression, const QString& id,
               const char* key = "id") {
    return company.value(QStringLiteral("SELECT coalesce((%1)::text, 'null') FROM %2 WHERE %3 = $1::uuid")
                             .arg(expression, QLatin1String(table), QLatin1String(key)),
                         {id});
}
// Lets callers pass a plain literal. Converting it to QString selects the overload above, so this
// does not call itself.
QString column(PreconstructionCompany& company, const char* table, const char* expression, const QString& id,
               const char* key = "id") {
    return column(company, table, QString::fromUtf8(expression), id, key);
}

// Follows one award through the tender, project, event and baseline rows, then through the live
// register, a repeated award and the retained record. The later parts depend on the state left by
// the earlier ones.
TEST(PreconstructionAward, promotionFreezesTheBaselineMarksTheTenderWonAndTheProjectGoesLiveAtPreStart) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const PlannedTender planned = plannedTender(company, admin, QStringLiteral("Depot"));

    EXPECT_TRUE(run(admin.records->hasProgramme(planned.projectId)));
    EXPECT_TRUE(run(admin.records->hasLabourModel(planned.projectId)));
    // False because plannedTender adds no action item. A later test inserts one and expects true.
    EXPECT_FALSE(run(admin.records->hasInitialSiteVisit(planned.projectId)));

    const QString live = run(admin.records->promoteToPlanned(award(planned.tenderId)));
    // The planning project itself goes live; no second project is created for the delivery phase.
    EXPECT_EQ(live, planned.projectId);
    // The two dates are written as plain days, without a time, just as the request gave them.
    EXPECT_EQ(column(company, "intelligence_tenders", "status || '/' || won_project_id || '/' || follow_up_status || '/' || "
                                                      "award_programme_source || '/' || proposed_start_date || '/' || "
                                                      "proposed_handover_date || '/' || proposed_project_manager",
                     planned.tenderId),
              QStringLiteral("won/") + live + QStringLiteral("/Tender secured./use_tender/2026-09-07/2027-03-26/Sam Reed"));
    // The time differs on each run, so the check is that it is set at all.
    EXPECT_NE(column(company, "intelligence_tenders", "outcome_at", planned.tenderId), QStringLiteral("null"));
    // Visibility moves from tender_workspace to delivery, which is what turns the planning project
    // into a live one.
    EXPECT_EQ(column(company, "projects", "project_visibility || '/' || status || '/' || (status_changed_at IS NOT NULL)", live),
              QStringLiteral("delivery/Planned/true"));
    // string_agg would join a second event with a comma, so this also proves that exactly one was
    // written.
    EXPECT_EQ(company.value(QStringLiteral("SELECT string_agg(event_type || ':' || summary, ',') FROM intelligence_tender_events "
                                           "WHERE tender_id = $1::uuid"),
                            {planned.tenderId}),
              QStringLiteral("tender_won:Tender secured."));
    // The state and model are compared as jsonb, so spacing and key order do not matter. The
    // length 2 comes from the task rows, as the state has a single task. The baseline is looked up
    // by tender_id, and captured_by is the company's owner, whom the admin caller signs in as.
    EXPECT_EQ(column(company, "intelligence_tender_award_baselines",
                     QStringLiteral("project_id || '/' || jsonb_array_length(programme_tasks) || '/' || "
                                    "(programme_state = '%1'::jsonb) || '/' || (labour_model = '%2'::jsonb) || '/' || captured_by")
                         .arg(QString::fromLatin1(kState), QString::fromLatin1(kModel)),
                     planned.tenderId, "tender_id"),
              planned.projectId + QStringLiteral("/2/true/true/") + company.owner.id);
    // Kept so that the second award can be shown to have captured again.
    const QString firstCapture = column(company, "intelligence_tender_award_baselines", "captured_at", planned.tenderId, "tender_id");

    // The live register shows it at Pre-start.
    ProviderContainer container;
    // The register is read as this admin and for this company. The container gets a raw pointer,
    // while admin keeps the client; admin is declared earlier, so it is destroyed after the
    // container.
    container.overrideWithValue(auth::supabaseProvider, admin.client.get());
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{company.workspaceId, QStringLiteral("Precon Co"), {}, {}}));
    // The trailing underscore is needed because register is a reserved word in C++.
    const QList<projects::Project> register_ = run(container.future(projects::projectsProvider));
    const auto found = std::find_if(register_.begin(), register_.end(), [&](const projects::Project& p) { return p.id == live; });
    // found is dereferenced below, which would be undefined behaviour at end().
    ASSERT_NE(found, register_.end());
    // The stored status is still "Planned"; "Pre-start" is the label shown for it.
    EXPECT_EQ(projects::projectStatusLabel(found->status), QStringLiteral("Pre-start"));
    EXPECT_FALSE(found->isTenderWorkspace);

    // Again: the same project, a new baseline, nothing else changed in the project.
    company.fixture.sql(QStringLiteral("UPDATE project_labour_models SET model_json = '{\"roles\": []}' WHERE project_id = $1::uuid RETURNING project_id"),
                        {planned.projectId});
    // The labour model was emptied just before, so a baseline that is really captured again must
    // differ from the first.
    EXPECT_EQ(run(admin.records->promoteToPlanned(award(planned.tenderId, QStringLiteral("Secured again.")))), live);
    // The second capture replaces the tender's baseline and does not add another row.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_tender_award_baselines WHERE tender_id = $1::uuid"),
                            {planned.tenderId}),
              QStringLiteral("1"));
    // The stored jsonb is read back as text, in PostgreSQL's own spacing, so the expected string
    // needs the space after the colon.
    EXPECT_EQ(column(company, "intelligence_tender_award_baselines", "labour_model", planned.tenderId, "tender_id"),
              QStringLiteral("{\"roles\": []}"));
    EXPECT_NE(column(company, "intelligence_tender_award_baselines", "captured_at", planned.tenderId, "tender_id"), firstCapture);
    EXPECT_EQ(column(company, "projects", "project_visibility || '/' || status", live), QStringLiteral("delivery/Planned"));

    // The record reads the baseline's task rows, not the state's tasks.
    const std::optional<RetainedPreconstructionRecord> record = run(admin.records->loadRetainedRecordForProject(live));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tenderName, QStringLiteral("Depot"));
    EXPECT_EQ(record->clientName, QStringLiteral("Hill Estates"));
    EXPECT_EQ(record->tenderValue, 1250000.0);
    EXPECT_EQ(record->leadEstimator, QStringLiteral("Ann Lee"));
    ASSERT_EQ(record->programmeTasks.size(), 2);
    EXPECT_TRUE(record->hasBaseline());
    // The provider must give the same record as the direct call. Both are optionals and are
    // compared by value.
    EXPECT_EQ(run(container.future(retainedPreconstructionRecordProvider(live))), record);
}

// The tender is made without plannedTender, so it has no planning project when the award arrives.
TEST(PreconstructionAward, aTenderWithoutPlanningProjectIsPromotedWithoutBaseline) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString tenderId = company.tenderId(QStringLiteral("Quick win"));
    const QString live = run(admin.records->promoteToPlanned(award(tenderId)));
    // The award creates the project and links it in both columns, so the won and the planning id
    // are the same.
    EXPECT_EQ(column(company, "intelligence_tenders", "status || '/' || won_project_id || '/' || planning_project_id", tenderId),
              QStringLiteral("won/") + live + QStringLiteral("/") + live);
    // There was no planning project to freeze, and the award goes through without a baseline
    // instead of failing.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_tender_award_baselines WHERE tender_id = $1::uuid"),
                            {tenderId}),
              QStringLiteral("0"));
    // The record is still found through the tender's link to the project. Without a baseline it
    // has no tasks.
    const std::optional<RetainedPreconstructionRecord> record = run(admin.records->loadRetainedRecordForProject(live));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->hasBaseline());
    EXPECT_TRUE(record->programmeTasks.isEmpty());
    // A project no tender points to, and an id that is no id at all.
    const QString other = company.fixture.createProject(company.workspaceId, QStringLiteral("Never a tender"));
    // Having no tender is a normal answer: an empty optional, not an error.
    EXPECT_FALSE(run(admin.records->loadRetainedRecordForProject(other)));
    // The text has the form of a query filter condition. It must find nothing, and it must not
    // throw.
    EXPECT_FALSE(run(admin.records->loadRetainedRecordForProject(QStringLiteral("x,id.neq.0"))));
}

// Shows that the award is a chain of separate writes and not one transaction: the baseline is
// captured, the tender gets its note and event, then the project is promoted. A failure keeps what
// was written before it, so repeating the award has to work from a half-finished state.
TEST(PreconstructionAward, aFailureAfterEachStepLeavesExactlyTheEarlierSteps) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    // Each trigger refuses one write of this test's tenders only.
    const auto failOn = [&](const QString& name, const QString& table, const QString& when, const QString& tenderColumn,
                            const QString& tenderId) {
        // The trigger raises when the given column of the new row equals the given id, and
        // otherwise returns NEW so the write goes ahead. Despite its name, tenderColumn may also
        // be the key of a project. The arguments fill %1 to %5 in a single pass: name, column, id,
        // timing and table.
        company.fixture.execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.award_step_fault_%1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
            "IF NEW.%2 = '%3'::uuid THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $f$; "
            "CREATE TRIGGER award_step_fault_%1 %4 ON public.%5 FOR EACH ROW EXECUTE FUNCTION public.award_step_fault_%1();")
                                    .arg(name, tenderColumn, tenderId, when, table));
    };
    const auto dropFault = [&](const QString& name, const QString& table) {
        // The trigger goes first, because PostgreSQL refuses to drop a function that a trigger
        // still uses.
        company.fixture.execute(QStringLiteral("DROP TRIGGER award_step_fault_%1 ON public.%2; DROP FUNCTION public.award_step_fault_%1();")
                                    .arg(name, table));
    };
    const auto baselines = [&](const QString& tenderId) {
        return company.value(QStringLiteral("SELECT count(*) FROM intelligence_tender_award_baselines WHERE tender_id = $1::uuid"),
                             {tenderId});
    };
    const auto tenderState = [&](const QString& tenderId) {
        // Each column has its own coalesce, so one NULL shows as "-" and does not hide the others.
        // won_project_id is cast to text first, since "-" is not a valid uuid.
        return column(company, "intelligence_tenders", "coalesce(status, '-') || '/' || coalesce(follow_up_status, '-') || '/' || "
                                                       "coalesce(won_project_id::text, '-')", tenderId);
    };

    // The capture fails: the tender is untouched.
    const PlannedTender first = plannedTender(company, admin, QStringLiteral("Capture fails"));
    // Covers both INSERT and UPDATE, so the capture is refused whichever way the row is written.
    failOn(QStringLiteral("capture"), QStringLiteral("intelligence_tender_award_baselines"), QStringLiteral("BEFORE INSERT OR UPDATE"),
           QStringLiteral("tender_id"), first.tenderId);
    EXPECT_ANY_THROW(run(admin.records->promoteToPlanned(award(first.tenderId))));
    dropFault(QStringLiteral("capture"), QStringLiteral("intelligence_tender_award_baselines"));
    EXPECT_EQ(baselines(first.tenderId), QStringLiteral("0"));
    // Still "submitted", with no note and no won project: the steps after the capture did not run.
    EXPECT_EQ(tenderState(first.tenderId), QStringLiteral("submitted/-/-"));

    // The tender update fails: a baseline without an award.
    const PlannedTender second = plannedTender(company, admin, QStringLiteral("Update fails"));
    // Installed after plannedTender has finished, because from here on every update of this tender
    // row is refused.
    failOn(QStringLiteral("update"), QStringLiteral("intelligence_tenders"), QStringLiteral("BEFORE UPDATE"), QStringLiteral("id"),
           second.tenderId);
    EXPECT_ANY_THROW(run(admin.records->promoteToPlanned(award(second.tenderId))));
    dropFault(QStringLiteral("update"), QStringLiteral("intelligence_tenders"));
    // The capture had already been saved and is not rolled back when the tender update fails.
    EXPECT_EQ(baselines(second.tenderId), QStringLiteral("1"));
    EXPECT_EQ(tenderState(second.tenderId), QStringLiteral("submitted/-/-"));

    // The promotion fails: the tender updated with its event, the planning project not promoted.
    const PlannedTender third = plannedTender(company, admin, QStringLiteral("Promotion fails"));
    // UPDATE OF fires when the statement sets project_visibility, so other updates of the project
    // still pass. The id compared here is the project's, not the tender's.
    failOn(QStringLiteral("promote"), QStringLiteral("projects"), QStringLiteral("BEFORE UPDATE OF project_visibility"),
           QStringLiteral("id"), third.projectId);
    EXPECT_ANY_THROW(run(admin.records->promoteToPlanned(award(third.tenderId))));
    dropFault(QStringLiteral("promote"), QStringLiteral("projects"));
    EXPECT_EQ(baselines(third.tenderId), QStringLiteral("1"));
    // The note is saved but the status is still "submitted" and no project is linked, so "won" and
    // won_project_id belong to the promotion step and not to the tender update.
    EXPECT_EQ(tenderState(third.tenderId), QStringLiteral("submitted/Tender secured./-"));
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_tender_events WHERE tender_id = $1::uuid AND "
                                           "event_type = 'tender_won'"),
                            {third.tenderId}),
              QStringLiteral("1"));
    // The project keeps its planning visibility, so it has not gone live.
    EXPECT_EQ(column(company, "projects", "project_visibility", third.projectId), QStringLiteral("tender_workspace"));
    // Repeated once the fault is gone, it completes.
    EXPECT_EQ(run(admin.records->promoteToPlanned(award(third.tenderId))), third.projectId);
    // The same request finishes the award from the half-done state. The status and the won
    // project, both absent after the failure, are now set.
    EXPECT_EQ(tenderState(third.tenderId), QStringLiteral("won/Tender secured./") + third.projectId);
}

// Two tenders point to one project through different columns, planning_project_id and
// won_project_id. The one with the later updated_at supplies the record, whichever link it has.
TEST(PreconstructionAward, theRecordOfAProjectPlannedByOneTenderAndWonByAnotherIsTheLaterUpdated) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString project = company.fixture.createProject(company.workspaceId, QStringLiteral("Shared"));
    const QString planner = company.tenderId(QStringLiteral("Planned here"));
    const QString winner = company.tenderId(QStringLiteral("Won here"));
    // The links are the backend's to write; set them as its procedures would.
    company.fixture.sql(QStringLiteral("UPDATE intelligence_tenders SET planning_project_id = $1::uuid, updated_at = $2::timestamptz "
                                       "WHERE id = $3::uuid RETURNING id"),
                        {project, QStringLiteral("2026-05-01T10:00:00Z"), planner});
    // One day later than the planner's 1 May, so the winning tender is expected first.
    company.fixture.sql(QStringLiteral("UPDATE intelligence_tenders SET won_project_id = $1::uuid, updated_at = $2::timestamptz "
                                       "WHERE id = $3::uuid RETURNING id"),
                        {project, QStringLiteral("2026-05-02T10:00:00Z"), winner});
    EXPECT_EQ(run(admin.records->loadRetainedRecordForProject(project))->tenderName, QStringLiteral("Won here"));
    // Moves the planner to 3 May, past the winner's 2 May, and changes no link. The answer flips
    // on the time alone.
    company.fixture.sql(QStringLiteral("UPDATE intelligence_tenders SET updated_at = $1::timestamptz WHERE id = $2::uuid RETURNING id"),
                        {QStringLiteral("2026-05-03T10:00:00Z"), planner});
    EXPECT_EQ(run(admin.records->loadRetainedRecordForProject(project))->tenderName, QStringLiteral("Planned here"));

    // The planning dates prefer the forecast handover.
    const ZoneScope london("Europe/London");
    // Both handover dates are set and differ, so the result shows which one was picked.
    company.fixture.sql(QStringLiteral("UPDATE projects SET project_start_date = '2026-09-07', proposed_handover_date = '2027-03-26', "
                                       "forecast_handover_date = '2027-04-30' WHERE id = $1::uuid RETURNING id"),
                        {project});
    const PlanningProjectDates dates = run(admin.records->planningProjectDates(project));
    // Both dates are optional and are dereferenced below.
    ASSERT_TRUE(dates.start && dates.handover);
    // London is on summer time in September, so local midnight on the 7th is 23:00 UTC on the 6th.
    // A mix-up of the two zones would give the wrong day here.
    EXPECT_EQ(dates.start->date(), QDate(2026, 9, 7));
    // The forecast of 30 April is returned, not the proposed 26 March.
    EXPECT_EQ(dates.handover->date(), QDate(2027, 4, 30));
    // A project without dates gives two empty values, equal to a default PlanningProjectDates.
    EXPECT_EQ(run(admin.records->planningProjectDates(company.fixture.createProject(company.workspaceId))), PlanningProjectDates());
    // This one action item is what makes the site visit check below true.
    company.fixture.insert(QStringLiteral("project_action_items"),
                           Json{{"project_id", project.toStdString()}, {"category", "Site survey"}, {"title", "ISV"}});
    EXPECT_TRUE(run(admin.records->hasInitialSiteVisit(project)));
}

// Sets up one won and one open tender, each with a project, so every role is tested against both
// kinds of data. Reads that are not allowed come back empty, while a promotion that is not allowed
// throws.
TEST(PreconstructionAward, aQuantitySurveyorReadsTheWonRecordButNoLiveTenderAndASiteManagerNeither) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const PlannedTender won = plannedTender(company, admin, QStringLiteral("Won depot"));
    const QString live = run(admin.records->promoteToPlanned(award(won.tenderId)));
    const QString open = company.tenderId(QStringLiteral("Still pricing"));
    // Gives the open tender a project as well, so an empty record for it below is down to access
    // and not to a missing project.
    const QString openProject = run(admin.records->ensurePlanningWorkspace(open));

    PreconstructionCaller qs = company.member(QStringLiteral("precon-qs"), QStringLiteral("Senior Quantity Surveyor"));
    const std::optional<RetainedPreconstructionRecord> record = run(qs.records->loadRetainedRecordForProject(live));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tenderName, QStringLiteral("Won depot"));
    EXPECT_TRUE(record->hasBaseline());
    // The baseline's task rows are readable to this role too, not just the tender's own fields.
    EXPECT_EQ(record->programmeTasks.size(), 2);
    // The project and its tender exist, but the tender is still being priced, so the record stays
    // hidden.
    EXPECT_FALSE(run(qs.records->loadRetainedRecordForProject(openProject)));
    const QList<PreconstructionTenderSummary> seen = run(qs.records->listTenderSummaries(company.workspaceId));
    // The company has two tenders and this role sees one. The assertion also guards seen[0] below.
    ASSERT_EQ(seen.size(), 1);
    // isLive concerns the tender: a won one is no longer live, although its project has just gone
    // live.
    EXPECT_FALSE(seen[0].isLive());
    // A quantity surveyor may not capture or promote.
    EXPECT_ANY_THROW(run(qs.records->promoteToPlanned(award(won.tenderId))));

    PreconstructionCaller site = company.member(QStringLiteral("precon-site"), QStringLiteral("Site Manager"));
    // The site manager gets no record even for the won project, which the quantity surveyor could
    // read.
    EXPECT_FALSE(run(site.records->loadRetainedRecordForProject(live)));
    EXPECT_TRUE(run(site.records->listTenderSummaries(company.workspaceId)).isEmpty());
    // The admin's single baseline is still there after the attempts of both roles.
    EXPECT_EQ(company.value(QStringLiteral("SELECT count(*) FROM intelligence_tender_award_baselines WHERE tender_id = $1::uuid"),
                            {won.tenderId}),
              QStringLiteral("1"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
