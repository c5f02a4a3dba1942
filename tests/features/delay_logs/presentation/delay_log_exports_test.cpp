// The log's documents as a user asks for them: the CSV register, a submission's source PDFs and
// its record PDF, and the toolbar's Project Event Register, against the local backend and the
// register of issued documents.
#include "submission_dialog_fixture.h"

#include "features/delay_logs/presentation/correspondence_overlay.h"
#include "features/delay_logs/presentation/delay_register_panel.h"
#include "features/delay_logs/presentation/delay_workspace.h"
#include "features/delay_logs/presentation/delay_workspace_tab_bar.h"
#include "features/delay_logs/presentation/event_record_hooks.h"
#include "features/delay_logs/presentation/project_delay_log_page.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/issued_documents/data/report_export_register.h"
#include "support/screenshot.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Draws one line of text into a PDF held in memory, so a test can store or return a document that
// a PDF reader accepts. The buffer must be open for writing before the writer and painter are set
// up on it.
QByteArray recordPdf(const QString& line) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(200, 400, line);
    // Ending the painter makes the writer finish the PDF in the buffer. The bytes are returned
    // after this, so they hold the whole document and not just its first part.
    painter.end();
    return bytes;
}

// Adds the delay log page itself to the dialog fixture. The page is built inside m_window, which
// is why the tests look for snack bars and the correspondence library there and not in the page.
class DelayLogExportsTest : public SubmissionDialogFixture {
protected:
    // Order matters here: the page goes first, once its load has ended, then the record hooks are
    // reset, and the base fixture is torn down last. The hooks are set through a free function, so
    // a builder left in place would reach the next test, and one of them refers to a local
    // variable of its test.
    void TearDown() override {
        if (m_page) {
            waitFor([this] { return !m_page->controller().isLoading(); });
            delete m_page;
        }
        setDelayLogEventRecordHooks({});
        SubmissionDialogFixture::TearDown();
    }

    // Opens the page on the given submissions and leaves it loaded with the Eot tab chosen. An
    // empty list writes no row and leaves a row stored earlier as it is, so a test can reopen the
    // page on the data of its first call.
    void openPage(const QList<DelayEotEvent>& stored) {
        if (!stored.isEmpty()) {
            m_company.storeRow(DelayEotState(stored, {}));
        }
        m_page = new ProjectDelayLogPage(m_company.container, nullptr, m_company.project, m_project, std::nullopt, &m_window);
        m_page->resize(m_window.size());
        m_page->show();
        // The load runs on the event loop, so it is waited for before a tab is clicked or a
        // button's state is read.
        ASSERT_TRUE(waitFor([this] { return !m_page->controller().isLoading(); }));
        for (EotEwnTabButton* button : m_page->workspace()->tabBar()->buttons()) {
            if (button->tab() == EotEwnTab::Eot) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // Lets work queued by the tab click run before the caller looks up buttons and tiles.
        QCoreApplication::processEvents();
    }
    QPushButton* pageButton(const char* name) const { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    // Finds a button by object name within one tile. The index starts at 0 and follows the stored
    // order, so with PE-001 and PE-002 stored, tile 1 is PE-002. The page must be open and have
    // more than `tile` tiles.
    QPushButton* tileButton(int tile, const char* name) const {
        auto* panel = m_page->findChild<DelayRegisterPanel*>();
        return panel->tiles()[tile]->findChild<QPushButton*>(QLatin1String(name));
    }
    // Loads the project's register again at each call and keeps the entries whose reference
    // matches exactly. A test can therefore call it before and after an export and compare the
    // counts; no match gives an empty list.
    QList<issued_documents::ReportExportLogEntry> registered(const QString& reference) const {
        QList<issued_documents::ReportExportLogEntry> found;
        for (const issued_documents::ReportExportLogEntry& entry :
             run(issued_documents::loadReportExportLog(m_company.project))) {
            if (entry.reference() == reference) {
                found.append(entry);
            }
        }
        return found;
    }

    // Becomes null by itself when the page is deleted. Tests that delete the page halfway can then
    // open another, and TearDown does not delete it twice.
    QPointer<ProjectDelayLogPage> m_page;
};

TEST_F(DelayLogExportsTest, csvIsOfferedOnlyWithContentAndSavesTheRegisterUnderTheProjectSlug) {
    openPage({});
    ASSERT_TRUE(pageButton("delayExportCsv"));
    // The page can also show signals that do not come from the stored submissions. The disabled
    // button is expected only when there are none of those either.
    if (m_page->controller().visibleSignals().isEmpty()) {
        EXPECT_FALSE(pageButton("delayExportCsv")->isEnabled()) << "nothing to export yet";
    }
    delete m_page;

    // The title holds both quotation marks and a comma to test the quoting: Roof "late", again
    // must come out as one cell, "Roof ""late"", again".
    DelayEotEvent event = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"), QStringLiteral("Roof \"late\", again"));
    event.potentialCost = 1234.5;
    openPage({event});
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("log.csv"));
    // The answer is set before the click, because the export asks for a path while it runs. The
    // suggested name is checked separately, since the chosen path need not use it.
    m_saves->answer(target);
    ASSERT_TRUE(pageButton("delayExportCsv")->isEnabled());
    QTest::mouseClick(pageButton("delayExportCsv"), Qt::LeftButton);
    // A file can exist before its content is written, so the wait also asks for a size above zero.
    ASSERT_TRUE(waitFor([&target] { return QFile::exists(target) && QFile(target).size() > 0; }));
    EXPECT_EQ(m_saves->requests()[0].suggestedName, QStringLiteral("delayed-job-delay-eot-log.csv"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("\"Source\",\"Reference\",\"Title\""));
    EXPECT_TRUE(bytes.contains("\r\n\"Formal submission\",\"PE-001\",\"Roof \"\"late\"\", again\""));
    EXPECT_TRUE(bytes.contains("\"1234.50\""));
    // CRLF stands between rows and not after the last one, so a reader finds no empty row at the
    // end.
    EXPECT_FALSE(bytes.endsWith("\r\n"));
}

