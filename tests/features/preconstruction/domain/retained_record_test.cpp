/*
 * Checks the record of a tender that is retained after preconstruction: its programme tasks, its
 * planning dates, who may view it, and the texts it is shown with.
 * RetainedPreconstructionRecord::fromRows joins a tender row with a baseline row and prefers the
 * task rows saved in the baseline. When these hold no usable task, it gets them from the captured
 * programme state, the conversion that programmeTasksFromCapturedState is tested for on its own.
 * Much of the input has missing or wrongly typed values, which have to lead to a fallback or an
 * absent value and not to a failure.
 */
#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/retained_preconstruction_record.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

Json parsed(const char* text) { return Json::parse(text); }

TEST(RetainedRecord, capturedStateTasksBecomeRowsWithRoundedProgressAndItsStatus) {
    // The second task has a numeric id, no name and a critical flag given as text; the fourth
    // entry is no object at all. They show what is repaired and what is skipped.
    const Json state = parsed(R"({"tasks": [
        {"id": "t1", "name": "Groundworks", "type": "task", "trade": "Civils", "actual": 99.6, "critical": true,
         "startDate": "2026-03-03", "endDate": "2026-03-20", "baselineStartDate": "2026-03-02", "baselineEndDate": null,
         "segments": [{"startDate": "2026-03-03", "endDate": "2026-03-06", "label": "Phase 1"}, 7]},
        {"id": 2, "actual": 0.4, "critical": "true"},
        {"id": "t3", "name": "Roof", "actual": 1},
        "not a task",
        {"id": "t4", "name": "Handover", "type": "milestone", "actual": -5}
    ]})");
    const Json rows = programmeTasksFromCapturedState(state, QStringLiteral("p1"));
    // Five entries give four rows, as the plain string is dropped. The loop below indexes the
    // expected table by row, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 4u);
    // Progress is rounded first and the status follows from the rounded number: 99.6 becomes 100
    // and complete, 0.4 becomes 0 and not started, and 1 is in progress. A negative value is kept
    // as it is and counts as not started. The text "true" does not make a task critical; that
    // takes a JSON boolean.
    const struct {
        const char* id;
        const char* name;
        const char* type;
        int progress;
        const char* status;
        bool critical;
    } expected[] = {
        {"t1", "Groundworks", "task", 100, "complete", true},
        {"2", "Programme activity", "task", 0, "not_started", false},
        {"t3", "Roof", "task", 1, "in_progress", false},
        {"t4", "Handover", "milestone", -5, "not_started", false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(row["id"], expected[i].id);
        EXPECT_EQ(row["project_id"], "p1");
        EXPECT_EQ(row["task_name"], expected[i].name);
        EXPECT_EQ(row["task_type"], expected[i].type);
        EXPECT_EQ(row["progress_percentage"], expected[i].progress);
        EXPECT_EQ(row["status"], expected[i].status);
        EXPECT_EQ(row["is_critical"], expected[i].critical);
    }
    EXPECT_EQ(rows[0]["trade"], "Civils");
    // A missing trade becomes an explicit null, so the column is present in the row.
    EXPECT_TRUE(rows[1]["trade"].is_null());
    EXPECT_EQ(rows[0]["start_date"], "2026-03-03");
    EXPECT_EQ(rows[0]["baseline_start_date"], "2026-03-02");
    EXPECT_TRUE(rows[0]["baseline_end_date"].is_null());
    // Segment keys change to the database spelling in the same way as the task's own dates, and
    // the stray 7 is dropped.
    EXPECT_EQ(rows[0]["segments"],
              parsed(R"([{"start_date": "2026-03-03", "end_date": "2026-03-06", "label": "Phase 1"}])"));
    // A task without segments gets an empty array, not null.
    EXPECT_EQ(rows[2]["segments"], Json::array());

    // None of these shapes has an array under tasks. The result is still an array, so callers can
    // loop over it without a check.
    for (const char* shape : {"null", "[]", R"({"tasks": {"id": "t1"}})", R"({"tasks": null})", R"("tasks")"}) {
        EXPECT_EQ(programmeTasksFromCapturedState(parsed(shape), QStringLiteral("p1")), Json::array()) << shape;
    }
}

