// The client progress report built from fixture packs and read back as a person or another
// program reads the file: qpdf's structure check, pdftotext's text page by page and the pixels.
#include "features/reports/data/progress_report_pdf_service.h"

#include "core/async/run_to_completion.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "progress_report_pdf_fixture.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"
#include "support/zone_scope.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The buffer is declared before the document and so outlives it; the document reads from the
// device and does not take a copy of the buffer object.
int progressPdfPageCount(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

// One page's text (1-based), each run of blanks and line ends as one space.
QString pageText(const QByteArray& bytes, int page) {
    // The same number as first and last page limits pdftotext to that one page.
    const QString number = QString::number(page);
    return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number}, bytes).simplified();
}

// Line ends become single spaces, so an expected phrase matches even where the layout wraps it.
QString wholeText(const QByteArray& bytes) { return pdfReadingText(bytes).simplified(); }

// The exit code starts at -1, so a run that never sets it counts as a failed check.
bool passesQpdfCheck(const QByteArray& bytes) {
    int exitCode = -1;
    popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    return exitCode == 0;
}

// The index counts from 0, unlike the page number of pageText. The images are for looking at, in
// CORVANE_SCREENSHOT_DIR or else the temporary folder; no expectation reads them back.
void saveScreenshot(const QByteArray& bytes, int index, const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QDir::tempPath());
    renderedPdfPage(bytes, index, 1.5).save(QDir(folder).filePath(name));
}

QByteArray build(const ProgressReportPackFields& fields) { return buildProgressReportPdfBytes(ProgressReportPack(fields)); }

// The page's text after its running header, whose two halves pdftotext reads in either order.
QString afterHeader(const QString& page, const QString& left, const QString& right) {
    QString rest = page;
    // Two passes remove the halves in whichever order they come. For text opening with the right
    // half, the first pass skips left and removes right, and the second removes left. Text that
    // opens with neither comes back unchanged, which is how the tests notice a missing header.
    for (int half = 0; half < 2; ++half) {
        for (const QString& part : {left, right}) {
            if (rest.startsWith(part)) {
                rest = rest.mid(part.size()).trimmed();
            }
        }
    }
    return rest;
}

// Holds the local zone at Europe/London for the length of each test, so that printed dates do not
// depend on the machine's own zone.
class ProgressReportPdfTest : public ::testing::Test {
protected:
    const ZoneScope london{"Europe/London"};
};

TEST_F(ProgressReportPdfTest, aMinimalPackGivesTheCoverAndOnlyTheThreeAlwaysShownSections) {
    // The minimal fields have no content and the flags are off as well, so what is still printed
    // appears whatever the pack holds.
    const QByteArray bytes = build(allIncludesOff(minimalProgressFields()));
    ASSERT_TRUE(passesQpdfCheck(bytes));
    const int pages = progressPdfPageCount(bytes);
    // The cover and at least one body page; the checks on page 2 below rely on it.
    ASSERT_GE(pages, 2);
    const QString cover = pageText(bytes, 1);
    // Several of these run across neighbouring cells or lines. They match because pageText puts
    // one space wherever pdftotext breaks, so moving a cell in the layout can break them without
    // any wording changing.
    for (const char* expected : {"Corvane", "Client Issue", "Progress Report", "Riverside Court", "Report Ref", "PR-012",
                                 "PR-012 2 Mar 2026 to 15 Mar 2026 Client Not set", "On plan", "Executive position",
                                 "Completed this period: None recorded for this period.",
                                 "Risk and weather: No overdue programme activities currently recorded. Weather feed pending;",
                                 "Prepared by Corvane"}) {
        EXPECT_TRUE(cover.contains(QString::fromUtf8(expected))) << expected << "\n" << cover.toStdString();
    }
    EXPECT_FALSE(cover.contains(QStringLiteral("Page "))) << "the cover carries no footer";
    EXPECT_TRUE(pageText(bytes, 2).contains(QStringLiteral("Page 2 of %1").arg(pages)));
    QString body;
    // Starts at page 2 because the cover has no running header. Only the body is collected, so the
    // absent titles below are looked for without the cover's own wording.
    for (int page = 2; page <= pages; ++page) {
        const QString onPage = pageText(bytes, page);
        // Unequal means that afterHeader removed something, so the page does open with its header.
        EXPECT_NE(afterHeader(onPage, QStringLiteral("Riverside Court | Corvane"), QStringLiteral("PR-012 | 16 Mar 2026")), onPage) << page;
        body += onPage + u' ';
    }
    for (const char* expected : {"Executive Summary", "Red Rain Days 0 0 Pending",
                                 "No executive summary provided.", "Project Details", "Address Not recorded", "Start On Site Not set",
                                 "Revision Not recorded", "Issue Record", "Prepared By Not recorded", "Status Draft for review",
                                 "Corvane Progress Report"}) {
        EXPECT_TRUE(body.contains(QString::fromUtf8(expected))) << expected << "\n" << body.toStdString();
    }
    for (const char* absent : {"Project Notes", "Health and Safety", "Programme Position", "Weather Record", "Potential Events",
                               "Actions", "Meeting Notes", "Delays", "Supporting reports"}) {
        EXPECT_FALSE(body.contains(QString::fromUtf8(absent))) << absent;
    }
    saveScreenshot(bytes, 0, QStringLiteral("progress-report-minimal-cover.png"));
}

