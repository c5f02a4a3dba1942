// The Commercial tab's project documents against the local backend: the dialog as a user fills
// it, uploads that land in the bucket and the workflow document, and uploads the backend refuses.
#include "features/reports/presentation/project_reports/project_documents_panel.h"

#include "features/delay_logs/presentation/delay_log_page_company.h"

#include "features/projects/data/defects_workflow_storage.h"
#include "features/reports/presentation/project_reports/project_document_upload_dialog.h"
#include "core/async/tasks.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Puts a PDF header before the text, so documentPdf("letter") is "%PDF-1.7 letter". The rest is no
// real PDF, but each text gives different bytes, which is enough to tell which document was stored
// or printed.
QByteArray documentPdf(const char* text) { return QByteArrayLiteral("%PDF-1.7 ") + QByteArray(text); }

// The tests drive the panel with a canned dialog answer and then look past it, at the workflow
// document through stored() and at the bucket through object(), so a panel that merely shows the
// right thing does not pass.
class ProjectDocumentsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.resize(1000, 700);
        m_host.show();
    }
    // Replaces an earlier panel and returns once the new one has finished loading. The canned
    // answer belongs to the panel, so answerWith() has to come after open().
    ProjectDocumentsPanel* open() {
        delete m_panel;
        m_panel = new ProjectDocumentsPanel(m_company.project, &m_host);
        m_panel->resize(900, 500);
        m_panel->show();
        EXPECT_TRUE(waitFor([this] { return !m_panel->loading(); }));
        return m_panel;
    }
    // Answers the panel's dialog with one selection.
    void answerWith(ProjectDocumentSelection selection) {
        // The selection is captured by copy because the panel calls this after answerWith() has
        // returned. The answer stays set until the next one replaces it.
        m_panel->setAskForDocument([selection](QWidget*) -> QCoro::Task<std::optional<ProjectDocumentSelection>> {
            co_return selection;
        });
    }
    QString label(const char* name) const { return shownText(m_panel->findChild<QLabel*>(QLatin1String(name))); }
    // Gives the types in the order of the panel's child widgets, which the test takes as the order
    // of the rows.
    QStringList rowTypes() const {
        QStringList types;
        for (QLabel* type : m_panel->findChildren<QLabel*>(QStringLiteral("projectDocumentType"))) {
            types << type->text();
        }
        return types;
    }
    projects::DefectsWorkflowState stored() {
        return projects::defectsWorkflowStateFromJson(run(projects::loadDefectsWorkflowJson(m_company.project)));
    }
    // Fetches the file with the owner's token and keeps only the body, so a refused or missing
    // file shows up as bytes that do not match.
    QByteArray object(const QString& path) const {
        return BackendClient(m_company.owner.token).get(QStringLiteral("/storage/v1/object/project-event-correspondence/") + path).body;
    }

    DelayLogPageCompany m_company;
    // Installed with the fixture, before a panel exists, so that opening a document ends in
    // m_prints, where its bytes can be compared.
    std::shared_ptr<FakePrintService> m_prints = FakePrintService::install();
    QWidget m_host;
    QPointer<ProjectDocumentsPanel> m_panel;
};

TEST_F(ProjectDocumentsPanelTest, theDialogUploadsOnlyOnceAPdfIsChosen) {
    InstalledDialogs uninstall;
    auto files = FakeFileOpenDialog::install();
    ProjectDocumentUploadDialog dialog(&m_host);
    dialog.show();
    auto* upload = dialog.findChild<QPushButton*>(QStringLiteral("projectDocumentUpload"));
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("projectDocumentType"))->currentText(), "Practical Completion Certificate");
    // Adding or removing a document type in the dialog changes this count.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("projectDocumentType"))->count(), 11);
    // An empty answer stands for a cancelled file dialog. Nothing visible follows from it, so the
    // test pauses briefly instead of waiting for a change.
    files->answer({});
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("projectDocumentFile")), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(upload->isEnabled()) << "a cancelled file dialog changes nothing";
    files->answer({OpenedFile{.name = QStringLiteral("pc-certificate.pdf"), .bytes = documentPdf("certificate")}});
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("projectDocumentFile")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return upload->isEnabled(); }));
    EXPECT_EQ(files->requests().back().extensions, QStringList({"pdf"}));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("projectDocumentFile"))->text(), "pc-certificate.pdf");
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("projectDocumentReference")), QStringLiteral("   "));
    saveScreenshot(&dialog, QStringLiteral("project_document_upload_dialog"));
    const std::optional<ProjectDocumentSelection> chosen = dialog.selection();
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->reference) << "a reference of blanks is stored absent";
    EXPECT_EQ(chosen->type, projects::CompletionEvidenceType::PracticalCompletion);
    // The selection carries the file's contents, not a path, so the upload needs no second read.
    EXPECT_EQ(chosen->bytes, documentPdf("certificate"));
}

