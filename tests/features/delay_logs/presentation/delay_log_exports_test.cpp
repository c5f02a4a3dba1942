// The register tab's documents as a user asks for them: the CSV register, a submission's source
// PDFs and its record PDF, against the local backend and the register of issued documents.
#include "submission_dialog_fixture.h"

#include "features/delay_logs/presentation/correspondence_overlay.h"
#include "features/delay_logs/presentation/delay_register_panel.h"
#include "features/delay_logs/presentation/delay_workspace.h"
#include "features/delay_logs/presentation/delay_workspace_tab_bar.h"
#include "features/delay_logs/presentation/event_record_hooks.h"
#include "features/delay_logs/presentation/project_delay_log_page.h"
#include "features/reports/data/report_export_register.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

namespace {

QByteArray recordPdf(const QString& line) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(200, 400, line);
    painter.end();
    return bytes;
}

class DelayLogExportsTest : public SubmissionDialogFixture {
protected:
    void TearDown() override {
        if (m_page) {
            waitFor([this] { return !m_page->controller().isLoading(); });
            delete m_page;
        }
        setDelayLogEventRecordHooks({});
        SubmissionDialogFixture::TearDown();
    }

    void openPage(const QList<DelayEotEvent>& stored) {
        if (!stored.isEmpty()) {
            m_company.storeRow(DelayEotState(stored, {}));
        }
        m_page = new ProjectDelayLogPage(m_company.container, nullptr, m_company.project, m_project, std::nullopt, &m_window);
        m_page->resize(m_window.size());
        m_page->show();
        ASSERT_TRUE(waitFor([this] { return !m_page->controller().isLoading(); }));
        for (EotEwnTabButton* button : m_page->workspace()->tabBar()->buttons()) {
            if (button->tab() == EotEwnTab::Eot) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QCoreApplication::processEvents();
    }
    QPushButton* pageButton(const char* name) const { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    QPushButton* tileButton(int tile, const char* name) const {
        auto* panel = m_page->findChild<DelayRegisterPanel*>();
        return panel->tiles()[tile]->findChild<QPushButton*>(QLatin1String(name));
    }
    QList<reports::ReportExportLogEntry> registered(const QString& reference) const {
        QList<reports::ReportExportLogEntry> found;
        for (const reports::ReportExportLogEntry& entry : run(reports::loadReportExportLog(m_company.project))) {
            if (entry.reference() == reference) {
                found.append(entry);
            }
        }
        return found;
    }

    QPointer<ProjectDelayLogPage> m_page;
};

} // namespace

TEST_F(DelayLogExportsTest, csvIsOfferedOnlyWithContentAndSavesTheRegisterUnderTheProjectSlug) {
    openPage({});
    ASSERT_TRUE(pageButton("delayExportCsv"));
    if (m_page->controller().visibleSignals().isEmpty()) {
        EXPECT_FALSE(pageButton("delayExportCsv")->isEnabled()) << "nothing to export yet";
    }
    delete m_page;

    DelayEotEvent event = delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-001"), QStringLiteral("Roof \"late\", again"));
    event.potentialCost = 1234.5;
    openPage({event});
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("log.csv"));
    m_saves->answer(target);
    ASSERT_TRUE(pageButton("delayExportCsv")->isEnabled());
    QTest::mouseClick(pageButton("delayExportCsv"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&target] { return QFile::exists(target) && QFile(target).size() > 0; }));
    EXPECT_EQ(m_saves->requests()[0].suggestedName, QStringLiteral("delayed-job-delay-eot-log.csv"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("\"Source\",\"Reference\",\"Title\""));
    EXPECT_TRUE(bytes.contains("\r\n\"Formal submission\",\"PE-001\",\"Roof \"\"late\"\", again\""));
    EXPECT_TRUE(bytes.contains("\"1234.50\""));
    EXPECT_FALSE(bytes.endsWith("\r\n"));
}

TEST_F(DelayLogExportsTest, sourcePdfsSaveFirstThenOpenTheLibraryOrSayThereIsNone) {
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
    delete m_page;

    std::vector<QString> builtFor;
    DelayLogEventRecordHooks hooks;
    hooks.buildFormalSubmissionRecord = [&builtFor](programme::ProgrammeTitleDefaults defaults, projects::Project,
                                                    Json eventJson) -> QCoro::Task<QByteArray> {
        builtFor.push_back(defaults.companyName + QLatin1Char('/') + json::toQString(eventJson["reference"].get<std::string>()));
        co_return recordPdf(QStringLiteral("Formal Submission Record"));
    };
    setDelayLogEventRecordHooks(hooks);
    openPage({});
    ASSERT_TRUE(tileButton(0, "delayTileRecordPdf")->isEnabled());
    for (int run = 1; run <= 2; ++run) {
        QTest::mouseClick(tileButton(0, "delayTileRecordPdf"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return m_printer->prints().size() == static_cast<size_t>(run); }));
    }
    ASSERT_EQ(builtFor.size(), 2u);
    EXPECT_EQ(builtFor[0], QStringLiteral("Corvane/PE-001")) << "built-in defaults without stored ones";
    const QList<reports::ReportExportLogEntry> entries = registered(QStringLiteral("PE-001"));
    ASSERT_EQ(entries.size(), 2) << "every print adds its own entry";
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("delayed-job-pe-001-formal-submission-record.pdf"));
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Formal Submission Record"));
    EXPECT_EQ(entries[0].title(), QStringLiteral("PE-001 - Ceiling grid"));
}

TEST_F(DelayLogExportsTest, aFailingBuilderShowsTheRecordErrorAndRegistersNothing) {
    DelayLogEventRecordHooks hooks;
    hooks.buildFormalSubmissionRecord = [](programme::ProgrammeTitleDefaults, projects::Project, Json) -> QCoro::Task<QByteArray> {
        throw std::runtime_error("no template");
        co_return QByteArray();
    };
    setDelayLogEventRecordHooks(hooks);
    openPage({delayEvent(QStringLiteral("delay-1"), QStringLiteral("PE-009"))});
    QTest::mouseClick(tileButton(0, "delayTileRecordPdf"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !snackBarText(&m_window).isEmpty(); }));
    EXPECT_EQ(snackBarText(&m_window), QStringLiteral("The formal submission record PDF could not be created. no template"));
    EXPECT_TRUE(registered(QStringLiteral("PE-009")).isEmpty());
    EXPECT_TRUE(m_printer->prints().empty());
}