// A potential event kept "Logged only" (the dialog says no contractual notice is made) was
// exported as an issued Early Warning Notice: "EWN PE-001 was issued on ...".
TEST_F(DelayLogExportsTest, aLoggedOnlyPotentialEventIsExportedAsThePageShowsIt) {
    // The event is inserted straight into its table before the page opens. Its framework appears
    // only in the tag contract-framework:jct, from which the export must give the cell "JCT".
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             {{"project_id", m_company.project.toStdString()}, {"reference", "PE-001"},
                              {"category", "Potential event"}, {"source", "Potential Event Record"},
                              {"title", "Late steel drawings"}, {"status", "Logged only"},
                              {"tags", Json::array({"potential-contract-event", "contract-framework:jct"})},
                              {"raised_at", "2026-04-28T09:00:00Z"}});
    openPage({});
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("events.csv"));
    m_saves->answer(target);
    // The button is polled and not checked once, so the test does not rely on the event being
    // shown at the moment loading ends.
    ASSERT_TRUE(waitFor([&] { return pageButton("delayExportCsv")->isEnabled(); }));
    QTest::mouseClick(pageButton("delayExportCsv"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&target] { return QFile::exists(target) && QFile(target).size() > 0; }));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    QString line;
    for (const QString& row : text.split(QStringLiteral("\r\n"))) {
        // The quotation marks are part of the search, so a cell that is exactly PE-001 matches,
        // while a sentence that mentions PE-001 within a longer cell does not.
        if (row.contains(QStringLiteral("\"PE-001\""))) {
            line = row;
        }
    }
    ASSERT_FALSE(line.isEmpty()) << text.toStdString();
    EXPECT_TRUE(line.startsWith(QStringLiteral("\"Potential event signal - Potential event\",\"PE-001\",\"Late steel drawings\",\"JCT\","
                                               "\"Potential event\",\"Logged only\"")))
        << line.toStdString();
    // These two checks cover the whole row, so notice wording in a cell after the six compared
    // above would fail as well.
    EXPECT_FALSE(line.contains(QStringLiteral("Early Warning Notice"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("was issued"))) << line.toStdString();
}

TEST_F(DelayLogExportsTest, sourcePdfsSaveFirstThenOpenTheLibraryOrSayThereIsNone) {
    // One submission without files and one with a stored PDF, so that the same button is tested on
    // both of its outcomes.
    DelayEotEvent bare = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"));
    DelayEotEvent filed = delayEvent(QStringLiteral("delay-2"), QStringLiteral("PE-002"));
    ProjectEventAttachment letter;
    letter.fileName = QStringLiteral("Notice.pdf");
    letter.storagePath = storeFile(QStringLiteral("delay-2"), letter.fileName, recordPdf(QStringLiteral("Notice")));
    filed.attachments = {letter};
    openPage({bare, filed});

    QTest::mouseClick(tileButton(0, "delayTileSourcePdfs"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackBarText(&m_window).isEmpty(); }));
    EXPECT_EQ(snackBarText(&m_window), QStringLiteral("No PDF correspondence has been uploaded for this submission."));

    QTest::mouseClick(tileButton(1, "delayTileSourcePdfs"), Qt::LeftButton);
    CorrespondenceOverlay* library = nullptr;
    // The overlay is looked up again at each poll because it may not exist yet when the click
    // returns. Once the wait succeeds, `library` points to a visible overlay.
    ASSERT_TRUE(waitFor([&] {
        library = m_window.findChild<CorrespondenceOverlay*>(QStringLiteral("correspondenceLibraryOverlay"));
        return library && library->isVisible();
    }));
    EXPECT_EQ(library->findChild<QLabel*>(QStringLiteral("correspondenceLibraryLine"))->text(),
              QStringLiteral("Review, download or print the PDFs retained against PE-002."));
    QTest::mouseClick(library->findChild<QPushButton*>(QStringLiteral("correspondenceLibraryClose")), Qt::LeftButton);
}

