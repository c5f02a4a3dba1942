// Runs in Europe/London (london_time_zone.cpp).
#include "features/reports/domain/progress_report_sheet_texts.h"

#include "progress_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Sets the dates and nothing else. With no tasks, weather, actions or variations the summary takes
// its wording for empty data, and each case below adds the one thing it is about.
ProgressReportPackFields firstWeekOfMarch() {
    ProgressReportPackFields fields;
    fields.reportStartDate = reportDay(2025, 3, 1);
    fields.reportEndDate = reportDay(2025, 3, 7);
    fields.reportDate = reportMoment(2025, 3, 7);
    return fields;
}

// What the summary says after its opening sentence when the pack has no records. It begins with a
// blank because it is joined straight onto that sentence, and the quiet and pre-start cases share
// it word for word.
const QString kQuietTail = QStringLiteral(
    " Completed works include no items currently recorded. Live works include no items currently recorded. Planned works "
    "due next include no items currently recorded. No overdue programme activities are currently identified. The weather "
    "section is ready for verified weather import; no source-backed weather records are available yet. No open RFIs or "
    "actions have been pulled through for this issue. No outstanding variations are currently recorded. Meeting notes "
    "and progress photos are included where connected to the project records.");

TEST(ProgressReportDraftSummary, statesThePositionPastDueWorkAndOutstandingVariations) {
    ProgressReportPackFields quiet = firstWeekOfMarch();
    EXPECT_EQ(progressReportDraftSummary(ProgressReportPack(quiet)),
              QStringLiteral("The current programme position is 0% actual against 0% planned, placing the project in line "
                             "with the planned position.") + kQuietTail);

    ProgressReportPackFields preStart = firstWeekOfMarch();
    // A start on 1 April lies after the period's end on 7 March. The opening then gives progress
    // without comparing it with the plan; the rest of the text does not change.
    preStart.projectStartDate = reportDay(2025, 4, 1);
    EXPECT_EQ(progressReportDraftSummary(ProgressReportPack(preStart)),
              QStringLiteral("The project is currently in its pre-start period. 0% progress has been recorded against "
                             "activities, but no ahead or behind position is stated before the start-on-site date.") + kQuietTail);

    ProgressReportPackFields behind = firstWeekOfMarch();
    // The task should have finished on 3 March, before the end date, so the plan stands at 100%
    // and 96% actual is 4% behind. For the same reason it counts as past due. That sentence keeps
    // its plural "activities" even for 1.
    behind.tasks = {reportTask("Groundworks", reportDay(2025, 2, 1), reportDay(2025, 3, 3), 96)};
    const QString behindText = progressReportDraftSummary(ProgressReportPack(behind));
    EXPECT_TRUE(behindText.startsWith(QStringLiteral("The current programme position is 96% actual against 100% planned, "
                                                     "placing the project 4% behind the planned position."))) << behindText.toStdString();
    EXPECT_TRUE(behindText.contains(QStringLiteral(". 1 programme activities are currently past due and should be reviewed "
                                                   "against the latest site position. "))) << behindText.toStdString();

    ProgressReportPackFields withVariation = firstWeekOfMarch();
    variations::VariationLog pending;
    pending.approvalStatus = variations::VariationApprovalStatus::pending;
    variations::VariationLog approved;
    approved.approvalStatus = variations::VariationApprovalStatus::approved;
    // Just the pending variation is outstanding, so two logs give a count of 1 and the singular
    // wording. The matched text runs on into "Meeting notes" to show that nothing comes between
    // the two sentences.
    withVariation.variations = {pending, approved};
    EXPECT_TRUE(progressReportDraftSummary(ProgressReportPack(withVariation))
                    .contains(QStringLiteral(" 1 outstanding variation is listed for review. Refer to the separate Financial "
                                             "Statement for values and approval. Meeting notes")));
}

TEST(ProgressReportSheetTexts, namesTasksRolesPeopleAndFileParts) {
    QList<programme::ProgrammeTask> five;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        five.append(reportTask(name, std::nullopt, std::nullopt, 0));
    }
    // At most four names are written out and the rest become a number: 5 - 4 = 1. Exactly four
    // names have no such ending, and an empty list gives a phrase that fits into a sentence.
    EXPECT_EQ(progressReportTaskNames(five), QStringLiteral("A, B, C, D and 1 further items"));
    EXPECT_EQ(progressReportTaskNames(five.mid(0, 4)), QStringLiteral("A, B, C, D"));
    EXPECT_EQ(progressReportTaskNames({}), QStringLiteral("no items currently recorded"));

    // The label is made of capital letters whatever the case and spacing of the title. A third
    // word adds nothing: "contracts manager lead" gives CM. A blank or missing title takes the
    // fallback passed as the second argument.
    const std::pair<std::optional<QString>, QString> roles[] = {
        {QStringLiteral("Project Manager"), QStringLiteral("PM")},
        {QStringLiteral("  contracts   manager lead "), QStringLiteral("CM")},
        {QStringLiteral("Director"), QStringLiteral("D")},
        {QStringLiteral("   "), QStringLiteral("PM")},
        {std::nullopt, QStringLiteral("PM")},
    };
    for (const auto& [title, label] : roles) {
        EXPECT_EQ(progressReportShortRoleLabel(title, QStringLiteral("PM")), label) << title.value_or(QString()).toStdString();
    }

    // TBC stands for a value nobody has entered yet, so it is shown like a blank one. Real text is
    // only trimmed.
    EXPECT_EQ(progressReportCleanProjectText(QStringLiteral("TBC")), QStringLiteral("Not set"));
    EXPECT_EQ(progressReportCleanProjectText(QStringLiteral("  ")), QStringLiteral("Not set"));
    EXPECT_EQ(progressReportCleanProjectText(QStringLiteral(" Sam Reed ")), QStringLiteral("Sam Reed"));
    EXPECT_EQ(progressReportShortDate(reportDay(2025, 3, 7)), QStringLiteral("07/03/25"));
    EXPECT_EQ(progressReportShortDate(std::nullopt), QStringLiteral("Not set"));

    // A run of characters that do not suit a file name becomes one hyphen, so " - " shrinks to "-"
    // and each slash turns into one. Hyphens at the ends are removed, dots and underscores stay,
    // and when nothing is left the part is "report", so a file name never gets an empty piece.
    const std::pair<const char*, const char*> fileParts[] = {
        {"PR - 07/03/2025", "PR-07-03-2025"}, {"   ", "report"}, {"--Rev A--", "Rev-A"},
        {"a.b_c", "a.b_c"}, {"///", "report"},
    };
    for (const auto& [reference, part] : fileParts) {
        EXPECT_EQ(progressReportFilePart(QString::fromLatin1(reference)), QString::fromLatin1(part)) << reference;
    }

    // A numbered draft loses its number and an empty status becomes Draft; another status is kept
    // apart from its outer blanks.
    EXPECT_EQ(progressReportDefaultIssueStatus(QStringLiteral(" Draft 1 ")), QStringLiteral("Draft"));
    EXPECT_EQ(progressReportDefaultIssueStatus(QString()), QStringLiteral("Draft"));
    EXPECT_EQ(progressReportDefaultIssueStatus(QStringLiteral(" Rev B ")), QStringLiteral("Rev B"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
