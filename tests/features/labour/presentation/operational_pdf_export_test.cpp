// The page's Download PDF as a user runs it, against the local backend and the register of issued
// documents: the model saved first, one register entry with the issue's values, a cancelled save
// dialog, a register that refuses the entry, a model that cannot be saved and a second press
// while the export runs.
#include "operational_schedule_fixture.h"

#include "features/actions/data/saving/fault_proxy.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/issued_documents/data/report_export_register.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeFileSaveDialog;
using corvane::testing::FaultProxy;
using corvane::testing::InstalledDialogs;
using corvane::testing::snackBarText;

// Compared as a whole, while kFailed is only the start of a message: the reason follows its
// trailing space.
const QString kCreated = u"Operational Labour Model PDF created."_s;
const QString kFailed = u"The Labour Model PDF could not be created. "_s;

// Drives the real page by mouse and keyboard, then checks the outcome in four places: the snack
// bar, the save dialog's requests, the written file and the register.
class OperationalPdfExportTest : public OperationalScheduleViewTest {
protected:
    QPushButton* pdfAction() const { return m_page->findChild<QPushButton*>(u"labourPdfAction"_s); }
    // Loads the register anew on each call, so a list taken before an export does not show its
    // entry.
    QList<issued_documents::ReportExportLogEntry> registered() const {
        return awaitTask(issued_documents::loadReportExportLog(controller().projectId()));
    }
    // The raw stored text, read past the controller, shows whether a save really reached the
    // database.
    QString storedModel() const {
        return m_company.fixture.sqlValue(
            u"SELECT model_json::text FROM public.project_labour_models WHERE project_id = $1::uuid"_s,
            {controller().projectId()});
    }
    // Two operatives for the Labourer in the first week, through the week editor.
    void planTheLabourer() {
        // Cells are told apart by their role and week properties, so the search does not depend on
        // where the schedule places them.
        for (OperationalWeekCell* each : view()->findChildren<OperationalWeekCell*>()) {
            if (each->property("roleId").toString() == u"labourer"_s &&
                each->property("weekStart").toDate() == kFirstMonday) {
                QTest::mouseClick(each, Qt::LeftButton);
                break;
            }
        }
        QDialog* editor = shownDialog("labourWeekDialog");
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor->findChild<QLineEdit*>(u"labourWeekOperatives"_s), u"2"_s);
        QTest::mouseClick(editor->findChild<QPushButton*>(u"labourWeekSave"_s), Qt::LeftButton);
        // Becoming unsaved is the sign that the dialog's value has reached the controller's model.
        // Without this wait a test could export before the edit had landed.
        ASSERT_TRUE(waitFor([this] { return !controller().isSaved(); }));
    }
    // The running flag alone is also false before an export starts, so a message is required as
    // well. This works for the first message on a page; an older one still showing would end the
    // wait too soon.
    bool exportEnded() const { return !controller().isExportingPdf() && !snackBarText(m_page).isEmpty(); }

    // Declared before the fake dialog, so it is constructed before install() runs and destroyed
    // after m_saves is released.
    InstalledDialogs m_restoreDialogs;
    std::shared_ptr<FakeFileSaveDialog> m_saves = FakeFileSaveDialog::install();
};