TEST_F(DelayLogExportsTest, recordPdfWaitsForItsBuilderThenIssuesEachPrintIntoTheRegister) {
    openPage({delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"), QStringLiteral("Ceiling grid"))});
    EXPECT_FALSE(tileButton(0, "delayTileRecordPdf")->isEnabled()) << "no builder registered";
    // The first page is removed before the builder is registered, so the page opened below is
    // built with the hook already in place.
    delete m_page;

    std::vector<QString> builtFor;
    DelayLogEventRecordHooks hooks;
    // The builder takes its arguments by value, so the coroutine keeps its own copies while it
    // runs. It notes the company name and the reference it was given, which shows what the page
    // passes on.
    hooks.buildFormalSubmissionRecord = [&builtFor](programme::ProgrammeTitleDefaults defaults, projects::Project,
                                                    Json eventJson) -> QCoro::Task<QByteArray> {
        builtFor.push_back(defaults.companyName + QLatin1Char('/') + json::toQString(eventJson["reference"].get<std::string>()));
        co_return recordPdf(QStringLiteral("Formal Submission Record"));
    };
    setDelayLogEventRecordHooks(hooks);
    // Nothing is stored this time: the row written by the first openPage is still there and
    // supplies tile 0.
    openPage({});
    ASSERT_TRUE(tileButton(0, "delayTileRecordPdf")->isEnabled());
    for (int run = 1; run <= 2; ++run) {
        QTest::mouseClick(tileButton(0, "delayTileRecordPdf"), Qt::LeftButton);
        // Waiting for the print count to reach `run` keeps the second click from falling into the
        // first export.
        ASSERT_TRUE(waitFor([&] { return m_printer->prints().size() == static_cast<size_t>(run); }));
    }
    ASSERT_EQ(builtFor.size(), 2u);
    EXPECT_EQ(builtFor[0], QStringLiteral("Corvane/PE-001")) << "built-in defaults without stored ones";
    const QList<issued_documents::ReportExportLogEntry> entries = registered(QStringLiteral("PE-001"));
    ASSERT_EQ(entries.size(), 2) << "every print adds its own entry";
    // The name is made of the project slug, the reference in lower case and the record type:
    // delayed-job, pe-001 and formal-submission-record.
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("delayed-job-pe-001-formal-submission-record.pdf"));
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Formal Submission Record"));
    EXPECT_EQ(entries[0].title(), QStringLiteral("PE-001 - Ceiling grid"));
}

TEST_F(DelayLogExportsTest, aFailingBuilderShowsTheRecordErrorAndRegistersNothing) {
    DelayLogEventRecordHooks hooks;
    hooks.buildFormalSubmissionRecord = [](programme::ProgrammeTitleDefaults, projects::Project, Json) -> QCoro::Task<QByteArray> {
        throw std::runtime_error("no template");
        // Never reached, but the keyword makes this lambda a coroutine. Without it the exception
        // would leave the call itself and not come out when the task is awaited.
        co_return QByteArray();
    };
    setDelayLogEventRecordHooks(hooks);
    openPage({delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-009"))});
    QTest::mouseClick(tileButton(0, "delayTileRecordPdf"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackBarText(&m_window).isEmpty(); }));
    // The message is a fixed sentence followed by the text of the exception, here "no template".
    EXPECT_EQ(snackBarText(&m_window), QStringLiteral("The formal submission record PDF could not be created. no template"));
    EXPECT_TRUE(registered(QStringLiteral("PE-009")).isEmpty());
    EXPECT_TRUE(m_printer->prints().empty());
}

// The register PDF: the button is busy while it is made, the document is saved first (the status
// changed a moment ago is stored at once, not after the save delay), the entry is made before the
// save dialog, so a cancelled save still leaves it, and each export adds its own.
TEST_F(DelayLogExportsTest, projectEventPdfIsEnteredInTheRegisterThenSavedUnderTheProjectSlug) {
    m_company.fixture.insert(QStringLiteral("project_action_items"),
                             {{"project_id", m_company.project.toStdString()}, {"reference", "EW-001"}, {"category", "Delay risk"},
                              {"source", "Potential Event Record"}, {"title", "Scaffold not struck"}, {"status", "Logged only"},
                              {"raised_at", "2026-04-28T09:00:00Z"}});
    openPage({delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"), QStringLiteral("Ceiling grid"))});
    QPushButton* pdf = pageButton("delayProjectEventPdf");
    ASSERT_TRUE(pdf->isEnabled());

    // An empty answer stands for a user who cancels the save dialog.
    m_saves->answer(std::nullopt);
    QTest::mouseClick(pdf, Qt::LeftButton);
    // Read straight after the click with no waiting, so the busy text and the disabled state must
    // be set within the click itself.
    EXPECT_EQ(pdf->text(), QStringLiteral("Creating report..."));
    EXPECT_FALSE(pdf->isEnabled());
    saveScreenshot(m_page, QStringLiteral("delay_log_project_event_pdf_creating"));
    QTest::mouseClick(pdf, Qt::LeftButton); // disabled: no second run
    ASSERT_TRUE(waitFor([pdf] { return pdf->isEnabled(); }));
    EXPECT_EQ(pdf->text(), QStringLiteral("Project Event PDF"));
    ASSERT_EQ(m_saves->requests().size(), 1u);
    EXPECT_EQ(m_saves->requests()[0].suggestedName, QStringLiteral("delayed-job-project-event-register.pdf"));
    // The reference is the clock's minute: 09:00 on 1 May 2026 would give PER-01052026-0900. The
    // second export is expected under the same reference, which is why the later count is 2.
    const QString reference = QStringLiteral("PER-") + m_clock.now().toQDateTime().toString(QStringLiteral("ddMMyyyy-HHmm"));
    QList<issued_documents::ReportExportLogEntry> entries = registered(reference);
    ASSERT_EQ(entries.size(), 1) << "the cancelled save keeps its entry";
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("delayed-job-project-event-register.pdf"));
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Project Event Register"));
    EXPECT_EQ(entries[0].title(), QStringLiteral("Project Event Register"));
    EXPECT_EQ(entries[0].issuedTo(), std::optional<QString>(QStringLiteral("Project team")));
    EXPECT_EQ(entries[0].workspaceId(), std::optional<QString>(m_company.workspaceId));

    // The export is clicked without waiting for this change to be stored, so "Submitted" can reach
    // the database and the PDF in time only if the export saves first.
    m_page->controller().updateFormalSubmissionStatus(QStringLiteral("delay-1"), QStringLiteral("Submitted"));
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("register.pdf"));
    m_saves->answer(target);
    QTest::mouseClick(pdf, Qt::LeftButton);
    // Both conditions are needed: the file can appear while the export is still finishing, and the
    // button tells when the run is over.
    ASSERT_TRUE(waitFor([&] { return pdf->isEnabled() && QFile::exists(target); }));
    EXPECT_TRUE(m_company.storedState()->events()[0].status == QStringLiteral("Submitted")) << "saved before it was read";
    EXPECT_EQ(registered(reference).size(), 2);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Runs of white space become single spaces, so line breaks in the page layout do not split the
    // expected phrases.
    const QString text = pdfReadingText(saved.readAll()).simplified();
    for (const char* expected : {"Potential events 1", "Formal submissions 1", "EW-001 | Scaffold not struck", "Logged only",
                                 "PE-001 | Ceiling grid", "Submitted", "Page 1 of 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_TRUE(snackBarText(&m_window).isEmpty());
}

TEST_F(DelayLogExportsTest, aProjectEventPdfWhoseRecordsCannotBeReadSaysSoAndRegistersNothing) {
    openPage({delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"))});
    // Set after the page has loaded, so the refusal hits the export's own read. Other tables still
    // answer, which lets the register be read below.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_action_items") ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    QPushButton* pdf = pageButton("delayProjectEventPdf");
    QTest::mouseClick(pdf, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackBarText(&m_window).isEmpty(); }));
    EXPECT_TRUE(snackBarText(&m_window).startsWith(QStringLiteral("The Project Event Register could not be created. ")))
        << snackBarText(&m_window).toStdString();
    EXPECT_TRUE(pdf->isEnabled());
    EXPECT_EQ(pdf->text(), QStringLiteral("Project Event PDF"));
    // The failure must come before both later steps: no path was asked for, and no entry was made.
    EXPECT_TRUE(m_saves->requests().empty());
    EXPECT_TRUE(registered(QStringLiteral("PER-") + m_clock.now().toQDateTime().toString(QStringLiteral("ddMMyyyy-HHmm"))).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