TEST(RetainedRecord, recordKeepsTheBaselinesRowsElseRebuildsAndIgnoresWrongShapes) {
    const Json tender = parsed(R"({"id": "x", "tender_name": "  ", "client_name": null, "tender_value": 1250000,
                                   "tender_margin": 12.5, "lead_estimator_name": " Ann Lee ",
                                   "tender_return_at": "2026-05-01T11:00:00Z"})");
    const Json state = parsed(R"({"tasks": [{"id": "s1", "name": "From the state"}]})");

    // Both sources are present and name their task differently, which shows which one was used.
    // The 4 and the "x" among the saved rows are left out, so one task remains.
    const RetainedPreconstructionRecord withRows = RetainedPreconstructionRecord::fromRows(
        tender, Json{{"project_id", "p1"}, {"programme_state", state},
                     {"programme_tasks", parsed(R"([{"id": "r1", "task_name": "From the rows"}, 4, "x"])")},
                     {"labour_model", parsed(R"({"roles": []})")}, {"captured_at", "2026-06-02T09:30:00Z"}});
    // A name of spaces counts as missing and gets the fallback text, as the null client name does.
    EXPECT_EQ(withRows.tenderName, QStringLiteral("Tender record"));
    EXPECT_EQ(withRows.clientName, QStringLiteral("Client not recorded"));
    EXPECT_EQ(withRows.tenderValue, 1250000.0);
    EXPECT_EQ(withRows.tenderMargin, 12.5);
    EXPECT_EQ(withRows.leadEstimator, QStringLiteral("Ann Lee"));
    ASSERT_EQ(withRows.programmeTasks.size(), 1);
    EXPECT_EQ(withRows.programmeTasks[0]["task_name"], "From the rows");
    EXPECT_TRUE(withRows.labourModel.has_value());
    EXPECT_TRUE(withRows.hasBaseline());

    // No object among the rows: rebuilt from the state; a labour model that is no object is left out.
    const RetainedPreconstructionRecord rebuilt = RetainedPreconstructionRecord::fromRows(
        tender, Json{{"project_id", "p1"}, {"programme_state", state}, {"programme_tasks", parsed("[1, null]")},
                     {"labour_model", parsed("[]")}, {"captured_at", "2026-06-02T09:30:00Z"}});
    ASSERT_EQ(rebuilt.programmeTasks.size(), 1);
    EXPECT_EQ(rebuilt.programmeTasks[0]["task_name"], "From the state");
    // The state's tasks carry no project id, so the rebuilt row takes it from the baseline.
    EXPECT_EQ(rebuilt.programmeTasks[0]["project_id"], "p1");
    EXPECT_FALSE(rebuilt.labourModel.has_value());

    // Without a baseline: the tender's details only, and missing values stay missing.
    const RetainedPreconstructionRecord bare =
        RetainedPreconstructionRecord::fromRows(parsed(R"({"id": "y", "tender_name": "Depot", "client_name": " "})"), Json::object());
    EXPECT_EQ(bare.tenderName, QStringLiteral("Depot"));
    EXPECT_EQ(bare.clientName, QStringLiteral("Client not recorded"));
    // Holds when all five are absent. A 0 in place of a missing value or margin would read as a
    // real figure.
    EXPECT_FALSE(bare.tenderValue || bare.tenderMargin || bare.tenderReturnAt || bare.leadEstimator || bare.capturedAt);
    EXPECT_TRUE(bare.programmeTasks.isEmpty());
}

TEST(RetainedRecord, planningDatesPreferTheForecastHandoverInLocalTime) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Both handover dates are present, so the forecast of 30 April 2027 has to win over the
    // proposed 26 March.
    const PlanningProjectDates both = PlanningProjectDates::fromRow(parsed(
        R"({"project_start_date": "2026-09-07", "proposed_handover_date": "2027-03-26", "forecast_handover_date": "2027-04-30"})"));
    ASSERT_TRUE(both.start && both.handover);
    EXPECT_EQ(both.start->date(), QDate(2026, 9, 7));
    // A plain day is read as local time. Taken as UTC, it could show as the day before in a zone
    // west of Greenwich.
    EXPECT_FALSE(both.start->isUtc());
    EXPECT_EQ(both.handover->date(), QDate(2027, 4, 30));
    const PlanningProjectDates proposed = PlanningProjectDates::fromRow(
        parsed(R"({"project_start_date": "soon", "proposed_handover_date": "2027-03-26", "forecast_handover_date": null})"));
    // An unreadable start is dropped by itself, and the handover of the same row is still read.
    EXPECT_FALSE(proposed.start);
    EXPECT_EQ(proposed.handover->date(), QDate(2027, 3, 26));
    // A null row gives the same result as one with no dates.
    EXPECT_EQ(PlanningProjectDates::fromRow(Json()), PlanningProjectDates());
}