TEST_F(ProjectDocumentsPanelTest, anUploadLandsInTheBucketAndTheWorkflowInItsSortedPlace) {
    open();
    EXPECT_EQ(label("projectDocumentsCount"), "0 documents");
    EXPECT_EQ(label("projectDocumentsEmpty"), "No project documents have been uploaded yet.");

    answerWith({projects::CompletionEvidenceType::Handover, QStringLiteral("handover.pdf"), documentPdf("handover"), std::nullopt,
                std::nullopt});
    QTest::mouseClick(m_panel->findChild<QPushButton*>(QStringLiteral("projectDocumentsUpload")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return label("projectDocumentsCount") == "1 document"; })) << label("projectDocumentsCount").toStdString();
    EXPECT_EQ(snackBarText(&m_host), "handover.pdf uploaded.");

    // Sent second but sorted first: the letter is entry 1 of the stored list and row 0 of the
    // panel. This one goes through upload() directly instead of the button.
    answerWith({projects::CompletionEvidenceType::LetterOfIntent, QStringLiteral("loi.pdf"), documentPdf("letter"), QDate(2026, 3, 2),
                QStringLiteral("LOI-7")});
    fireAndForget(m_panel->upload());
    ASSERT_TRUE(waitFor([&] { return label("projectDocumentsCount") == "2 documents"; }));
    // Appended to the stored list, shown in the document order.
    const projects::DefectsWorkflowState state = stored();
    ASSERT_EQ(state.handoverDocuments.size(), 2);
    EXPECT_EQ(state.handoverDocuments[1].fileName, "loi.pdf");
    EXPECT_EQ(state.handoverDocuments[1].reference, std::optional<QString>(QStringLiteral("LOI-7")));
    const QString path = state.handoverDocuments[1].storagePath;
    // The path starts with the project's id and ends with the file name. The part between them is
    // not checked.
    EXPECT_TRUE(path.startsWith(m_company.project + QStringLiteral("/completion-evidence/"))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("-loi.pdf"))) << path.toStdString();
    EXPECT_EQ(object(path), documentPdf("letter"));
    EXPECT_EQ(rowTypes(), QStringList({"Letter of Intent (LOI)", "Handover Certificate"}));
    const QList<QLabel*> details = m_panel->findChildren<QLabel*>(QStringLiteral("projectDocumentDetail"));
    ASSERT_EQ(details.size(), 2);
    // Reference, date and file name are joined by bullets, with the day first, so 2 March 2026
    // reads 02/03/2026. The handover certificate has neither reference nor date and shows its file
    // name without separators.
    EXPECT_EQ(details[0]->text(), "LOI-7  \u2022  02/03/2026  \u2022  loi.pdf");
    EXPECT_EQ(details[1]->text(), "handover.pdf");
    saveScreenshot(m_panel, QStringLiteral("project_documents_panel"));

    // Row 0 is the letter of intent, so the bytes printed must be those of the second upload.
    QTest::mouseClick(m_panel->findChildren<QPushButton*>(QStringLiteral("projectDocumentOpen"))[0], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_prints->prints().empty(); }));
    EXPECT_EQ(m_prints->prints()[0].pdf, documentPdf("letter"));
}

TEST_F(ProjectDocumentsPanelTest, aRefusedCompletionLeavesNeitherEntryNorFile) {
    const std::string project = m_company.project.toStdString();
    // The stage is already "completed" and a snag is on record before the panel opens. With these
    // two rows in place the completion certificate is expected to be refused.
    m_company.fixture.insert(QStringLiteral("app_settings"),
                             {{"id", "project:" + project + ":defects_workflow"}, {"value", {{"stage", "completed"}}}});
    m_company.fixture.insert(QStringLiteral("project_action_items"), {{"project_id", project}, {"title", "Loose tile"}, {"category", "Snag"}});
    open();
    answerWith({projects::CompletionEvidenceType::Completion, QStringLiteral("completion.pdf"), documentPdf("completion"), std::nullopt,
                std::nullopt});
    fireAndForget(m_panel->upload());
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host) == "The document could not be uploaded."; })) << snackBarText(&m_host).toStdString();
    // The message may appear while the panel is still tidying up, so the stored state and the
    // bucket are read only after uploading() has ended.
    EXPECT_TRUE(waitFor([&] { return !m_panel->uploading(); }));
    EXPECT_TRUE(stored().handoverDocuments.isEmpty());
    // Asks the storage table itself for names under the project's id, because a file left behind
    // without a workflow entry would not appear in the panel.
    const Json objects = m_company.fixture.sql(
        QStringLiteral("SELECT name FROM storage.objects WHERE bucket_id = 'project-event-correspondence' AND name LIKE $1 || '/%'"),
        {m_company.project});
    EXPECT_TRUE(objects.empty()) << objects.dump();
    EXPECT_EQ(label("projectDocumentsCount"), "0 documents");
}

} // namespace CORVANE_UNIT_ID
} // namespace
