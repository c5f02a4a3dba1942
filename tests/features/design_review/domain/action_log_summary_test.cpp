// The programme and margin line of a project in the review and actions log.
#include "features/design_review/domain/action_log_summary.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

// Two calculations are checked: the margin proposed from a project's CVR records, and the summary
// that sets this margin beside the progress of its programme tasks. The JSON helpers build a
// statement document in which each record points to a financial statement by id, and that
// statement's authorised value is the record's weight. The margin is first tested alone over a
// table of documents. The summary test then passes such a document on together with tasks, a
// tender margin and the access flag.
Json cvrRecord(const char* statementId, Json margin) {
    Json record{{"id", std::string("cvr-") + statementId}, {"financial_statement_id", statementId},
                {"proposed_margin_percent", std::move(margin)}, {"status", "open"}};
    return record;
}

// Without the second argument the statement list is empty, so the records have no authorised value
// to be weighed by.
Json statementWith(Json records, Json statements = Json::array()) {
    Json document{{"financial_statements", std::move(statements)}, {"cvr_records", std::move(records)}};
    return document;
}

// The id has to equal the statement id of a record, or the authorised value has no record to
// weigh.
Json namedStatement(const char* id, int authorised) {
    Json statement{{"id", id}, {"name", id}, {"authorised_value", authorised}, {"source", "custom"}};
    return statement;
}

TEST(ProposedMargin, followsTheRecordsThatCount) {
    const projects::Project project;
    // The weighted margin is (10 * 300 + 20 * 100) / 400 = 12.5, where a plain mean would be 15.
    // The first margin is text, so the sum also depends on numeric text being read as a number.
    const Json weighted = statementWith(Json::array({cvrRecord("a", "10"), cvrRecord("b", 20)}),
                                        Json::array({namedStatement("a", 300), namedStatement("b", 100)}));
    // With no weights, several records yield a margin only if they agree: 18 and "18" give 18, but
    // 18 and 20 give none. The tender margin stands in only when there are no records. One
    // unreadable record beside a tender margin of 12 therefore gives 15, not 12.
    const struct {
        const char* name;
        // An empty optional means no statement document at all, which differs from a document
        // whose record list is empty.
        std::optional<Json> statement;
        std::optional<double> tenderMargin;
        std::optional<double> margin;
    } cases[] = {
        {"weighted by authorised values", weighted, std::nullopt, 12.5},
        {"two unauthorised records at 18", statementWith(Json::array({cvrRecord("a", 18), cvrRecord("b", "18")})),
         std::nullopt, 18.0},
        {"two unauthorised records at 18 and 20", statementWith(Json::array({cvrRecord("a", 18), cvrRecord("b", 20)})),
         std::nullopt, std::nullopt},
        {"two unreadable margins count 15 each",
         statementWith(Json::array({cvrRecord("a", "abc"), cvrRecord("b", nullptr)})), std::nullopt, 15.0},
        {"no record, the tender margin", statementWith(Json::array()), 12.0, 12.0},
        {"nothing at all", std::nullopt, std::nullopt, 15.0},
        {"one record as text", statementWith(Json::array({cvrRecord("a", "17.5")})), 12.0, 17.5},
        {"one record as a number", statementWith(Json::array({cvrRecord("a", 9)})), std::nullopt, 9.0},
        {"one record that is no number", statementWith(Json::array({cvrRecord("a", "abc")})), 12.0, 15.0},
        {"a statement list of the wrong shape weighs nothing",
         statementWith(Json::array({cvrRecord("a", 18), cvrRecord("b", 18)}), Json("broken")), std::nullopt, 18.0},
    };
    for (const auto& item : cases) {
        const std::optional<double> margin = proposedCvrMargin(project, item.statement, item.tenderMargin);
        // Both sides must agree on having a value before either is dereferenced below. ASSERT
        // leaves the test at the first mismatch, so the later cases do not run after it.
        ASSERT_EQ(margin.has_value(), item.margin.has_value()) << item.name;
        if (margin) {
            EXPECT_DOUBLE_EQ(*margin, *item.margin) << item.name;
        }
    }
}