TEST(RetainedRecord, accessFollowsRoleCommercialRightAndQuantitySurveyorTitle) {
    const auto member = [](permissions::CompanyRole role, bool commercial, std::optional<QString> title) {
        permissions::WorkspaceMember m;
        m.companyRole = role;
        m.canViewCommercial = commercial;
        m.jobTitle = std::move(title);
        return m;
    };
    using permissions::CompanyRole;
    // Each admitted case has a single ground for access: the role, the commercial right or the
    // title. A plain user with none of these is refused. The longer title matches although other
    // words come before it, but the short form QS has to be the whole title, so a leading space is
    // enough to refuse it.
    const struct {
        permissions::WorkspaceMember member;
        bool admitted;
        const char* label;
    } cases[] = {
        {member(CompanyRole::User, false, QStringLiteral("Senior Quantity Surveyor")), true, "senior quantity surveyor"},
        {member(CompanyRole::User, false, QStringLiteral("QS")), true, "QS"},
        {member(CompanyRole::User, false, QStringLiteral(" QS")), false, "leading space"},
        {member(CompanyRole::User, false, QStringLiteral("Site Manager")), false, "plain member"},
        {member(CompanyRole::User, false, std::nullopt), false, "no title"},
        {member(CompanyRole::User, true, std::nullopt), true, "commercial visibility"},
        {member(CompanyRole::Manager, false, std::nullopt), true, "manager"},
        {member(CompanyRole::CompanyAdmin, false, std::nullopt), true, "company admin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canViewRetainedRecord(c.member), c.admitted) << c.label;
    }
}

TEST(RetainedRecord, programmeLinesByStartWithUndatedLastAndTheFormats) {
    // The undated line is put in the middle, so it has to move behind the dated ones, and February
    // has to pass March.
    const QList<RetainedProgrammeLine> ordered = orderedProgrammeLines({
        {QStringLiteral("March"), QStringLiteral("task"), QDate(2026, 3, 3), std::nullopt},
        {QStringLiteral("Undated"), QStringLiteral("task"), std::nullopt, std::nullopt},
        {QStringLiteral("February"), QStringLiteral("Civils"), QDate(2026, 2, 1), QDate(2026, 2, 9)},
    });
    QStringList names;
    for (const RetainedProgrammeLine& line : ordered) names << line.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("February"), QStringLiteral("March"), QStringLiteral("Undated")}));

    // The zone matters for the last two checks, which turn UTC moments into local text.
    const corvane::testing::ZoneScope london("Europe/London");
    // Money is rounded to whole pounds and grouped, so the 0.4 disappears.
    EXPECT_EQ(retainedMoneyText(1250000.4), QStringLiteral("GBP 1,250,000"));
    EXPECT_EQ(retainedMoneyText(std::nullopt), QStringLiteral("Not recorded"));
    EXPECT_EQ(retainedMarginText(12.5), QStringLiteral("12.5%"));
    // Margins keep one decimal even for whole numbers, so that 8 and 12.5 are written alike.
    EXPECT_EQ(retainedMarginText(8), QStringLiteral("8.0%"));
    EXPECT_EQ(retainedMarginText(std::nullopt), QStringLiteral("Not recorded"));
    // The function also takes an optional moment, so the optional day is spelled out to choose
    // between the two. A bare std::nullopt in the next check would not say which one is meant.
    EXPECT_EQ(retainedDateText(std::optional<QDate>(QDate(2026, 3, 3))), QStringLiteral("3 Mar 2026"));
    EXPECT_EQ(retainedDateText(std::optional<QDate>()), QStringLiteral("Not recorded"));
    // 23:30 UTC on 30 June is 1 July in London.
    EXPECT_EQ(retainedDateText(DateTime::parse(QStringLiteral("2026-06-30T23:30:00Z"))), QStringLiteral("1 Jul 2026"));
    // London is one hour ahead of UTC in June, so 09:30 is shown as 10:30.
    EXPECT_EQ(retainedCapturedAtText(*DateTime::parse(QStringLiteral("2026-06-02T09:30:00Z"))),
              QStringLiteral("2 Jun 2026 \u00b7 10:30"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
