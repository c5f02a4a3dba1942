// The project evidence pack of the evidence fixture, read back as a person or another program
// reads the file: qpdf's structure check, pdfinfo's page sizes, pdftotext's text and the pages.
#include "features/reports/data/project_evidence_report_pdf.h"

#include "core/platform/pdf_page_printer.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "support/evidence_pack/evidence_pack_fixture.h"
#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include "evidence_test_printers.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::popplerOutput;
using corvane::testing::renderedPdfPage;

namespace {
namespace CORVANE_UNIT_ID {

// Listed in print order, and the full pack test depends on that order: it looks for each title no
// earlier than the place where the previous one was found. A section that moves in the pack must
// move here too.
const QStringList kPackSectionTitles{
    "Project Particulars", "Delay Attribution Summary", "Programme Record", "Programme Movement / Change History", "RFI Schedule",
    "Action Tracker", "Snag / Completion Register", "Potential Events", "Variations And Commercial Position",
    "Daily Diaries, Surveys And Other Project Records", "Progress Overview", "Site Visits And Photo Evidence", "Weather Record",
    "Issued PDF / Notice History"};

// In the order the page draws it, each run of blanks and line ends as one space.
QString packText(const QByteArray& bytes) { return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw")}, bytes).simplified(); }

// One page's text, with blanks squeezed as in packText. Giving the same number to -f and -l limits
// pdftotext to that page. Pages count from 1 here, while renderedPdfPage counts from 0.
QString packPageText(const QByteArray& bytes, int page) {
    return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)},
                         bytes)
        .simplified();
}

// Takes the number from pdfinfo's "Pages:" line. Output without that line gives an empty capture
// and so 0, which the callers' checks on the count then turn into a failure.
int packPageCount(const QByteArray& bytes) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(popplerOutput(QStringLiteral("pdfinfo"), {}, bytes)).captured(1).toInt();
}

// The keys go into a set, so their order and any repeats make no difference. The options choose
// sections only: parts of the frame, such as the review position, print whichever keys are given.
AdjudicationReportOptions onlySections(const QStringList& keys) { return AdjudicationReportOptions(QSet<QString>(keys.begin(), keys.end())); }

// Holds local time and the current time still for each test. The pack prints when it was generated
// and counts overdue records, so its text would otherwise change with the machine's zone and the
// day of the run.
class ProjectEvidencePackTest : public ::testing::Test {
protected:
    // Declared before the clock so that London time is already in force when the clock's start,
    // which carries no offset, is parsed, and stays in force until the clock is gone.
    const corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-03-15T10:00:00")).value()};
};

