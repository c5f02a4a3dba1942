// The client issue register read back as its reader sees it: texts in order, page numbers, a
// sound file and its pages kept as pictures.
#include "features/reports/presentation/pdf/client_issue_register_pdf.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/reports/presentation/pdf_issue_log_fixture.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QString kFolder = QStringLiteral("corvane-client-issue-register-pdf");

// The name is chosen to be awkward in a PDF: it has an accented capital, and round brackets, which
// mark the ends of a string in PDF syntax. There is no site address, so the notice for a missing
// one is expected on the page.
projects::Project registerProject() {
    projects::Project project;
    project.id = QStringLiteral("project-1");
    project.projectName = QStringLiteral("Élan House (Phase 2)");
    project.clientName = QStringLiteral("Acme Homes");
    return project;
}

// Adds a company name and a PNG logo, so the fixture register is also built with a picture in it.
// The logo is kept as Base64 text, as the defaults hold it.
programme::ProgrammeTitleDefaults brandedDefaults() {
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral("Northwall Builders");
    defaults.companyLogoBase64 = QString::fromLatin1(encoded(blockPicture(300, 120, 5, 20), "PNG").toBase64());
    return defaults;
}

const QDateTime kPrintedAt(QDate(2026, 7, 15), QTime(11, 20));

// The register groups its entries by day and prints their times, so the zone is fixed for each
// test and the expected days do not depend on the machine.
class ClientIssueRegisterPdf : public ::testing::Test {
protected:
    ZoneScope london{"Europe/London"};
};

TEST_F(ClientIssueRegisterPdf, anEmptyRegisterIsOnePageSayingSo) {
    // The defaults and the entries are both empty, so the page has to stand without company name,
    // logo or issues.
    const QByteArray pdf = buildClientIssueRegisterPdf({}, {}, registerProject(), kPrintedAt);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QStringList lines = pdfTextLines(pdf);
    expectTextsInOrder(lines, {QStringLiteral("PDF Issue Log / Client Issue Register"), QStringLiteral("15.07.2026 11:20"),
                               QStringLiteral("Élan House (Phase 2)"), QStringLiteral("Client: Acme Homes"), QStringLiteral("Client issue register"),
                               QStringLiteral("No site address recorded"), QStringLiteral("No PDF issues have been logged yet."),
                               QStringLiteral("Produced with Corvane"), QStringLiteral("Page 1 of 1")});
    // Checks the file itself as well as its text, and keeps the pages under the given name in the
    // shared folder.
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("register-empty"), kFolder);
}

TEST_F(ClientIssueRegisterPdf, listsDaysNewestFirstWithRevisionStates) {
    const QByteArray pdf = buildClientIssueRegisterPdf(brandedDefaults(), issueLogFixtureRegister(), registerProject(), kPrintedAt);
    const QStringList lines = pdfTextLines(pdf);
    // Joined into one text so that a word can be counted wherever it stands within a line.
    const QString all = lines.join(u' ');
    // Laid out side by side, a card reads title, time, type, file name, then its boxes' labels
    // row by row over their values.
    expectTextsInOrder(lines, {
                                  QStringLiteral("Wednesday 15.07.2026"), QStringLiteral("1 issue"), QStringLiteral("Progress report 2"),
                                  QStringLiteral("00:30"), QStringLiteral("Progress Report"), QStringLiteral("progress.pdf"),
                                  QStringLiteral("Issued - Current issue"), QStringLiteral("Rev B"), QStringLiteral("Supersedes"),
                                  QStringLiteral("PR 2 (Rev A)"), QStringLiteral("Site Manager"), QStringLiteral("1.5 KB"),
                                  QStringLiteral("a1b2c3d4e5f6"), QStringLiteral("Secure cloud copy"), QStringLiteral("Tuesday 14.07.2026"),
                                  QStringLiteral("Photo log"), QStringLiteral("Not recorded"), QStringLiteral("Metadata only"),
                                  // Same day: issued first, listed first.
                                  QStringLiteral("Friday 10.07.2026"), QStringLiteral("2 issues"), QStringLiteral("Survey drawings"),
                                  QStringLiteral("09:00"), QStringLiteral("Progress report 2"), QStringLiteral("10:00"),
                                  QStringLiteral("Issued - Superseded"), QStringLiteral("Report period"),
                                  QStringLiteral("01 Jun 2026 - 30 Jun 2026"), QStringLiteral("Thursday 09.07.2026"),
                              });
    // Counts the cards with a Supersedes box. The state Issued - Superseded does not add to it, as
    // it differs in the last letter.
    EXPECT_EQ(all.count(QStringLiteral("Supersedes")), 2) << all.toStdString();
    expectPageNumbers(lines, pdfPageCount(pdf));
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("register-fixture"), kFolder);
}

TEST_F(ClientIssueRegisterPdf, aLongRegisterFlowsOverNumberedPages) {
    QList<ReportExportLogEntry> entries;
    // Three issues a day, ten minutes apart, for ten days: index 0 is 1 July at 09:00 and index 29
    // is 10 July at 09:20, both in UTC.
    for (int index = 0; index < 30; ++index) {
        const QString at = QStringLiteral("2026-07-%1T09:%2:00.000Z").arg(1 + index / 3, 2, 10, QChar(u'0')).arg(index % 3 * 10, 2, 10, QChar(u'0'));
        // Prepending puts the newest entry first, so the list goes in as REF-29 down to REF-0.
        entries.prepend(issueLogEntry("e", Json{{"id", QStringLiteral("e-%1").arg(index).toStdString()},
                                                {"reference", QStringLiteral("REF-%1").arg(index).toStdString()},
                                                {"generatedAt", at.toStdString()}}));
    }
    const QByteArray pdf = buildClientIssueRegisterPdf({}, entries, registerProject(), kPrintedAt);
    const int pages = pdfPageCount(pdf);
    // Only a lower bound, so a small change in the height of a card does not break the test; the
    // real count is then used to check the page numbers.
    EXPECT_GT(pages, 2);
    const QStringList lines = pdfTextLines(pdf);
    expectPageNumbers(lines, pages);
    // The last day holds 27 to 29, and 24 opens the day before it. The order inside a day is thus
    // turned round from the input, while the days themselves stay newest first.
    expectTextsInOrder(lines, {QStringLiteral("REF-27"), QStringLiteral("REF-28"), QStringLiteral("REF-29"), QStringLiteral("REF-24"),
                               QStringLiteral("REF-0")});
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("register-long"), kFolder);
}

} // namespace CORVANE_UNIT_ID
} // namespace