TEST_F(ProgressReportPdfTest, aFullPackShowsEverySectionInOrderOverPages) {
    const QByteArray bytes = build(fullProgressFields());
    ASSERT_TRUE(passesQpdfCheck(bytes));
    const int pages = progressPdfPageCount(bytes);
    ASSERT_GE(pages, 4);
    const QString text = wholeText(bytes);
    // Each title is searched for from the position of the one before, so a title printed too early
    // is not found. A miss returns -1, which fails the comparison even while the position is still
    // 0, and the max keeps that -1 from sending the next search backwards.
    qsizetype at = 0;
    for (const char* title : {"Executive Summary", "Project Details", "Project Notes", "Health and Safety", "Programme Position",
                              "Programme Changes", "Recorded Progress Updates", "Weather Record", "Outstanding Variations",
                              "Potential Events", "RFIs And Actions", "Meeting Notes And Progress Photos",
                              "Delays, Risks And Blockers", "Issue Record"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(title), at);
        EXPECT_GT(found, at - 1) << title << " in order";
        at = std::max(at, found);
    }
    for (const char* expected : {"4 Mill Lane", "Access from Mill Lane only.", "3/3/26 Toolbox talk held", "Visit Dates On Site 3 and 10 March",
                                 "Ada Byrne", "4 Mar 2026 09:30", "Start 2 Mar 2026 to 4 Mar 2026 Finish 6 Mar 2026 to 9 Mar 2026",
                                 "Reason not recorded", "1 outstanding variation require review.", "VO-4", "Extra drainage run",
                                 "Scaffold delivery at risk - Supplier short of tubes", "Included in Progress Report PR-012.",
                                 "Two actions are past due.", "Six joiners on site", "North elevation", "Photo reference recorded",
                                 "Late steel Logged 5 Mar 2026", "Non-working day", "Rain", "Status Rev B"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("tbc"))) << "a placeholder manager name is left out";
    // The 281-character title runs over two printed rows of its table, its other cells empty
    // in the second.
    QString joined = text;
    // The long title wraps inside its cell, and removing the spaces joins it again. What remains
    // reads ACT-1, 280 letters, the row's other cells, then the last letter alone just before
    // ACT-2.
    joined.remove(u' ');
    EXPECT_TRUE(joined.contains(QStringLiteral("ACT-1") + QString(280, u'W') + QStringLiteral("Open--Tobereviewed") + QStringLiteral("WACT-2")));
    // Sixty actions run over a page: their header row heads the next page again.
    EXPECT_GE(text.count(QStringLiteral("Handover Risk")), 3);

    EXPECT_TRUE(pageText(bytes, 2).contains(QStringLiteral("Page 2 of %1").arg(pages)));
    // Stays false if no page holds the title. If several do, the last of them decides.
    bool eventsOnTop = false;
    for (int page = 2; page <= pages; ++page) {
        const QString onPage = pageText(bytes, page);
        const QString rest = afterHeader(onPage, QStringLiteral("Riverside Court | Northgate Build"), QStringLiteral("PR-012 | 16 Mar 2026"));
        EXPECT_NE(rest, onPage) << "page " << page << " opens with the running header";
        if (onPage.contains(QStringLiteral("Potential Events"))) {
            eventsOnTop = rest.startsWith(QStringLiteral("Potential Events"));
        }
    }
    EXPECT_TRUE(eventsOnTop) << "Potential Events opens a page";
    // Rendering counts pages from 0, while the file names count from 1 as the printed footers do.
    for (int page = 0; page < pages; ++page) {
        saveScreenshot(bytes, page, QStringLiteral("progress-report-full-page-%1.png").arg(page + 1));
    }
}

