/*
 * Checks the rules behind the client issue register: its file name and reference, which log
 * entries it lists, how they fall into days and how it words where a copy is held. The tests call
 * these functions directly and compare plain values, so no PDF is drawn. Apart from the naming
 * test, they start from one shared fixture register, whose order and ids the expected lists depend
 * on.
 */
#include "features/reports/domain/client_issue_register.h"

#include "features/reports/presentation/pdf_issue_log_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using corvane::testing::issueLogEntry;
using corvane::testing::issueLogFixtureRegister;

namespace {
namespace CORVANE_UNIT_ID {

QStringList idsOf(const QList<ReportExportLogEntry>& entries) {
    QStringList ids;
    for (const ReportExportLogEntry& entry : entries) {
        ids << entry.id();
    }
    return ids;
}

TEST(ClientIssueRegister, fileNamesTakeTheProjectSlugOrCorvane) {
    // Each run of other characters becomes one dash, and dashes at the ends are dropped. "Élan
    // House (Phase 2)" loses its É and closing bracket that way and gives "lan-house-phase-2". A
    // name with nothing left falls back to "corvane".
    const struct {
        const char* name;
        QString projectName;
        QString fileName;
    } cases[] = {
        {"accentsAndBracketsBecomeDashes", QStringLiteral("Élan House (Phase 2)"), QStringLiteral("lan-house-phase-2-client-issue-register.pdf")},
        {"onlySymbolsGiveCorvane", QStringLiteral("£ & ★ !!"), QStringLiteral("corvane-client-issue-register.pdf")},
        {"blankGivesCorvane", QString(), QStringLiteral("corvane-client-issue-register.pdf")},
        {"plainNameIsLowerCased", QStringLiteral("Mill Lane  Depot"), QStringLiteral("mill-lane-depot-client-issue-register.pdf")},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(clientIssueRegisterFileName(row.projectName), row.fileName) << row.name;
    }
    // The date is written day first, so this is 4 May, and the hour is padded to two digits.
    EXPECT_EQ(clientIssueRegisterReference(QDateTime(QDate(2026, 5, 4), QTime(9, 5))), "Client Issue Register - 04/05/2026 09:05");
}

TEST(ClientIssueRegister, earlierRegistersAreNotListed) {
    QList<ReportExportLogEntry> entries = issueLogFixtureRegister();
    entries.prepend(issueLogEntry("cir-1", Json{{"reportType", "Client Issue Register"}, {"generatedAt", "2026-07-15T08:00:00.000Z"}}));
    // The report type is matched with its exact case, so this entry stays in the list while
    // "cir-1" is left out.
    entries.append(issueLogEntry("cir-lower", Json{{"reportType", "client issue register"}}));
    EXPECT_EQ(idsOf(clientIssueRegisterEntries(entries)),
              QStringList({"pdf-pr2", "pdf-pl1", "pdf-pr1", "pdf-ss2", "pdf-ss1", "cir-lower"}));
}

TEST(ClientIssueRegister, daysAreNewestFirstAndEachDayOldestFirstInLocalTime) {
    // Five entries give four groups because two share 10 July. Dates without an issue, such as 11
    // to 13 July, get no group.
    const QList<IssueRegisterDay> days = issueRegisterDateGroups(issueLogFixtureRegister());
    ASSERT_EQ(days.size(), 4);
    // 23:30 UTC on 14 July is 00:30 on the 15th in London.
    EXPECT_EQ(days[0].day, QDate(2026, 7, 15));
    EXPECT_EQ(idsOf(days[0].entries), QStringList({"pdf-pr2"}));
    EXPECT_EQ(days[1].day, QDate(2026, 7, 14));
    EXPECT_EQ(days[2].day, QDate(2026, 7, 10));
    // The order within a day is turned round: the list in the test above has "pdf-pr1" before
    // "pdf-ss2".
    EXPECT_EQ(idsOf(days[2].entries), QStringList({"pdf-ss2", "pdf-pr1"}));
    EXPECT_EQ(days[3].day, QDate(2026, 7, 9));
    EXPECT_TRUE(issueRegisterDateGroups({}).isEmpty());
    EXPECT_EQ(clientIssueRegisterDayCount(1), "1 issue");
    EXPECT_EQ(clientIssueRegisterDayCount(2), "2 issues");
}

TEST(ClientIssueRegister, copyTextPrefersTheCopyOnThisDevice) {
    const QList<ReportExportLogEntry> entries = issueLogFixtureRegister();
    EXPECT_EQ(clientIssueRegisterCopyText(entries[0]), "Secure cloud copy");
    EXPECT_EQ(clientIssueRegisterCopyText(entries[1]), "Metadata only");
    // Only the PDF bytes are added to the entry that read "Secure cloud copy", so the changed
    // wording shows that a local copy takes precedence over the cloud one.
    const ReportExportLogEntry local = entries[0].copyWith({.pdfBytes = ReportPdfCopy(QByteArrayLiteral("%PDF-1.7 copy"))});
    EXPECT_EQ(clientIssueRegisterCopyText(local), "Saved on this device");
}

} // namespace CORVANE_UNIT_ID
} // namespace
