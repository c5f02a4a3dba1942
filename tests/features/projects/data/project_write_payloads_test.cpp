/*
 * Checks the functions that turn a project and its edits into the JSON sent to the backend, and
 * those that interpret a refusal. An update takes two steps: effectiveDefectsPeriod first merges
 * the row and the changes into one defects period, then projectUpdatePayload writes that period
 * with the other columns. Inserts build their payload straight from a create request. Both
 * payloads have a minimal form with fewer columns, and the refusal checks recognise the error
 * texts of a backend that lacks columns, a status or the status procedure. Everything runs on
 * values in memory, without a backend.
 */
#include "features/projects/data/project_write_payloads.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

std::optional<DateTime> day(const char* text) { return DateTime::parse(QString::fromLatin1(text)); }

// Builds the project through fromJson, so dates, numbers and statuses are parsed from column
// values as for a real row. The given columns are copied last and may replace the default id and
// name.
Project projectWith(const Json& columns) {
    Json row = Json::object();
    row["id"] = "p-1";
    row["project_name"] = "Mill Lane";
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        row[it.key()] = it.value();
    }
    return Project::fromJson(row);
}

// Returns the keys in the object's own order, so the comparisons below also fix the order of the
// columns.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

TEST(DefectsPeriodTest, editsDeriveTheDefectsPeriod) {
    const Json handedOver = Json{{"proposed_handover_date", "2026-06-15"}, {"defects_liability_months", 12}, {"status", "Active"}};
    const Json running = Json{{"proposed_handover_date", "2026-06-15"},
                              {"defects_liability_months", 12},
                              {"defects_start_date", "2026-06-20"},
                              {"defects_end_date", "2027-06-20"},
                              {"defects_inspection_date", "2027-06-01"},
                              {"status", "Defects Period"}};
    // There is an end date but no start, so a recalculation has to take its base from another
    // date.
    const Json runningWithoutStart = Json{{"proposed_handover_date", "2026-06-15"},
                                          {"defects_liability_months", 6},
                                          {"defects_end_date", "2026-12-15"},
                                          {"status", "Active"}};
    ProjectChanges toDefects;
    toDefects.status = ProjectStatus::DefectsPeriod;
    ProjectChanges newForecast;
    newForecast.forecastHandoverDate = day("2026-08-31");
    ProjectChanges cleared;
    // The flag is set together with a start date and a month count to show that clearing beats
    // values given in the same edit.
    cleared.clearDefectsPeriod = true;
    cleared.defectsStartDate = day("2026-07-01");
    cleared.defectsLiabilityMonths = 3;
    ProjectChanges givenEnd;
    givenEnd.defectsLiabilityMonths = 24;
    givenEnd.defectsEndDate = day("2030-01-01");
    ProjectChanges nameOnly;
    nameOnly.projectName = QStringLiteral("Renamed");

    // The expected values are start, end, inspection and months. A recalculated end is the base
    // date plus the months, and the inspection moves to the same day: in the second case
    // 2026-06-20 plus 12 months gives 2027-06-20 for both, replacing the inspection of 2027-06-01.
    const struct {
        const char* name;
        Json row;
        ProjectChanges changes;
        DefectsPeriod expected;
    } cases[] = {
        {"entering the defects period starts it at the proposed handover", handedOver, toDefects,
         {day("2026-06-15"), day("2027-06-15"), day("2027-06-15"), 12}},
        {"a new forecast recomputes from the defects start", running, newForecast,
         {day("2026-06-20"), day("2027-06-20"), day("2027-06-20"), 12}},
        {"a new forecast without a start recomputes from the forecast, rolling the 31st on", runningWithoutStart,
         newForecast, {std::nullopt, day("2027-03-03"), day("2027-03-03"), 6}},
        {"clearing writes nothing however much is given", running, cleared, {}},
        {"a given end date stands", running, givenEnd, {day("2026-06-20"), day("2030-01-01"), day("2027-06-01"), 24}},
        {"an unrelated edit keeps the period", running, nameOnly,
         {day("2026-06-20"), day("2027-06-20"), day("2027-06-01"), 12}},
        {"no end yet and months known: computed once", handedOver, nameOnly,
         {std::nullopt, day("2027-06-15"), day("2027-06-15"), 12}},
    };
    for (const auto& c : cases) {
        // Month arithmetic rolls over instead of stopping at the month's end: 2026-08-31 plus 6
        // months would be 31 February 2027, which becomes 3 March. A given end date switches the
        // calculation off, so 24 months beside 2030-01-01 changes neither that date nor the
        // inspection of 2027-06-01.
        EXPECT_EQ(effectiveDefectsPeriod(projectWith(c.row), c.changes), c.expected) << c.name;
    }
}