// Builds the pack once with the fixture's own options, then looks at the same bytes in four ways:
// file structure, page sizes, text order and content, and the running lines of each page.
TEST_F(ProjectEvidencePackTest, fullPackHoldsEverySectionInOrderOnLandscapePages) {
    const QByteArray bytes = buildAdjudicationEvidenceReportPdf(corvane::testing::evidencePackFixtureInputs());
    // Starts at -1 so that a qpdf run which never reports an exit status cannot pass for the 0 of
    // a sound file.
    int checked = -1;
    popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &checked);
    EXPECT_EQ(checked, 0);
    // With a page range pdfinfo prints one "Page n size" line for each page. Without it there is a
    // single "Page size" line, which the pattern below would not match. A last page beyond the end
    // is cut to the real page count.
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99")}, bytes);
        // Every page is landscape: 842 wide, 595 high.
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    // Counts the matched size lines in the loop's own step. The lower limit after the loop matters
    // because output that matched nothing would skip both size checks and still look right.
    int sized = 0;
    for (auto match = size.globalMatch(info); match.hasNext(); ++sized) {
        const auto m = match.next();
        EXPECT_NEAR(m.captured(1).toDouble(), 841.89, 0.5);
        EXPECT_NEAR(m.captured(2).toDouble(), 595.28, 0.5);
    }
    EXPECT_GE(sized, 3);

    const QString text = packText(bytes);
    // The place of the last title found. Each search starts there, so a title that appears only
    // earlier in the text counts as missing.
    qsizetype at = 0;
    for (const QString& title : kPackSectionTitles) {
        const qsizetype found = text.indexOf(title, at);
        EXPECT_GE(found, 0) << title.toStdString();
        // Keeps the last good place when a title is missing. Storing the -1 would make the next
        // indexOf start at the final character, so one missing title would make those after it
        // fail as well.
        at = std::max(at, found);
    }
    // The phrases are matched against text whose line ends and cell gaps have become single
    // spaces, so neighbouring cells read as one run: "Slip Progress Status Notes" is four column
    // heads side by side. Changing a column's order or wording breaks these as surely as changing
    // a value.
    for (const char* expected :
         {"Project Evidence Report Riverside Block A Client: Harbour Homes Ltd 4 Quay Street, Bristol", "Generated 15.03.2026 10:00",
          "Prepared by Corvane", "Document purpose", "Programme activities 3", "Potential records 2", "Inclement weather 4 / 9",
          "2 overdue project record(s) | 1 open RFI(s) | 1 open action(s) | 2 variation(s) requiring review | 2 potential event record(s) | 2 open delay record(s)",
          "Party / trade Delay days evidenced Client 19d", "Slip Progress Status Notes", "+3d", "Attributed party Old dates New dates",
          "Days late Responsible Response journal / evidence", "4 d", "Completed 2 days late", "Event record / evidence",
          "Starting contract sum GBP 1,250,000.00", "Time adjustment claimed 12 days", "Time adjustment agreed 5.5 days",
          "Outstanding to handover", "Approved after 10d", "Breakdown / substantiation", "Site-Supplied Variation Records",
          "GBP 1,250.50", "Commercial Links Sent", "Contractor approvals / comments", "Commercial review link",
          "Rainfall threshold 3.0mm", "Non-working day", "Cold/frost", "Max 7.3 C", "18 / - mph", "Weather Data Provided by Visual Crossing.",
          "Current issue", "Superseded", "Secure cloud copy", "200.0 KB", "Project Contract & Handover Documents",
          "Purchase Order (PO)", "Practical Completion Certificate"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Paint touch-up")) && text.indexOf(QStringLiteral("Paint touch-up")) <
                                                                       text.indexOf(QStringLiteral("Potential Events")))
        << "the pre-handover snag is left out of the snag register";
    // Both texts are already required by the list above. That matters here, since a missing first
    // text would give -1 and count as coming before the second.
    EXPECT_LT(text.indexOf(QStringLiteral("Purchase Order (PO)")), text.indexOf(QStringLiteral("Practical Completion Certificate")));

    const int pages = packPageCount(bytes);
    // Stops the test here on a short pack, because the loop below would check few pages or none
    // and report nothing.
    ASSERT_GE(pages, 3);
    // The pack and a picture of each page are left in the temp folder for a person to look at. The
    // folder name is fixed, so each run writes over the last one's files, and failing to write
    // them does not fail the test.
    const QString folder = QDir::temp().filePath(QStringLiteral("corvane-evidence-pack"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("evidence-pack.pdf")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    // Every page must carry the running title and its own "Page n of m", where m is the count
    // pdfinfo gives. A total fixed before the last page was laid out would show up here.
    for (int page = 1; page <= pages; ++page) {
        const QString pageText = packPageText(bytes, page);
        EXPECT_TRUE(pageText.contains(QStringLiteral("Riverside Block A | Project Evidence Report"))) << page;
        EXPECT_TRUE(pageText.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page;
        // The renderer takes a page index from 0, hence the minus one, while the file name keeps
        // the printed page number.
        renderedPdfPage(bytes, page - 1, 1.5).save(QDir(folder).filePath(QStringLiteral("page-%1.png").arg(page)));
    }
}

// Runs one change at a time against the full fixture and reads the text for what must appear and
// what must not. Together the cases show which sections follow the options, which follow the data
// and which need both.
TEST_F(ProjectEvidencePackTest, choicesAndMissingInputsShapeTheSections) {
    const auto fixture = corvane::testing::evidencePackFixtureInputs();
    // The change edits a private copy of the inputs, so a case states only how it differs from the
    // fixture.
    struct Case {
        const char* name;
        std::function<void(ProjectEvidenceReportInputs&)> change;
        QStringList present;
        QStringList absent;
    };
    // The first case selects one key and still gets the snag register, because that section
    // follows the data and not the options.
    const Case cases[] = {
        {"only the issued PDFs keep the frame and the snag register",
         [](auto& in) { in.options = onlySections({"issuedPdfs"}); },
         {"Document purpose", "Programme activities", "Review position", "Snag / Completion Register", "Issued PDF / Notice History"},
         {"Project Particulars", "RFI Schedule", "Weather Record", "Variations And Commercial Position"}},
        {"no movements prints no movement section",
         [](auto& in) {
             // The section is selected but has no rows, and its title must vanish as well. Most
             // other sections print a "No ... have been recorded." line when they are empty.
             in.programmeMovements.clear();
             in.options = onlySections({"programmeMovements"});
         },
         {"Review position"},
         {"Programme Movement / Change History"}},
        {"no summary starts the variations at the register",
         [](auto& in) {
             // The expected text runs from the section title straight into the register's column
             // heads, which proves that nothing is printed between them once the summary is gone.
             in.variationSummary.reset();
             in.options = onlySections({"variations"});
         },
         {"Variations And Commercial Position Submitted Reference Title Status Submitted Approved"},
         {"Starting contract sum"}},
        {"no statement prints the empty links text",
         [](auto& in) {
             // The two lists end differently when empty: the links table leaves a sentence in its
             // place, while the uploaded evidence loses its heading altogether.
             in.commercialIssueLog.clear();
             in.variationEvidence.clear();
             in.options = onlySections({"variations"});
         },
         {"No commercial review links have been recorded."},
         {"Variation Correspondence And Uploaded Evidence"}},
        {"no open exceptions is green",
         [](auto& in) {
             // The review position counts records, variations and delays, so all three lists must
             // be empty before the sentence for no exceptions can appear. Without records there
             // are no snags, so the register goes too.
             in.siteRecords.clear();
             in.variationLogs.clear();
             in.delayLogs.clear();
         },
         {"No open exceptions were identified in the selected records."},
         {"Snag / Completion Register", "overdue project record(s)"}},
        {"a blank company and a logo that does not decode",
         [](auto& in) { in.titleDefaults.companyName = QStringLiteral("  "); },
         {"Prepared by Corvane"},
         {}},
        {"a huge detail is cut by the cell rule and other scripts never fail",
         [](auto& in) {
             in.siteRecords.first().details = QString(10000, QLatin1Char('w'));
             // Two Chinese characters and an emoji outside the basic plane, which takes two UTF-16
             // units. Only the Latin word is looked for, so the case asks that the build gets
             // through and not that the glyphs are drawn.
             in.siteRecords.first().title = QStringLiteral("Drainage \u5efa\u7bc9 \U0001F3D7 check");
             in.options = onlySections({"rfiSchedule"});
         },
         {"Drainage"},
         {QString(400, QLatin1Char('w'))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that lists cleared by one case are full again for the
        // next.
        auto inputs = fixture;
        c.change(inputs);
        const QString text = packText(buildAdjudicationEvidenceReportPdf(inputs));
        for (const QString& expected : c.present) {
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
        }
        for (const QString& unexpected : c.absent) {
            EXPECT_FALSE(text.contains(unexpected)) << unexpected.left(60).toStdString();
        }
    }
}

// Inputs with nothing but a project name must still make a well-formed file with a sentence in
// place of each empty table. Default options select every section, which is what lets all these
// sentences appear together.
TEST_F(ProjectEvidencePackTest, packWithNoInputsPrintsEveryEmptyText) {
    ProjectEvidenceReportInputs inputs;
    inputs.project.projectName = QStringLiteral("Empty Job");
    const QByteArray bytes = buildAdjudicationEvidenceReportPdf(inputs);
    int checked = -1;
    popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &checked);
    EXPECT_EQ(checked, 0);
    const QString text = packText(bytes);
    for (const char* expected :
         {"No site address recorded", "No attributed delay days have been recorded.", "No programme activities have been recorded.",
          "No RFIs have been recorded.", "No actions have been recorded.", "No potential events have been recorded.",
          "No variation records have been recorded.", "No commercial review links have been recorded.",
          "No other project records have been recorded.", "No progress updates have been recorded.", "No site visits have been recorded.",
          "No photo evidence is attached to mobile or desktop project records.", "No weather records have been recorded.",
          "No issued PDF records have been logged.", "No pre-start, contract, completion or handover documents have been uploaded.",
          "No open exceptions were identified in the selected records.", "Evidence weather window - - -", "Page 1 of"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // These two sections have no empty text: without rows they are left out, title included.
    EXPECT_FALSE(text.contains(QStringLiteral("Programme Movement / Change History")));
    EXPECT_FALSE(text.contains(QStringLiteral("Snag / Completion Register")));
}

// Reads the colours from the rendered page, since text extraction cannot see a row's fill. The
// layout log filled during the build tells where each weather row was drawn.
TEST_F(ProjectEvidencePackTest, weatherRowsAreGreyOnNonWorkingDaysAndRedOnWorkingThresholdDays) {
    auto inputs = corvane::testing::evidencePackFixtureInputs();
    inputs.options = onlySections({"weatherRecord"});
    // 5 March, 12 mm of rain, is the fourth day of the window.
    const int shutDown = 3;
    // Finds the row's page and rectangle in the log, renders that page and reads one pixel.
    // Rectangles are in page units and the picture is twice as large, so a probe at (100, 50)
    // reads pixel (200, 100). The log must come from the same build as the bytes.
    const auto fillOf = [](const QByteArray& bytes, const EvidencePackLayoutLog& log, int row) {
        const auto placed = log.weatherRows.value(row);
        const double scale = 2.0;
        const QImage page = renderedPdfPage(bytes, placed.pageIndex, scale);
        // The right end of the date cell holds no text.
        const QPointF probe(placed.rect.right() - 2, placed.rect.center().y());
        // Drops the alpha byte, which rgb() sets to FF, so the result compares with a plain RRGGBB
        // number.
        return page.pixelColor((probe * scale).toPoint()).rgb() & 0xFFFFFF;
    };
    EvidencePackLayoutLog shutLog;
    const QByteArray shut = buildAdjudicationEvidenceReportPdf(inputs, &shutLog);
    // Must hold before any row is probed: value() gives a default entry for an index that is out
    // of range, and the probe would then read an unrelated spot.
    ASSERT_EQ(shutLog.weatherRows.size(), 9);
    // The day's 12 mm is over the 3 mm threshold, yet the row is grey: a non-working day wins over
    // the rain.
    EXPECT_EQ(fillOf(shut, shutLog, shutDown), QColor(0xB0, 0xBE, 0xC5).rgb() & 0xFFFFFF);
    EXPECT_EQ(fillOf(shut, shutLog, 0), 0xFFFFFFu);   // a plain working day, white
    EXPECT_EQ(fillOf(shut, shutLog, 1), 0xFFE4E6u);   // 3 March's rain
    EXPECT_EQ(fillOf(shut, shutLog, 2), 0xFFFFFFu);   // a plain day at an even index
    EXPECT_EQ(fillOf(shut, shutLog, 5), 0xECEFF1u);   // a plain day at an odd index

    // The default calendar lacks the fixture's shut-down, so 5 March becomes a working day. Its
    // row turns from grey to red and the red total goes from 4 to 5.
    inputs.workingCalendar = programme::ProgrammeWorkingCalendar::defaultCalendar();
    EvidencePackLayoutLog workedLog;
    const QByteArray worked = buildAdjudicationEvidenceReportPdf(inputs, &workedLog);
    EXPECT_EQ(fillOf(worked, workedLog, shutDown), 0xFFE4E6u);
    EXPECT_TRUE(packText(worked).contains(QStringLiteral("Total days highlighted red 5")));
}

// Prints to a PDF through a printer set to portrait, then checks the sheets that come out. Each
// one must have turned to suit its landscape page.
TEST_F(ProjectEvidencePackTest, aPrintedPackTurnsPortraitPaperWithItsLandscapePages) {
    auto inputs = corvane::testing::evidencePackFixtureInputs();
    inputs.options = onlySections({"projectParticulars", "weatherRecord"});
    const QByteArray bytes = buildAdjudicationEvidenceReportPdf(inputs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    {
        // The printer lives only in this inner block, so it has let go of the output file before
        // the file is read back.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        ASSERT_TRUE(printPdfPages(bytes, printer));
    }
    QFile printed(path);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99")},
                                       printed.readAll());
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    int pages = 0;
    for (auto match = size.globalMatch(info); match.hasNext(); ++pages) {
        const auto m = match.next();
        // Compares width with height instead of naming a size, since only the turn of the sheet
        // matters here. The sizes pdfinfo gave go into the message on failure.
        EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << info.toStdString();
    }
    // Also catches output in which no size line matched, where the loop would have checked
    // nothing.
    EXPECT_EQ(pages, packPageCount(bytes));
}

} // namespace CORVANE_UNIT_ID
} // namespace
