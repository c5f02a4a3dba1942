// The Project Event Register PDF read back as a person or another program reads the file: qpdf's
// structure check, pdftotext's text in reading order and the rendered pages.
#include "features/delay_logs/data/project_event_register_pdf.h"

#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;
using corvane::testing::pdfImageSizes;
using corvane::testing::pdfReadingText;
using corvane::testing::popplerOutput;
using corvane::testing::renderedPdfPage;

namespace {
namespace CORVANE_UNIT_ID {

// The texts carry no zone, so the moment they stand for depends on the zone in force when this
// runs.
DateTime localTime(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}

projects::Project depot() {
    projects::Project project;
    project.id = QStringLiteral("project-1");
    project.projectName = QStringLiteral("Depot 2 Refit");
    // With the clock at 1 May this start lies 11 days back: one full week and four days, which the
    // header shows as "Week 2".
    project.projectStartDate = localTime("2026-04-20T08:00:00");
    project.siteAddress = QStringLiteral("  4 Canal Street, Leeds  ");
    return project;
}

// The details are one text of "Label: value" lines, from which the register picks out contract,
// purpose, matter, impact and action. The long matter line gives each block some height, so that
// six of them force page breaks.
actions::ProjectActionItem potentialEvent(int number) {
    actions::ProjectActionItem item;
    item.id = QStringLiteral("ew-%1").arg(number);
    // Padded to three digits, so 1 gives "EW-001".
    item.reference = QStringLiteral("EW-%1").arg(number, 3, 10, QLatin1Char('0'));
    item.category = QStringLiteral("Delay risk");
    item.source = QStringLiteral("Potential Event Record");
    item.title = QStringLiteral("Potential event %1").arg(number);
    item.status = QStringLiteral("Sent to client");
    // Each event is raised one day earlier than the one before: event 1 on 27 April, event 6 on 22
    // April.
    item.raisedAt = localTime("2026-04-28T10:00:00").addSeconds(-86400 * number);
    // The marker stands twice in the text, and arg fills both places with the same number.
    item.details =
        QStringLiteral(
            "Contract framework: NEC4 ECC\nCommunication purpose: Early warning\nSubject: Item %1\n"
            "Description of matter / risk: The matter of event %1 as found on site, with enough words "
            "to run over more than one line of the block so that blocks have some height.\n"
            "Potential impact: Frame erection may start late.\n"
            "Proposed mitigation / action required: Resequence the groundworks.")
            .arg(number);
    return item;
}

// The submission date and the agreed cost are left unset on purpose of the checks: the register
// shows "Not set" for the first and "GBP 0.00" for the second. The negative assessed cost has to
// keep its sign, as "GBP -250.00".
DelayEotEvent submission(int number) {
    DelayEotEvent event;
    event.id = QStringLiteral("delay-%1").arg(number);
    event.reference = QStringLiteral("PE-%1").arg(number, 3, 10, QLatin1Char('0'));
    event.title = QStringLiteral("Submission %1").arg(number);
    event.status = QStringLiteral("Submitted");
    event.contractType = QStringLiteral("JCT D&B 2016");
    event.submissionType = QStringLiteral("Extension of time");
    event.eventDate = QDate(2026, 4, 2);
    event.daysClaimed = 10;
    event.daysAssessed = 6;
    event.daysAgreed = 4;
    event.potentialCost = 1234.5;
    event.assessedCost = -250;
    event.cause = QStringLiteral("Late design information for event %1.").arg(number);
    return event;
}

// The logo is drawn in memory, so the test needs no image file. The buffer writes straight into
// the byte array, which holds the finished PNG once save returns.
QByteArray pngLogo() {
    QImage picture(220, 60, QImage::Format_RGB32);
    picture.fill(QColor(0x1E, 0x3A, 0x8A));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

int qpdfCheck(const QByteArray& bytes) {
    // Starts at -1, so if no exit code is ever stored the result cannot pass for qpdf's 0, which
    // means that neither errors nor warnings were found.
    int exitCode = -1;
    popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    return exitCode;
}

// The text with each run of blanks and line ends as one space, as a reader follows it.
QString readingText(const QByteArray& bytes) {
    return pdfReadingText(bytes).simplified();
}

// Each text found after the one before it.
void expectInOrder(const QString& text, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& piece : expected) {
        // The search starts behind the previous hit, so a text that is expected twice has to occur
        // twice.
        const qsizetype at = text.indexOf(piece, from);
        EXPECT_GE(at, 0) << piece.toStdString() << " (after position " << from << ")";
        // After a miss the position stays at the last hit, so one missing piece is reported once
        // and does not make the later ones fail as well.
        if (at >= 0) {
            from = at + piece.size();
        }
    }
}

// Checks nothing itself; it leaves the rendered pages and the PDF for someone to look at. They go
// to CORVANE_SCREENSHOT_DIR, or to the temporary folder when that is not set. Pages are rendered
// from index 0 but named from 1.
void keepPages(const QByteArray& bytes, int pages, const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QDir::tempPath());
    for (int page = 0; page < pages; ++page) {
        renderedPdfPage(bytes, page, 1.5)
            .save(QDir(folder).filePath(QStringLiteral("%1-page-%2.png").arg(name).arg(page + 1)));
    }
    QFile file(QDir(folder).filePath(name + QStringLiteral(".pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

class ProjectEventRegisterPdfTest : public ::testing::Test {
protected:
    // Members are set up in the order of their declaration, so London time is in force before the
    // clock's text is parsed. Swapping the two would let the machine's own zone decide the clock's
    // moment.
    const corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{localTime("2026-05-01T14:05:00")};
};

TEST_F(ProjectEventRegisterPdfTest, anEmptyLogShowsBothEmptyBoxesAndNoCounts) {
    projects::Project project = depot();
    // No start date gives "Not set" as the project week, and the blank address below is treated
    // like a missing one.
    project.projectStartDate.reset();
    project.siteAddress = QStringLiteral("   ");
    const QByteArray bytes = buildProjectEventRegisterPdf({}, {}, project, {});
    EXPECT_EQ(qpdfCheck(bytes), 0);
    // Without a logo the header names the company in text alone, so the file must hold no image.
    EXPECT_TRUE(pdfImageSizes(bytes).isEmpty());
    const QString text = readingText(bytes);
    // The header's columns stand side by side; their lines come in any order.
    for (const char* expected : {"Depot 2 Refit", "Corvane", "Site address not recorded", "Issue date",
                                 "01.05.2026", "Project week", "Not set"}) {
        // Only the text before the first "Project Event Register" is searched. The project name
        // also stands in the footer, which would otherwise satisfy the check even if the header
        // lacked it.
        EXPECT_TRUE(text.section(QStringLiteral("Project Event Register"), 0, 0)
                        .contains(QString::fromUtf8(expected)))
            << expected;
    }
    // The generated time is the fake clock's 14:05, so this line does not change from run to run.
    // Each empty section must show its message under its own heading.
    expectInOrder(
        text,
        {QStringLiteral("Project Event Register"),
         QStringLiteral("Potential events, contract-specific submissions and uploaded correspondence"),
         QStringLiteral("This is a factual project record."), QStringLiteral("Generated 01 May 2026 14:05"),
         QStringLiteral("Potential events 0"), QStringLiteral("Formal submissions 0"),
         QStringLiteral("Uploaded correspondence 0"), QStringLiteral("Potential Events"),
         QStringLiteral("No potential events have been recorded."), QStringLiteral("Formal Submissions"),
         QStringLiteral("No formal submissions have been recorded."),
         QStringLiteral("Depot 2 Refit | Project Event Register"), QStringLiteral("Page 1 of 1")});
    keepPages(bytes, 1, QStringLiteral("project-event-register-empty"));
}

TEST_F(ProjectEventRegisterPdfTest, aPopulatedLogRunsOverThreePagesWithItsBlocksWhole) {
    QList<actions::ProjectActionItem> potential;
    for (int number = 1; number <= 6; ++number) {
        potential.append(potentialEvent(number));
    }
    // Only the first event gets a contact, a review date and evidence, and the ordered list below
    // looks for them between EW-001 and EW-006.
    potential[0].ownerName = QStringLiteral("  Jo Bloggs (CA)  ");
    potential[0].dueAt = localTime("2026-05-12T12:00:00");
    potential[0].evidenceNote = QStringLiteral("Delivery note DN-44");
    // Twice, the later with its value on a line of its own.
    potential[0].details->replace(
        QStringLiteral("Contract framework: NEC4 ECC"),
        QStringLiteral("Contract framework: JCT 2016\nContract framework:\n\n  NEC4 Option C"));
    // Two of these four entries are listed, Letter 1.pdf and Reply.pdf. The blank file name and
    // the entry of another type are left out, while Reply.pdf counts although it has no storage
    // path.
    potential[0].clientJournal = {
        Json{{"type", "project-event-correspondence"},
             {"file_name", " Letter 1.pdf "},
             {"storage_path", "p/a"}},
        Json{{"type", "project-event-correspondence"}, {"file_name", "  "}, {"storage_path", "p/b"}},
        Json{{"type", "client-comment"}, {"file_name", "Not correspondence.pdf"}},
        Json{{"type", "project-event-correspondence"}, {"file_name", "Reply.pdf"}}};
    QList<DelayEotEvent> events;
    for (int number = 1; number <= 2; ++number) {
        events.append(submission(number));
    }
    ProjectEventAttachment letter;
    letter.fileName = QStringLiteral("EOT notice.pdf");
    // The same letter is attached twice and must be listed twice: attachments with equal names are
    // not merged.
    events[0].attachments = {letter, letter};
    events[0].claimUpdate = QStringLiteral("Awaiting the assessment.");
    // A blank title falls back to the submission type, so this one is headed "PE-002 | Extension
    // of time".
    events[1].title = QStringLiteral("   ");

    programme::ProgrammeTitleDefaults branded;
    branded.companyName = QStringLiteral("Harbour Build Ltd");
    branded.companyLogoBase64 = QString::fromLatin1(pngLogo().toBase64());
    // The first pass has no branding, so the header falls back to "Corvane" and the file holds no
    // image. The second has a company name and a logo, and expects that name and exactly one
    // image. The rest of the content must be the same in both.
    for (const bool withLogo : {false, true}) {
        const QByteArray bytes = buildProjectEventRegisterPdf(
            withLogo ? branded : programme::ProgrammeTitleDefaults{}, potential, depot(), events);
        EXPECT_EQ(qpdfCheck(bytes), 0);
        EXPECT_EQ(pdfImageSizes(bytes).size(), withLogo ? 1 : 0);
        const QString text = readingText(bytes);
        const QString header = text.section(QStringLiteral("Project Event Register"), 0, 0);
        for (const QString& expected :
             {QStringLiteral("Depot 2 Refit"),
              withLogo ? QStringLiteral("Harbour Build Ltd") : QStringLiteral("Corvane"),
              QStringLiteral("4 Canal Street, Leeds"), QStringLiteral("Issue date"),
              QStringLiteral("01.05.2026"), QStringLiteral("Project week"), QStringLiteral("Week 2")}) {
            EXPECT_TRUE(header.contains(expected)) << expected.toStdString();
        }
        // The correspondence total is 2 although the first event's journal names two files and the
        // first submission holds two attachments, so the two kinds are not added together. "NEC4
        // Option C" shows that a value may stand on a later line than its label, past an empty
        // one.
        expectInOrder(
            text, {QStringLiteral("Potential events 6"),
                   QStringLiteral("Formal submissions 2"),
                   QStringLiteral("Uploaded correspondence 2"),
                   QStringLiteral("EW-001 | Potential event 1 Sent to client"),
                   QStringLiteral("Logged 27 Apr 2026 | Contact: Jo Bloggs (CA) | Review due: 12 May 2026"),
                   QStringLiteral("Contract: NEC4 Option C | Purpose: Early warning"),
                   QStringLiteral("The matter of event 1 as found on site"),
                   QStringLiteral("Potential impact: Frame erection may start late."),
                   QStringLiteral("Action / mitigation: Resequence the groundworks."),
                   QStringLiteral("Supporting correspondence: Letter 1.pdf, Reply.pdf"),
                   QStringLiteral("Evidence: Delivery note DN-44"),
                   QStringLiteral("EW-006 | Potential event 6"),
                   QStringLiteral("Formal Submissions"),
                   QStringLiteral("PE-001 | Submission 1"),
                   QStringLiteral("Contract framework JCT D&B 2016"),
                   QStringLiteral("Event date 02.04.2026"),
                   QStringLiteral("Submission date Not set"),
                   QStringLiteral("Time claimed / assessed / agreed 10 / 6 / 4 Working days"),
                   QStringLiteral("Amount claimed / assessed / agreed GBP 1234.50 / GBP -250.00 / GBP 0.00"),
                   QStringLiteral("Uploaded correspondence EOT notice.pdf, EOT notice.pdf"),
                   QStringLiteral("Event / basis: Late design information for event 1."),
                   QStringLiteral("Current position: Awaiting the assessment."),
                   QStringLiteral("PE-002 | Extension of time"),
                   QStringLiteral("None uploaded")});
        // The total has to be known on the first page too, so each footer is checked for both its
        // own number and the 3.
        for (int page = 1; page <= 3; ++page) {
            EXPECT_TRUE(text.contains(
                QStringLiteral("Depot 2 Refit | Project Event Register Page %1 of 3").arg(page)))
                << page;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("Page 4 of")));
        EXPECT_FALSE(text.contains(QStringLiteral("Not correspondence.pdf")));
        EXPECT_FALSE(text.contains(QStringLiteral("JCT 2016 |"))) << "the later framework line wins";
        // No block is cut: each page's text holds whole blocks, so every block's first line and its
        // last line stand on the same page.
        for (int page = 1; page <= 3; ++page) {
            // The options -f and -l set the first and last page to read; with both the same, the
            // text is that of a single page.
            const QString pageText = popplerOutput(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-f"), QString::number(page),
                                                    QStringLiteral("-l"), QString::number(page)},
                                                   bytes)
                                         .simplified();
            // Each submission prints both labels once. A block cut between them would leave one
            // page with more of the first label and another with more of the second. The check
            // below does the same for potential events.
            EXPECT_EQ(pageText.count(QStringLiteral("Time claimed")),
                      pageText.count(QStringLiteral("Event / basis:")))
                << page;
            EXPECT_EQ(pageText.count(QStringLiteral("Logged ")),
                      pageText.count(QStringLiteral("Action / mitigation:")))
                << page;
        }
        keepPages(bytes, 3,
                  withLogo ? QStringLiteral("project-event-register-logo")
                           : QStringLiteral("project-event-register"));
    }
}

// The exclamation mark turns into a hyphen that is kept at the end of the slug. The joining hyphen
// follows it, hence the two in a row.
TEST(ProjectEventRegisterFileName, isTheProjectSlugAndTheRegister) {
    EXPECT_EQ(projectEventRegisterFileName(QStringLiteral("Depot 2 Refit!")),
              QStringLiteral("depot-2-refit--project-event-register.pdf"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