TEST(UpdatePayloadTest, givenElseKeptClearFlagsAndTheMinimalColumns) {
    const Project project = projectWith(Json{{"job_number", "J-7"},
                                             {"purchase_order_value", 500},
                                             {"letter_of_intent_value", 200},
                                             {"client_name", "Client"},
                                             {"site_manager_phone", "0200"},
                                             {"project_manager_name", "Pat"},
                                             {"defects_liability_months", 12},
                                             {"defects_start_date", "2026-06-20"},
                                             {"status", "Active"}});
    ProjectChanges changes;
    // A blank text counts as not given, so the job number stays J-7. It does not clear the column.
    changes.jobNumber = QStringLiteral("   ");
    changes.clientName = QStringLiteral(" New Client ");
    // The clear flag and a new value of 900 are given together; the flag wins and null is sent.
    changes.clearPurchaseOrderValue = true;
    changes.purchaseOrderValue = ProjectNumber(qint64(900));
    changes.clearDefectsPeriod = true;
    changes.status = ProjectStatus::Planned;
    // Must be worked out from the same project and changes as the payload. The payload takes the
    // defects columns from this result, and here it is empty because of the clear flag.
    const DefectsPeriod defects = effectiveDefectsPeriod(project, changes);
    const Json full = projectUpdatePayload(project, changes, defects, false);
    EXPECT_EQ(full["job_number"], "J-7");
    EXPECT_EQ(full["client_name"], "New Client");
    EXPECT_TRUE(full["purchase_order_value"].is_null());
    EXPECT_EQ(full["letter_of_intent_value"], 200);
    EXPECT_EQ(full["status"], "Planned");
    EXPECT_EQ(full["project_manager_name"], "Pat");
    EXPECT_EQ(full["site_manager_phone"], "0200");
    // The columns are sent as explicit nulls. Leaving them out would keep the old start date and
    // the 12 months in the row.
    for (const char* column : {"defects_start_date", "defects_end_date", "defects_inspection_date", "defects_liability_months"}) {
        EXPECT_TRUE(full[column].is_null()) << column;
    }
    // An update leaves the procurement route out, although an insert does send it, so saving other
    // edits cannot reset it.
    EXPECT_FALSE(full.contains("procurement_route"));
    EXPECT_FALSE(full.contains("status_changed_at"));

    // The same edits in minimal form lose the job number, client and money columns without an
    // error. Whoever sends this form has to keep those values elsewhere.
    const Json minimal = projectUpdatePayload(project, changes, defects, true);
    EXPECT_EQ(keysOf(minimal), (std::vector<std::string>{"project_name", "site_address", "project_start_date",
                                                         "proposed_handover_date", "status"}));
}

TEST(InsertPayloadTest, sendsTheStoredStatusTextAndOnlyBaseColumnsWhenMinimal) {
    ProjectCreateRequest request;
    request.id = QStringLiteral("11111111-1111-4111-8111-111111111111");
    request.workspaceId = QStringLiteral("w-1");
    request.projectName = QStringLiteral("Mill Lane");
    request.clientName = QStringLiteral(" ");
    // The time and offset are dropped and the calendar day 2026-03-01 is sent.
    request.projectStartDate = day("2026-03-01T23:30:00+01:00");
    request.status = ProjectStatus::DefectsPeriod;
    const Json full = projectInsertPayload(request, false);
    EXPECT_EQ(full["status"], "Defects Period");
    EXPECT_EQ(full["id"], "11111111-1111-4111-8111-111111111111");
    EXPECT_TRUE(full["client_name"].is_null());
    EXPECT_EQ(full["project_start_date"], "2026-03-01");
    // The request sets no procurement route, so the payload fills in "unconfirmed" instead of
    // null.
    EXPECT_EQ(full["procurement_route"], "unconfirmed");
    // Pins the total number of columns, so one added to or dropped from the full insert has to be
    // changed here as well.
    EXPECT_EQ(full.size(), 35u);
    request.status = ProjectStatus::Planned;
    // Beyond the columns of a minimal update, an insert needs the id, the workspace and a handover
    // status.
    EXPECT_EQ(keysOf(projectInsertPayload(request, true)),
              (std::vector<std::string>{"id", "workspace_id", "project_name", "site_address", "project_start_date",
                                        "proposed_handover_date", "handover_status", "status"}));
    EXPECT_EQ(projectInsertPayload(request, true)["status"], "Planned");
}

TEST(RefusalTest, laggingSchemaAndMissingProcedureTexts) {
    // The three checks are independent and may overlap. The PGRST202 text for the missing function
    // satisfies all of them, so a caller cannot tell a missing procedure from missing columns by
    // the first check alone.
    const struct {
        const char* text;
        bool missingColumns;
        bool unsupportedStatus;
        bool missingProcedure;
    } cases[] = {
        {"Could not find the 'client_name' column of 'projects' in the schema cache (code: PGRST204)", true, false, false},
        {"column \"job_number\" of relation \"projects\" does not exist (code: 42703)", true, false, false},
        {"Could not find the 'retention_percentage' column", false, false, false},
        {"new row for relation \"projects\" violates check constraint \"projects_status_check\"", false, true, false},
        {"Could not find the function public.update_project_status(p_project_id, p_status) in the schema cache (code: PGRST202)",
         true, true, true},
        {"function update_project_status not found", false, true, true},
        {"duplicate key value violates unique constraint (code: 23505)", false, false, false},
    };
    // The error code matters for columns: a "Could not find" text counts with PGRST204 but not
    // without a code. An ordinary refusal such as the duplicate key, 23505, must match none of the
    // checks, or it would be taken for a lagging schema.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(looksLikeMissingOptionalProjectColumns(text), c.missingColumns) << c.text;
        EXPECT_EQ(looksLikeUnsupportedProjectStatus(text), c.unsupportedStatus) << c.text;
        EXPECT_EQ(looksLikeMissingStatusUpdateRpc(text), c.missingProcedure) << c.text;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
