/*
 * Checks the plain functions behind the issue log without building a widget.
 * buildPdfIssueLogView() turns a register, a selected type and the current-only switch into day
 * groups, which dayOutline() flattens to one string, so grouping, order and filtering are compared
 * at once. The remaining tests cover the texts for days, counts, rows, copies and buttons.
 * Expected days and times hold for the London zone set below.
 */
#include "features/reports/presentation/pdf_issue_log_view.h"

#include "features/reports/presentation/pdf_issue_log_fixture.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using corvane::testing::issueLogEntry;
using corvane::testing::issueLogFixtureRegister;

namespace {
namespace CORVANE_UNIT_ID {

// At namespace scope, so the zone is set before the first test runs and stays for the rest of the
// program, for other tests in the same binary too.
const corvane::testing::ZoneScope kIssueLogViewLondon("Europe/London");

// "2026-07-15: pdf-pr2 | 2026-07-10: pdf-pr1 pdf-ss2"
QString dayOutline(const PdfIssueLogView& view) {
    QStringList days;
    for (const PdfIssueLogDayGroup& group : view.days) {
        QStringList ids;
        for (const ReportExportLogEntry& entry : group.entries) {
            ids << entry.id();
        }
        // Days and ids keep the order of the view, so a wrong sort fails as well as a wrong group.
        // A view without days gives an empty string.
        days << group.day.toString(Qt::ISODate) + QStringLiteral(": ") + ids.join(QLatin1Char(' '));
    }
    return days.join(QStringLiteral(" | "));
}

TEST(PdfIssueLogView, FiltersByAppliedTypeAndCurrentIssues) {
    // selectedType is what the user chose, appliedType what the view could filter by. They differ
    // when no entry has the chosen type: then appliedType is empty, while currentOnly still takes
    // effect.
    struct Case {
        std::optional<QString> selectedType;
        bool currentOnly;
        std::optional<QString> appliedType;
        QString outline;
    };
    const std::vector<Case> cases{
        {std::nullopt, false, std::nullopt,
         "2026-07-15: pdf-pr2 | 2026-07-14: pdf-pl1 | 2026-07-10: pdf-pr1 pdf-ss2 | 2026-07-09: pdf-ss1"},
        {std::nullopt, true, std::nullopt, "2026-07-15: pdf-pr2 | 2026-07-14: pdf-pl1 | 2026-07-10: pdf-ss2"},
        // The superseded Rev A was the only progress entry of 10 July: that day goes.
        {QStringLiteral("Progress Report"), true, QStringLiteral("Progress Report"), "2026-07-15: pdf-pr2"},
        {QStringLiteral("Progress Report"), false, QStringLiteral("Progress Report"),
         "2026-07-15: pdf-pr2 | 2026-07-10: pdf-pr1"},
        // Its series continued under another type: nothing of this type is current.
        {QStringLiteral("Site Survey Report"), true, QStringLiteral("Site Survey Report"), ""},
        // A type no entry has any more shows everything, without being forgotten.
        {QStringLiteral("Weather Report"), true, std::nullopt,
         "2026-07-15: pdf-pr2 | 2026-07-14: pdf-pl1 | 2026-07-10: pdf-ss2"},
    };
    for (const Case& testCase : cases) {
        const PdfIssueLogView view =
            buildPdfIssueLogView(issueLogFixtureRegister(), testCase.selectedType, testCase.currentOnly);
        const QString label = testCase.selectedType.value_or("all") + (testCase.currentOnly ? " current" : "");
        EXPECT_EQ(view.appliedType, testCase.appliedType) << label.toStdString();
        EXPECT_EQ(dayOutline(view), testCase.outline) << label.toStdString();
        // The total ignores both filters: it is 5 even where the outline is empty.
        EXPECT_EQ(view.totalCount, 5) << label.toStdString();
    }
}

TEST(PdfIssueLogView, ShowsFiltersWithTwoTypesOrASupersededEntry) {
    const PdfIssueLogView full = buildPdfIssueLogView(issueLogFixtureRegister(), std::nullopt, false);
    // Each type is listed once and in alphabetical order; "Progress Report" occurs twice in the
    // register, so five entries give four types.
    EXPECT_EQ(full.reportTypes, QStringList({"Photo Log Report", "Progress Report", "Site Survey Drawing Report",
                                             "Site Survey Report"}));
    EXPECT_TRUE(full.anySuperseded);
    EXPECT_TRUE(full.showsFilters());

    struct Case {
        const char* name;
        QList<ReportExportLogEntry> entries;
        bool anySuperseded;
        bool showsFilters;
    };
    // Entries start from the fixture's defaults, "Progress Report" and "PR 1". Different
    // references keep the first pair in separate series, so both are current. The second pair
    // shares type and reference, so sequence 2 supersedes sequence 1, and that alone brings up the
    // filters for a single type. In the third, "b" supplies the second type.
    const std::vector<Case> cases{
        {"one type, all current",
         {issueLogEntry("a", Json{{"reference", "PR 1"}}), issueLogEntry("b", Json{{"reference", "PR 2"}})}, false,
         false},
        {"one type, one superseded",
         {issueLogEntry("a", Json{{"revisionSequence", 2}}), issueLogEntry("b", Json{{"revisionSequence", 1}})}, true,
         true},
        {"two types (one padded), all current",
         {issueLogEntry("a", Json::object()), issueLogEntry("b", Json{{"reportType", " Photo Log Report "}})}, false,
         true},
    };
    for (const Case& testCase : cases) {
        const PdfIssueLogView view = buildPdfIssueLogView(testCase.entries, std::nullopt, false);
        EXPECT_EQ(view.anySuperseded, testCase.anySuperseded) << testCase.name;
        EXPECT_EQ(view.showsFilters(), testCase.showsFilters) << testCase.name;
    }
}

TEST(PdfIssueLogView, NamesDaysAndCounts) {
    // Today is passed in, so these cases need no fake clock.
    struct Case {
        QDate day;
        QDate today;
        QString label;
    };
    const std::vector<Case> cases{
        {QDate(2026, 7, 15), QDate(2026, 7, 15), "Today"},
        {QDate(2026, 7, 14), QDate(2026, 7, 15), "Yesterday"},
        {QDate(2026, 7, 13), QDate(2026, 7, 15), "Monday 13 Jul 2026"},
        // The day after the spring clock change: the real yesterday, not two days back.
        {QDate(2026, 3, 29), QDate(2026, 3, 30), "Yesterday"},
        {QDate(2026, 3, 28), QDate(2026, 3, 30), "Saturday 28 Mar 2026"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(pdfIssueLogDayLabel(testCase.day, testCase.today), testCase.label) << testCase.label.toStdString();
    }
    // One is the singular; the widget's test also expects "0 PDFs" for an empty register.
    EXPECT_EQ(pdfIssueLogDayCount(1), "1 PDF");
    EXPECT_EQ(pdfIssueLogDayCount(2), "2 PDFs");
}

TEST(PdfIssueLogView, RowTextsInLocalTime) {
    const QList<ReportExportLogEntry> entries = issueLogFixtureRegister();
    // 23:30 UTC in summer is 00:30 on the next day here.
    EXPECT_EQ(pdfIssueLogIssuedLine(entries[0]), "Issued 15 Jul 2026 00:30 to Client Ltd by Site Manager");
    // 10:00 UTC is 11:00 in summer time. The recipient is stored as two blanks and reads "Not
    // recorded"; no issuer is stored, so the " by ..." part is dropped.
    EXPECT_EQ(pdfIssueLogIssuedLine(entries[1]), "Issued 14 Jul 2026 11:00 to Not recorded");

    // The first entry has a remote storage path, the second has neither that nor bytes of its own.
    EXPECT_EQ(pdfIssueLogCopyText(entries[0]), "Secure cloud copy");
    EXPECT_EQ(pdfIssueLogCopyText(entries[1]), "PDF can be recreated");
    // copyWith() returns a changed entry and leaves entries[1] as it was, which the button checks
    // below rely on. Bytes held here without a remote path mean a copy that still has to be
    // uploaded.
    const ReportExportLogEntry withCopy = entries[1].copyWith({.pdfBytes = ReportPdfCopy(QByteArray("%PDF-1.7"))});
    EXPECT_EQ(pdfIssueLogCopyText(withCopy), "Waiting to sync");
    // Refused for good after an offline issue: it will never sync.
    EXPECT_EQ(pdfIssueLogCopyText(withCopy.copyWith({.uploadRefusal = QStringLiteral("This register is closed.")})),
              "Not added to the shared register");

    // A copy in the cloud or on this device makes it a reprint; with neither, the PDF has to be
    // created. A running reprint overrides both texts.
    EXPECT_EQ(pdfIssueLogButtonText(entries[0], false), "Reprint PDF");
    EXPECT_EQ(pdfIssueLogButtonText(withCopy, false), "Reprint PDF");
    EXPECT_EQ(pdfIssueLogButtonText(entries[1], false), "Create PDF");
    EXPECT_EQ(pdfIssueLogButtonText(entries[1], true), "Opening...");
}

} // namespace CORVANE_UNIT_ID
} // namespace