TEST_F(OperationalPdfExportTest, theExportSavesTheModelFirstAndEntersOneIssueInTheRegister) {
    Json columns = Json::object();
    columns["client_name"] = "Harbour Trust";
    columns["job_number"] = "J-7";
    open(thirtyWeekModel(), columns);
    planTheLabourer();
    EXPECT_TRUE(controller().hasPendingSave()) << "the autosave waits on the fake clock";
    QTemporaryDir folder;
    const QString target = folder.filePath(u"labour.pdf"_s);
    // The answer has to be in place before the click, because the dialog is asked during the
    // export.
    m_saves->answer(target);
    ASSERT_TRUE(pdfAction()->isEnabled());
    EXPECT_EQ(pdfAction()->text(), u"Download PDF"_s);
    QTest::mouseClick(pdfAction(), Qt::LeftButton);
    // Nothing advances the fake clock here, so the autosave cannot fire and a saved model
    // afterwards can only come from the export.
    ASSERT_TRUE(waitFor([this] { return exportEnded(); }, 30000));
    EXPECT_EQ(snackBarText(m_page), kCreated);
    corvane::testing::saveScreenshot(m_page, u"operational-pdf-created"_s);
    EXPECT_TRUE(controller().isSaved()) << "the export saved the model itself";
    // The 2 typed into the week editor must be in the stored model. Both spellings are accepted
    // because JSON text may or may not have a space after the colon.
    EXPECT_TRUE(storedModel().contains(u"\"quantity\": 2"_s) || storedModel().contains(u"\"quantity\":2"_s))
        << storedModel().toStdString();
    ASSERT_EQ(m_saves->requests().size(), 1u);
    // The dialog is offered a lower-case, hyphenated form of the project's name, while the
    // register entry below keeps the name as written: "riverside-depot-..." against "Riverside
    // Depot-...".
    EXPECT_EQ(m_saves->requests()[0].suggestedName, u"riverside-depot-operational-labour-model.pdf"_s);

    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray pdf = written.readAll();
    corvane::testing::expectCleanPdfAndKeepPages(pdf, u"operational-pdf-from-the-page"_s,
                                                 u"labour-model-pdf"_s);
    EXPECT_EQ(corvane::testing::pdfPageCount(pdf), 3) << "thirty weeks, ten a page";
    const QString text = corvane::testing::pdfReadingText(pdf);
    EXPECT_TRUE(text.contains(u"Job no. J-7"_s));

    const QList<issued_documents::ReportExportLogEntry> entries = registered();
    ASSERT_EQ(entries.size(), 1);
    const issued_documents::ReportExportLogEntry& entry = entries.first();
    EXPECT_EQ(entry.fileName(), u"Riverside Depot-operational-labour-model.pdf"_s);
    // The client's name becomes the recipient and the job number the reference, both taken from
    // the project columns set above.
    EXPECT_EQ(entry.issuedTo(), std::optional<QString>(u"Harbour Trust"_s));
    EXPECT_EQ(entry.reference(), u"J-7"_s);
    EXPECT_EQ(entry.reportType(), u"Operational Labour Model"_s);
    EXPECT_EQ(entry.title(), u"Operational Labour Model"_s);
    EXPECT_EQ(entry.workspaceId(), std::optional<QString>(m_company.workspaceId));
    EXPECT_EQ(entry.revisionLabel(), u"Issue 1"_s);
    const std::optional<QByteArray> copy =
        awaitTask(issued_documents::loadPdfCopyForReportExportEntry(entry));
    ASSERT_TRUE(copy);
    // The register's copy is compared byte for byte with the file on disk, so both must come from
    // the same document and not from two renderings.
    EXPECT_EQ(*copy, pdf);
    EXPECT_EQ(pdfAction()->text(), u"Download PDF"_s);
    EXPECT_TRUE(pdfAction()->isEnabled());
}

TEST_F(OperationalPdfExportTest, aSecondPressWhileTheExportRunsMakesNoSecondDocument) {
    open(thirtyWeekModel());
    QTemporaryDir folder;
    m_saves->answer(folder.filePath(u"labour.pdf"_s));
    QTest::mouseClick(pdfAction(), Qt::LeftButton);
    // Sent before waiting for the first export, so it arrives while that one is under way.
    QTest::mouseClick(pdfAction(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return exportEnded(); }, 30000));
    EXPECT_EQ(snackBarText(m_page), kCreated);
    EXPECT_EQ(m_saves->requests().size(), 1u) << "one save dialog";
    const QList<issued_documents::ReportExportLogEntry> entries = registered();
    // Checked apart from the dialog count, since a second run could add an entry without asking
    // for a file name.
    ASSERT_EQ(entries.size(), 1) << "one issue in the register";
    EXPECT_EQ(entries.first().revisionLabel(), u"Issue 1"_s);
}