// An undated task keeps its start and end unset, which takes it out of the planned mean but not
// out of the actual one.
programme::ProgrammeTask task(const char* type, int progress, std::optional<int> planned, bool dated = true) {
    programme::ProgrammeTask row;
    row.taskType = QString::fromUtf8(type);
    row.progressPercentage = progress;
    row.plannedProgressPercentage = planned;
    if (dated) {
        row.startDate = DateTime::parse(QStringLiteral("2026-05-01"));
        row.endDate = DateTime::parse(QStringLiteral("2026-05-31"));
    }
    return row;
}

TEST(ActionProjectSummary, progressOverActivitiesAndMarginsOnlyWithCommercialAccess) {
    projects::Project project;
    project.status = projects::ProjectStatus::Active;
    // This moment is about halfway through the tasks' span of 1 to 31 May, yet the planned result
    // follows the stored 60 and 100 rather than the share of time gone.
    const DateTime now = DateTime::parse(QStringLiteral("2026-05-16T12:00:00")).value();
    // Actual progress is (40 + 100 + 10) / 3 = 50; counting the two zero rows would give 30.
    // Planned progress is (60 + 100) / 2 = 80, from the dated activities only. "Summary" with a
    // capital shows that the task type is compared without regard to case.
    const QList<programme::ProgrammeTask> tasks = {
        task("task", 40, 60),          task("Milestone", 100, 100), task("task", 10, std::nullopt, false),
        task("Summary", 0, 0),         task("section", 0, 0),
    };
    // The record's 11 differs from the tender margin of 12 passed below, so the result shows which
    // of them was used.
    const Json statement = statementWith(Json::array({cvrRecord("a", 11)}));

    const ActionProjectSummary withAccess = buildActionProjectSummary(project, tasks, now, 12.0, true, statement);
    ASSERT_TRUE(withAccess.actualProgress);
    EXPECT_DOUBLE_EQ(*withAccess.actualProgress, 50.0) << "summary and section rows are no activities";
    ASSERT_TRUE(withAccess.plannedProgress);
    EXPECT_DOUBLE_EQ(*withAccess.plannedProgress, 80.0) << "the undated activity has no planned figure";
    EXPECT_EQ(withAccess.proposedMargin, 11.0);
    EXPECT_FALSE(withAccess.forecastMargin) << "no forecast cost, no forecast margin";
    EXPECT_TRUE(withAccess.canViewCommercial);
    EXPECT_FALSE(withAccess.commercialUnavailable);

    // The same statement and tender margin go in, but without access neither margin comes out. The
    // last argument reports the commercial data as unavailable and is passed through even then.
    const ActionProjectSummary without = buildActionProjectSummary(project, tasks, now, 12.0, false, statement, true);
    // Progress does not depend on commercial access.
    EXPECT_EQ(without.actualProgress, withAccess.actualProgress);
    EXPECT_FALSE(without.proposedMargin);
    EXPECT_FALSE(without.forecastMargin);
    EXPECT_FALSE(without.canViewCommercial);
    EXPECT_TRUE(without.commercialUnavailable);

    // With only summary and section rows there are no activities to average, so both figures stay
    // empty instead of becoming 0 or the rows' own 50 and 20. The margin still falls back to 15,
    // as there is neither a record nor a tender margin.
    const ActionProjectSummary frame =
        buildActionProjectSummary(project, {task("summary", 50, 50), task("SECTION", 20, 20)}, now, std::nullopt, true,
                                  std::nullopt);
    EXPECT_FALSE(frame.actualProgress);
    EXPECT_FALSE(frame.plannedProgress);
    EXPECT_EQ(frame.proposedMargin, 15.0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