TEST_F(ProgressReportPdfTest, theRfiAndActionTitleFollowsTheIncludeFlags) {
    // The RFI is still in the fields, so the missing word RFIs below comes from the flag alone.
    ProgressReportPackFields actionsOnly = allIncludesOff(fullProgressFields());
    actionsOnly.includeActions = true;
    const QString actions = wholeText(build(actionsOnly));
    // The word comes twice because the section title is followed directly by the heading of its
    // actions part.
    EXPECT_TRUE(actions.contains(QStringLiteral("Actions Actions")));
    EXPECT_FALSE(actions.contains(QStringLiteral("RFIs")));

    ProgressReportPackFields noOpenRfis = fullProgressFields();
    // An empty list with its flag still on: the title goes on naming RFIs, since it follows the
    // flags and not the content.
    noOpenRfis.rfiItems.clear();
    const QString both = wholeText(build(noOpenRfis));
    EXPECT_TRUE(both.contains(QStringLiteral("RFIs And Actions Actions")));
    EXPECT_FALSE(both.contains(QStringLiteral("RFI-1")));
}

TEST_F(ProgressReportPdfTest, supportingReportsReplaceTheMeetingAndPhotoParts) {
    ProgressReportPackFields fields = fullProgressFields();
    // The first report has blanks around its reference and summary, which are trimmed in print.
    // The second has neither, so its line stops after the date with no trailing separator.
    fields.supportingReports = {{QStringLiteral("Site meeting notes"), QStringLiteral("site_meeting_notes"), QDate(2026, 3, 12),
                                 QStringLiteral(" MN-3 "), QStringLiteral(" Minutes of the progress meeting ")},
                                {QStringLiteral("Photo log"), QStringLiteral("photo_log"), QDate(2026, 3, 13), QString(), std::nullopt}};
    const QString text = wholeText(build(fields));
    for (const char* expected : {"Supporting reports supplied separately", "Site meeting notes | 12 Mar 2026 | MN-3",
                                 "Minutes of the progress meeting", "Photo log | 13 Mar 2026",
                                 "Site meeting notes has been supplied separately on 12 Mar 2026. This progress report records the weekly overview only.",
                                 "Photo log has been supplied separately on 13 Mar 2026."}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // The site visit and the photos are still in the fields, so their absence shows that the
    // supporting reports took their place.
    EXPECT_FALSE(text.contains(QStringLiteral("Six joiners on site")));
    EXPECT_FALSE(text.contains(QStringLiteral("North elevation")));
}

TEST_F(ProgressReportPdfTest, theCoverBandCarriesTheLogoOrTheIssuerName) {
    constexpr QRgb navy = qRgb(0x07, 0x0B, 0x1F);
    // Samples one point of the cover band, 300 across and 50 down in page units. The factor 1.5
    // has to match the scale passed to the renderer, which puts the point at pixel 450, 75. The
    // logo covers that spot when it is drawn.
    const auto bandIsNavy = [](const QByteArray& bytes) {
        const QImage cover = renderedPdfPage(bytes, 0, 1.5);
        return cover.pixel(int(300 * 1.5), int(50 * 1.5)) == navy;
    };
    ProgressReportPackFields fields = fullProgressFields();
    const QByteArray without = build(fields);
    EXPECT_TRUE(bandIsNavy(without));
    EXPECT_TRUE(pageText(without, 1).startsWith(QStringLiteral("Northgate Build Client Issue")));

    // Orange, so that the sampled pixel cannot be mistaken for the navy band, and of a size that
    // can be looked up among the PDF's images.
    fields.companyLogoBytes = progressPdfPng(300, 100, QColor(0xFF, 0x80, 0x00));
    const QByteArray with = build(fields);
    // Three separate signs of the logo: it covers the sampled point, it is embedded at its own 300
    // by 100 pixels, and the issuer's name no longer opens the page.
    EXPECT_FALSE(bandIsNavy(with));
    EXPECT_TRUE(pdfImageSizes(with).contains(QSize(300, 100)));
    EXPECT_FALSE(pageText(with, 1).startsWith(QStringLiteral("Northgate Build Client Issue")));
    saveScreenshot(with, 0, QStringLiteral("progress-report-cover-with-logo.png"));
    saveScreenshot(without, 0, QStringLiteral("progress-report-cover-without-logo.png"));

    // Bytes that are no picture leave the cover as it is without a logo rather than failing.
    fields.companyLogoBytes = QByteArray("not a picture");
    // Declared outside the macro, which runs its statement in a scope of its own; a variable
    // declared in there would be gone before the checks below.
    QByteArray broken;
    ASSERT_NO_THROW(broken = build(fields));
    EXPECT_TRUE(bandIsNavy(broken));
    EXPECT_TRUE(passesQpdfCheck(broken));
}

TEST_F(ProgressReportPdfTest, awkwardTextsAndALongSummaryStillBuild) {
    ProgressReportPackFields fields = fullProgressFields();
    QString summary;
    // Numbered paragraphs let the test look for number 60 in the output, which shows that the text
    // ran on over the pages to its end and was not cut off at the first panel.
    for (int paragraph = 0; paragraph < 60; ++paragraph) {
        summary += QStringLiteral("Paragraph %1 of the executive summary, with enough words in it to fill several lines of the panel "
                                  "on the first body page and run on over the next pages of the report.\n")
                       .arg(paragraph + 1);
    }
    fields.executiveSummary = summary;
    // 700 letters without a place to break, then a tab, a line end and characters beyond Latin-1.
    // The test asks only that the report builds and passes the check, not how these look.
    fields.additionalProjectNotes = QString(700, u'N') + QStringLiteral("\tTabbed\nZürich – 東京 ✓ €");
    fields.tasks[12].taskName = QStringLiteral("Über-long\tname ") + QString(400, u'L');
    // This photo has no bytes at all, while the fixture's second photo has unreadable ones. Both
    // print the same line, hence the count of at least two below.
    fields.photos.append({DateTime::parse(QStringLiteral("2026-03-11T23:30:00Z")).value(), QStringLiteral("No bytes"), std::nullopt, std::nullopt});
    const QByteArray bytes = build(fields);
    ASSERT_TRUE(passesQpdfCheck(bytes));
    const QString text = wholeText(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Paragraph 60 of the executive summary")));
    EXPECT_TRUE(text.contains(QStringLiteral("11 Mar 2026"))) << "a UTC time prints its own date";
    EXPECT_GE(text.count(QStringLiteral("Photo reference recorded")), 2);
    EXPECT_GE(progressPdfPageCount(bytes), 7);
}

class ProgressReportPdfOutputTest : public ProgressReportPdfTest {
protected:
    // Members are built in declaration order and destroyed in reverse, so these two exist before
    // the fakes are installed and outlive the pointers held here. Keep them above the fakes.
    InstalledDialogs uninstallDialogs;
    InstalledPrintService uninstallPrinter;
    std::shared_ptr<FakeFileSaveDialog> dialog = FakeFileSaveDialog::install();
    std::shared_ptr<FakePrintService> printer = FakePrintService::install();
};

TEST_F(ProgressReportPdfOutputTest, previewShowsTheBuiltBytesAsTheDefaultJob) {
    const ProgressReportPack pack(fullProgressFields());
    // Runs the asynchronous preview to its end, so the fake printer's record is complete when it
    // is read below.
    const QByteArray bytes = async::runToCompletion(ProgressReportPdfService().previewProgressReport(pack));
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    ASSERT_EQ(printer->prints().size(), 1u);
    // Compared with the bytes the call returned and not with a second build, so the test needs no
    // two builds to be identical.
    EXPECT_EQ(printer->prints()[0].pdf, bytes);
    EXPECT_EQ(printer->prints()[0].jobName, QStringLiteral("Corvane report"));
}

TEST_F(ProgressReportPdfOutputTest, shareSavesUnderTheReferencesFileNameAndReturnsTheBytesWhenCancelled) {
    ProgressReportPackFields fields = minimalProgressFields();
    fields.reportReference = QStringLiteral(" Rev/07 Week 3 ");
    const ProgressReportPack pack(fields);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.pdf"));
    // The answer has to be in place before the share call, which runs to its end without a chance
    // to reply in between.
    dialog->answer(path);
    const QByteArray bytes = async::runToCompletion(ProgressReportPdfService().shareProgressReport(pack));
    ASSERT_EQ(dialog->requests().size(), 1u);
    // The reference is trimmed, and its slash and spaces become hyphens. This is only the name
    // offered; the file goes to the path the dialog answers with, saved.pdf.
    EXPECT_EQ(dialog->requests()[0].suggestedName, QStringLiteral("corvane-progress-report-Rev-07-Week-3.pdf"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);

    // An empty answer stands for the user closing the dialog without choosing a path.
    dialog->answer(std::nullopt);
    const QByteArray cancelled = async::runToCompletion(ProgressReportPdfService().shareProgressReport(pack));
    EXPECT_TRUE(cancelled.startsWith("%PDF-")) << "a cancelled save still returns the bytes";
}

} // namespace CORVANE_UNIT_ID
} // namespace