TEST_F(OperationalPdfExportTest, aCancelledSaveDialogStillRegistersUnderTheProjectNameAndSaysCreated) {
    // The name holds only punctuation and spaces, so nothing of it survives in a file name and the
    // suggestion falls back to "corvane". The register still takes the name unchanged.
    open(thirtyWeekModel(), Json::object(), u"(!) * (!)"_s);
    // No path stands for a cancelled dialog. Cancelling only means no file is saved: the issue is
    // still registered and reported as created.
    m_saves->answer(std::nullopt);
    QTest::mouseClick(pdfAction(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return exportEnded(); }, 30000));
    EXPECT_EQ(snackBarText(m_page), kCreated);
    ASSERT_EQ(m_saves->requests().size(), 1u);
    EXPECT_EQ(m_saves->requests()[0].suggestedName, u"corvane-operational-labour-model.pdf"_s);
    const QList<issued_documents::ReportExportLogEntry> entries = registered();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().reference(), u"(!) * (!)"_s) << "no job number: the project's name";
    EXPECT_EQ(entries.first().fileName(), u"(!) * (!)-operational-labour-model.pdf"_s);
    // Without a client name the recipient is absent, not an empty string.
    EXPECT_FALSE(entries.first().issuedTo().has_value());
}

// With one entry registered, the export's automatic label would be "Issue 2". The earlier entry
// already holds that label for the same project, reference and report type, so the register
// refuses the new one.
TEST_F(OperationalPdfExportTest, aRegisterThatRefusesTheEntryReportsTheFailureAfterTheFileIsWritten) {
    Json columns = Json::object();
    columns["job_number"] = "J-9";
    open(thirtyWeekModel(), columns);
    // An earlier issue labelled by hand as the next automatic label.
    issued_documents::PdfReportExport earlier;
    earlier.bytes = "%PDF-1.4 earlier";
    earlier.fileName = u"earlier.pdf"_s;
    earlier.projectId = controller().projectId();
    earlier.reference = u"J-9"_s;
    earlier.reportType = u"Operational Labour Model"_s;
    earlier.title = u"Operational Labour Model"_s;
    earlier.revisionReference = u"Issue 2"_s;
    // Awaited so that the clashing entry is stored before the export asks for its label.
    awaitTask(issued_documents::recordPdfReportExport(earlier));

    QTemporaryDir folder;
    const QString target = folder.filePath(u"labour.pdf"_s);
    m_saves->answer(target);
    QTest::mouseClick(pdfAction(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return exportEnded(); }, 30000));
    EXPECT_TRUE(snackBarText(m_page).startsWith(kFailed)) << snackBarText(m_page).toStdString();
    EXPECT_TRUE(snackBarText(m_page).contains(u"Issue 2"_s)) << snackBarText(m_page).toStdString();
    // The file comes before the register entry, so a refusal leaves the user with a file that has
    // no entry.
    EXPECT_TRUE(QFile::exists(target)) << "the file was written before the register refused";
    // The one entry is the earlier issue; the refused export left nothing behind.
    EXPECT_EQ(registered().size(), 1);
    EXPECT_TRUE(pdfAction()->isEnabled());
    corvane::testing::saveScreenshot(m_page, u"operational-pdf-register-failed"_s);
}

TEST_F(OperationalPdfExportTest, aModelThatCannotBeSavedIsNotIssued) {
    open(thirtyWeekModel());
    // The edit leaves something to save, which is what makes the export depend on the failing
    // request.
    planTheLabourer();
    // Only model saves are refused. The register still works, so its being empty shows that the
    // export stopped by itself.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_labour_models") && request.method == "POST"
                   ? FaultProxy::Fault::Unavailable
                   : FaultProxy::Fault::None;
    });
    QTest::mouseClick(pdfAction(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return exportEnded(); }, 30000));
    // The two texts are chained: the export's failure first, then the message of the save that
    // caused it.
    EXPECT_TRUE(snackBarText(m_page).startsWith(kFailed + u"The labour model could not be saved. "_s))
        << snackBarText(m_page).toStdString();
    // No answer was prepared for the dialog because saving the model comes before asking for a
    // file name.
    EXPECT_TRUE(m_saves->requests().empty()) << "nothing is offered";
    EXPECT_TRUE(registered().isEmpty());
    // The edit stays marked as unsaved, so it can still be saved later.
    EXPECT_FALSE(controller().isSaved());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
