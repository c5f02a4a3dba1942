// The status, evidence and defects dialogs as a user drives them, without the backend: what each
// shows, what each answers and which presses close them.
#include "features/dashboard/presentation/status_change/completion_evidence_dialog.h"
#include "features/dashboard/presentation/status_change/defects_workflow_dialog.h"
#include "features/dashboard/presentation/status_change/project_status_dialog.h"

#include "core/async/run_to_completion.h"
#include "features/actions/domain/qt_printers.h"
#include "status_change_test_helpers.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;
using corvane::projects::CompletionEvidenceType;
using corvane::projects::DefectsWorkflowStage;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// The parent window the dialogs open over. Each test declares it first, so it is destroyed after
// the run that uses it.
struct StatusDialogDesk {
    QWidget window;
    StatusDialogDesk() {
        window.resize(1280, 820);
        window.show();
        // Lets the show and resize take effect before a dialog is placed over the window.
        QApplication::processEvents();
    }
};

// A dialog's wait, started as the test opens it; its answer once the user closed it.
template<typename T>
struct StatusDialogRun {
    // QCoro tasks start when they are called, so the dialog is already opening once this member is
    // initialised, and the test can go on to look it up.
    QCoro::Task<T> task;
    // Moves the task out, so it can be called once per run. The user's action has to come first:
    // with the dialog still open, this would wait until the ten seconds are up.
    T answer() { return async::runToCompletion(std::move(task), std::chrono::seconds(10)); }
};

// The tests lean on these values: the name and the Active status appear in the lead line of the
// evidence form, and 14 August 2026 is where its date picker opens while there is no forecast
// date.
projects::Project statusDialogProject() {
    projects::Project project;
    project.id = QStringLiteral("00000000-0000-4000-8000-000000000001");
    project.projectName = QStringLiteral("Harbour Offices");
    project.status = ProjectStatus::Active;
    project.proposedHandoverDate = DateTime::fromDate(QDate(2026, 8, 14));
    return project;
}

// Builds a stored document whose path follows from its name: taking-over.pdf becomes
// p/completion-evidence/1-taking-over.pdf. The upload time is fixed, so two documents built from
// the same arguments hold the same values.
projects::ProjectCompletionEvidence statusDialogDocument(CompletionEvidenceType type, const char* name) {
    projects::ProjectCompletionEvidence document;
    document.type = type;
    document.fileName = QString::fromLatin1(name);
    document.storagePath = QStringLiteral("p/completion-evidence/1-") + document.fileName;
    document.uploadedAt = *DateTime::parse(QStringLiteral("2026-03-01T10:00:00Z"));
    return document;
}

QStringList statusDialogComboEntries(QComboBox* field) {
    QStringList entries;
    for (int i = 0; i < field->count(); ++i) {
        entries.append(field->itemText(i));
    }
    return entries;
}

// The current status is one from the middle of the list, so a dialog that marked the first or the
// last tile by default would fail.
TEST(StatusChangeDialog, listsTheFiveStatusesWithTheCurrentOneMarkedAndAnswersTheTappedOne) {
    StatusDialogDesk desk;
    StatusDialogRun<std::optional<ProjectStatus>> picking{chooseProjectStatus(&desk.window, ProjectStatus::DefectsPeriod)};
    // The lookup goes by object name and the cast by type; a miss in either gives null, which the
    // assertion stops before the pointer is used.
    auto* dialog = qobject_cast<ProjectStatusDialog*>(waitForDialog(&desk.window, "projectStatusDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Change project status"));
    EXPECT_EQ(dialog->card()->width(), ProjectStatusDialog::kWidth);
    QStringList labels;
    for (QPushButton* tile : dialog->findChildren<QPushButton*>(QStringLiteral("projectStatusTile"))) {
        labels.append(tile->findChild<QLabel*>(QStringLiteral("projectStatusLabel"))->text());
        // The expected mark comes from comparing the tile itself with the one the dialog returns
        // for the status. Both the property and the check label are tested on each tile, so a
        // second marked tile fails as well as a missing one.
        const bool current = tile == dialog->tile(ProjectStatus::DefectsPeriod);
        EXPECT_EQ(tile->property("current").toBool(), current);
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("projectStatusCurrentCheck")) != nullptr, current);
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Pre-start"), QStringLiteral("Active"), QStringLiteral("Defects Period"),
                                   QStringLiteral("On-Hold"), QStringLiteral("Completed")}));
    saveScreenshot(dialog, QStringLiteral("dashboard_project_status_dialog"));
    // There is no confirm step: the press on a tile both chooses the status and closes the dialog,
    // which is why the answer can be awaited straight after it.
    QTest::mouseClick(dialog->tile(ProjectStatus::OnHold), Qt::LeftButton);
    EXPECT_EQ(picking.answer(), ProjectStatus::OnHold);
}

// Two dialogs are opened in turn, one for each way out, because either press ends the run. An
// empty answer is distinct from choosing the status the project already has.
TEST(StatusChangeDialog, cancelAndAPressBesideItAnswerNothing) {
    StatusDialogDesk desk;
    {
        StatusDialogRun<std::optional<ProjectStatus>> picking{chooseProjectStatus(&desk.window, ProjectStatus::Active)};
        auto* dialog = qobject_cast<ProjectStatusDialog*>(waitForDialog(&desk.window, "projectStatusDialog"));
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(picking.answer(), std::nullopt);
    }
    // Turns the event loop between the runs, so the closed dialog can be cleared up before the
    // next lookup by the same object name.
    QApplication::processEvents();
    StatusDialogRun<std::optional<ProjectStatus>> picking{chooseProjectStatus(&desk.window, ProjectStatus::Active)};
    auto* dialog = qobject_cast<ProjectStatusDialog*>(waitForDialog(&desk.window, "projectStatusDialog"));
    ASSERT_NE(dialog, nullptr);
    pressBesideStatusChangeCard(dialog);
    EXPECT_EQ(picking.answer(), std::nullopt);
}

// Passing a project selects this form. It differs from the defects form in its title, its lead
// line, its extra button and in staying open when the user presses beside it.
TEST(CompletionEvidenceDialogForms, theStatusChangeFormNamesTheProjectOffersToGoOnWithoutADocumentAndIgnoresAPressBesideIt) {
    StatusDialogDesk desk;
    // Declared before the fake is installed, so it is destroyed at the end of the test, after the
    // locals that follow it.
    const InstalledDialogs uninstall;
    FakeFileOpenDialog::install();
    StatusDialogRun<std::optional<CompletionEvidenceSelection>> asking{askForCompletionEvidence(&desk.window, statusDialogProject())};
    auto* dialog = qobject_cast<CompletionEvidenceDialog*>(waitForDialog(&desk.window, "completionEvidenceDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Move to Defects Period"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("completionEvidenceLead"))->text(),
              QStringLiteral("Harbour Offices is being moved from Active to Defects Period."));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("completionEvidenceExplanation"))->text(),
              QStringLiteral("You can attach the formal completion or handover evidence now. This remains optional because the client "
                             "or contract administrator may issue it later."));
    EXPECT_EQ(dialog->card()->width(), CompletionEvidenceDialog::kWidth);
    // Only the number of entries is checked here; their wording and order are covered by the rules
    // tests on offeredCompletionEvidenceTypes.
    EXPECT_EQ(statusDialogComboEntries(dialog->typeField()).size(), 7);
    EXPECT_EQ(dialog->typeField()->currentText(), QStringLiteral("Practical Completion Certificate"));
    EXPECT_EQ(dialog->referenceField()->placeholderText(), QStringLiteral("Document reference (optional)"));
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("Add document date (optional)"));
    EXPECT_EQ(dialog->fileButton()->text(), QStringLiteral("Choose document PDF"));
    // The defects form returns null for this button, so it is asserted before its text is read.
    ASSERT_NE(dialog->continueWithoutDocumentButton(), nullptr);
    EXPECT_EQ(dialog->continueWithoutDocumentButton()->text(), QStringLiteral("Continue without document"));
    EXPECT_EQ(dialog->uploadButton()->text(), QStringLiteral("Upload and continue"));
    // No file has been chosen yet, and the upload stays disabled until one is. Going on without a
    // document has its own button.
    EXPECT_FALSE(dialog->uploadButton()->isEnabled());
    // The layout has to settle first, as a scroll bar's visibility means nothing before the body
    // has its final size.
    QApplication::processEvents();
    EXPECT_FALSE(dialog->bodyScroll()->verticalScrollBar()->isVisible())
        << "room for the whole form: " << dialog->bodyScroll()->verticalScrollBar()->maximum();
    saveScreenshot(dialog, QStringLiteral("dashboard_completion_evidence_for_status_change"));

    // With no date chosen the picker opens on the proposed handover, within 2000 to 2100; a
    // cancel keeps no date, a pick shows it.
    const StatusChangePickerSeen seen = pickStatusChangeDate(dialog, dialog->dateButton(), std::nullopt);
    EXPECT_EQ(seen.opened, QDate(2026, 8, 14));
    EXPECT_EQ(seen.first, QDate(2000, 1, 1));
    EXPECT_EQ(seen.last, QDate(2100, 1, 1));
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("Add document date (optional)"));
    // A given date is picked and confirmed, where the empty argument above cancelled the picker.
    pickStatusChangeDate(dialog, dialog->dateButton(), QDate(2026, 8, 20));
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("Document date: 20/08/2026"));
    // The chosen date now wins over the proposed handover: the picker opens on 20 August rather
    // than 14 August. This opening is cancelled again, and the line below shows that a cancel
    // keeps an earlier pick.
    EXPECT_EQ(pickStatusChangeDate(dialog, dialog->dateButton(), std::nullopt).opened, QDate(2026, 8, 20));
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("Document date: 20/08/2026"));

    // Events are processed after the press so that a close, had it been started, would show before
    // the visibility check.
    pressBesideStatusChangeCard(dialog);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->continueWithoutDocumentButton(), Qt::LeftButton);
    const std::optional<CompletionEvidenceSelection> answer = asking.answer();
    // An answer without a document is still an answer: the optional is filled and hasDocument is
    // false. An empty optional would mean that the user backed out of the status change.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, CompletionEvidenceType::PracticalCompletion);
    EXPECT_FALSE(answer->hasDocument());
}

// Follows one document through the whole form: file, date, type and reference are each set, and
// the answer is compared field by field.
TEST(CompletionEvidenceDialogForms, theChosenPdfEnablesTheUploadAndIsAnsweredWithTheTypeDateAndTrimmedReference) {
    StatusDialogDesk desk;
    const InstalledDialogs uninstall;
    const std::shared_ptr<FakeFileOpenDialog> files = FakeFileOpenDialog::install();
    projects::Project project = statusDialogProject();
    // Set beside the proposed 14 August, so the picker check below can tell which of the two
    // handover dates it prefers.
    project.forecastHandoverDate = DateTime::fromDate(QDate(2026, 9, 1));
    StatusDialogRun<std::optional<CompletionEvidenceSelection>> asking{askForCompletionEvidence(&desk.window, project)};
    auto* dialog = qobject_cast<CompletionEvidenceDialog*>(waitForDialog(&desk.window, "completionEvidenceDialog"));
    ASSERT_NE(dialog, nullptr);

    // The fake gets its answer before the press that opens the file dialog. The bytes come with
    // the answer, so nothing needs to exist at that path.
    files->answer({OpenedFile{QStringLiteral("PC certificate.pdf"), QStringLiteral("/tmp/PC certificate.pdf"), QByteArrayLiteral("%PDF-1.4 a"), -1}});
    QTest::mouseClick(dialog->fileButton(), Qt::LeftButton);
    // The choice comes back asynchronously, so the test waits for the button to show the file name
    // before it looks at anything that depends on the file.
    ASSERT_TRUE(waitFor([&] { return dialog->fileButton()->text() == QStringLiteral("PC certificate.pdf"); }));
    // Exactly one request was made, so the front entry read below belongs to this press.
    ASSERT_EQ(files->requests().size(), 1u);
    EXPECT_EQ(files->requests().front().extensions, QStringList{QStringLiteral("pdf")});
    EXPECT_FALSE(files->requests().front().allowMultiple);
    EXPECT_TRUE(dialog->uploadButton()->isEnabled());
    // A cancelled second choice keeps the first.
    files->answer({});
    QTest::mouseClick(dialog->fileButton(), Qt::LeftButton);
    // The button's text is not expected to change here, so the wait watches the number of requests
    // instead. The events processed next give the cancelled answer time to arrive.
    ASSERT_TRUE(waitFor([&] { return files->requests().size() == 2u; }));
    QApplication::processEvents();
    EXPECT_EQ(dialog->fileButton()->text(), QStringLiteral("PC certificate.pdf"));

    EXPECT_EQ(pickStatusChangeDate(dialog, dialog->dateButton(), QDate(2026, 9, 3)).opened, QDate(2026, 9, 1))
        << "the forecast handover comes before the proposed one";
    // Moves away from the preselected Practical Completion Certificate, so the type in the answer
    // proves that the choice was carried over.
    ASSERT_TRUE(pickStatusChangeEntry(dialog->typeField(), QStringLiteral("Handover Certificate")));
    QTest::keyClicks(dialog->referenceField(), QStringLiteral("   "));
    QTest::mouseClick(dialog->uploadButton(), Qt::LeftButton);
    // The upload button only closes the form with the selection. The bytes are handed back to the
    // caller, and no backend is involved.
    const std::optional<CompletionEvidenceSelection> answer = asking.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, CompletionEvidenceType::Handover);
    EXPECT_EQ(answer->fileName, QStringLiteral("PC certificate.pdf"));
    EXPECT_EQ(answer->bytes, QByteArrayLiteral("%PDF-1.4 a"));
    EXPECT_EQ(answer->certificateDate, QDate(2026, 9, 3));
    EXPECT_EQ(answer->reference, std::nullopt) << "a reference of spaces is none";
}

// Passing no project selects the form that the defects dialog uses. With no handover date to start
// from, its picker falls back to the current day.
TEST(CompletionEvidenceDialogForms, theDefectsFormHasNoProjectLinesOpensOnTodayAndClosesOnAPressBesideIt) {
    StatusDialogDesk desk;
    const InstalledDialogs uninstall;
    FakeFileOpenDialog::install();
    {
        StatusDialogRun<std::optional<CompletionEvidenceSelection>> asking{askForCompletionEvidence(&desk.window, std::nullopt)};
        auto* dialog = qobject_cast<CompletionEvidenceDialog*>(waitForDialog(&desk.window, "completionEvidenceDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Add Completion / Handover Document"));
        // The lookup must find nothing: there is no project whose move the lead line could
        // describe.
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("completionEvidenceLead")), nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("completionEvidenceExplanation"))->text(),
                  QStringLiteral("Upload a completion certificate, non-completion certificate, handover record or other client / "
                                 "contract administrator letter."));
        // In this form backing out is harmless, as no status change waits on it, so there is no
        // button for going on without a document.
        EXPECT_EQ(dialog->continueWithoutDocumentButton(), nullptr);
        EXPECT_EQ(dialog->uploadButton()->text(), QStringLiteral("Upload document"));
        EXPECT_EQ(pickStatusChangeDate(dialog, dialog->dateButton(), std::nullopt).opened, QDate::currentDate());
        // The typed reference makes the next press discard a form that has been filled in, and the
        // answer must still be empty.
        QTest::keyClicks(dialog->referenceField(), QStringLiteral("  HC/7 "));
        saveScreenshot(dialog, QStringLiteral("dashboard_completion_evidence_for_defects"));
        pressBesideStatusChangeCard(dialog);
        EXPECT_EQ(asking.answer(), std::nullopt);
    }
    // The first run ended with its block, so this is a fresh form for the other way out, the
    // cancel button.
    StatusDialogRun<std::optional<CompletionEvidenceSelection>> asking{askForCompletionEvidence(&desk.window, std::nullopt)};
    auto* dialog = qobject_cast<CompletionEvidenceDialog*>(waitForDialog(&desk.window, "completionEvidenceDialog"));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(asking.answer(), std::nullopt);
}

// Walks the stage field through booked, booked, unbooked and booked again, and watches the date
// and the save button at each step. Meeting scheduled and Snagging arranged are the two booked
// stages.
TEST(DefectsWorkflowDialogStages, aBookedStageNeedsADateThatLeavingTheBookedStagesLoses) {
    StatusDialogDesk desk;
    projects::DefectsWorkflowState workflow;
    workflow.stage = DefectsWorkflowStage::MeetingScheduled;
    workflow.scheduledDate = DateTime::fromDate(QDate(2026, 6, 12));
    // Three open snags are passed in on purpose: they hold back completion alone, so this stage
    // has no notice and can be saved.
    StatusDialogRun<std::optional<projects::DefectsWorkflowState>> editing{
        editDefectsWorkflow(&desk.window, QStringLiteral("p"), workflow, 3)};
    auto* dialog = qobject_cast<DefectsWorkflowDialog*>(waitForDialog(&desk.window, "defectsWorkflowDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Update defects stage"));
    EXPECT_EQ(dialog->card()->width(), DefectsWorkflowDialog::kWidth);
    EXPECT_EQ(statusDialogComboEntries(dialog->stageField()),
              (QStringList{QStringLiteral("Arrange meeting"), QStringLiteral("Meeting scheduled"), QStringLiteral("Snagging arranged"),
                           QStringLiteral("Completed")}));
    EXPECT_EQ(dialog->stageField()->currentText(), QStringLiteral("Meeting scheduled"));
    EXPECT_TRUE(dialog->dateButton()->isVisible());
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("12/06/2026"));
    // The workflow holds no documents, so this line stands where the document cards would be.
    EXPECT_TRUE(dialog->emptyLine()->isVisible());
    EXPECT_EQ(dialog->emptyLine()->text(),
              QStringLiteral("No completion certificates, non-completion certificates or client letters uploaded."));
    EXPECT_FALSE(dialog->completionNotice()->isVisible());
    // The stored date already satisfies the booked stage, so saving is possible before anything is
    // changed.
    EXPECT_TRUE(dialog->saveButton()->isEnabled());

    // Between the two booked stages the date stays.
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Snagging arranged")));
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("12/06/2026"));
    // Out and back, it is lost and saving waits for a new one.
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Arrange meeting")));
    // The date button is hidden for a stage that takes no date, and the next lines show that the
    // value behind it was dropped as well.
    EXPECT_FALSE(dialog->dateButton()->isVisible());
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Meeting scheduled")));
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("Select scheduled date"));
    EXPECT_FALSE(dialog->saveButton()->isEnabled());

    // The picker opens on the current day, not on 12 June, so the lost date is not remembered
    // anywhere. Its earliest day is in 2020, while the evidence form goes back to 2000.
    const StatusChangePickerSeen seen = pickStatusChangeDate(dialog, dialog->dateButton(), std::nullopt);
    EXPECT_EQ(seen.opened, QDate::currentDate());
    EXPECT_EQ(seen.first, QDate(2020, 1, 1));
    EXPECT_EQ(seen.last, QDate(2100, 1, 1));
    // A cancelled picker supplies no date, so the stage still cannot be saved.
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    pickStatusChangeDate(dialog, dialog->dateButton(), QDate(2026, 7, 2));
    EXPECT_EQ(dialog->dateButton()->text(), QStringLiteral("02/07/2026"));
    EXPECT_EQ(pickStatusChangeDate(dialog, dialog->dateButton(), std::nullopt).opened, QDate(2026, 7, 2));
    // Asserted rather than expected: a press on a disabled button would close nothing, and the
    // wait for the answer below would run out.
    ASSERT_TRUE(dialog->saveButton()->isEnabled());
    saveScreenshot(dialog, QStringLiteral("dashboard_defects_workflow_dialog_booked"));

    pressBesideStatusChangeCard(dialog);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible()) << "a press beside it does not close it";
    // One second of slack for a timestamp kept more coarsely than the clock: a save at 10:00:05.7
    // recorded as 10:00:05.0 still passes against 10:00:04.7.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    const std::optional<projects::DefectsWorkflowState> answer = editing.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->stage, DefectsWorkflowStage::MeetingScheduled);
    ASSERT_TRUE(answer->scheduledDate);
    EXPECT_EQ(answer->scheduledDate->date(), QDate(2026, 7, 2));
    // The input workflow had no update time, so a value here was set by the save.
    ASSERT_TRUE(answer->updatedAt);
    EXPECT_GE(answer->updatedAt->toQDateTime(), before);
    EXPECT_TRUE(answer->handoverDocuments.isEmpty());
}

// Runs the same rules as the completion notice test of the rules, but through the real widgets:
// the text, its colour and the save button have to agree for each case.
TEST(DefectsWorkflowDialogStages, theCompletedNoticeAndGateFollowTheSnagsAndTheDocumentsListed) {
    StatusDialogDesk desk;
    // The two snag cases carry a document each, so the open defects alone hold them back. The name
    // also ends up in the screenshot's file name, so it has to stay unique and free of spaces.
    const struct {
        const char* name;
        int snags;
        int documents;
        bool passes;
        const char* text;
    } cases[] = {
        {"passed", 0, 2, true, "Close-out checks passed. Saving will move the project to Completed with its evidence retained."},
        {"no_evidence", 0, 0, false, "Add completion or handover evidence before completing the project."},
        {"one_snag", 1, 1, false, "1 defect still requires sign-off. Close them before completing the project."},
        {"snags", 4, 1, false, "4 defects still require sign-off. Close them before completing the project."},
    };
    for (const auto& testCase : cases) {
        projects::DefectsWorkflowState workflow;
        workflow.stage = DefectsWorkflowStage::Completed;
        // A date is supplied although Completed takes none, so the passing case can show that
        // saving drops it.
        workflow.scheduledDate = DateTime::fromDate(QDate(2026, 6, 12));
        // The loop below indexes this array by document, so a case may list at most as many
        // documents as there are entries here, which is two.
        const CompletionEvidenceType types[] = {CompletionEvidenceType::TakingOver, CompletionEvidenceType::ClientLetter};
        for (int i = 0; i < testCase.documents; ++i) {
            workflow.handoverDocuments.append(statusDialogDocument(types[i], i == 0 ? "taking-over.pdf" : "client-letter.pdf"));
        }
        StatusDialogRun<std::optional<projects::DefectsWorkflowState>> editing{
            editDefectsWorkflow(&desk.window, QStringLiteral("p"), workflow, testCase.snags)};
        auto* dialog = qobject_cast<DefectsWorkflowDialog*>(waitForDialog(&desk.window, "defectsWorkflowDialog"));
        ASSERT_NE(dialog, nullptr) << testCase.name;
        EXPECT_FALSE(dialog->dateButton()->isVisible()) << testCase.name;
        ASSERT_TRUE(dialog->completionNotice()->isVisible()) << testCase.name;
        EXPECT_EQ(dialog->completionNotice()->text(), QString::fromLatin1(testCase.text)) << testCase.name;
        // The property carries the verdict itself, so the result can be tested apart from the
        // wording.
        EXPECT_EQ(dialog->completionNotice()->property("passes").toBool(), testCase.passes) << testCase.name;
        EXPECT_TRUE(dialog->completionNotice()->styleSheet().contains(testCase.passes ? QStringLiteral("#22C55E") : QStringLiteral("#F79009")))
            << testCase.name;
        // Disabled saving is tied to the same verdict as the notice, so the user never reads a
        // refusal beside a button that works.
        EXPECT_EQ(dialog->saveButton()->isEnabled(), testCase.passes) << testCase.name;
        EXPECT_EQ(dialog->emptyLine()->isVisible(), testCase.documents == 0) << testCase.name;
        const QList<QFrame*> cards = dialog->documentCards();
        ASSERT_EQ(cards.size(), testCase.documents) << testCase.name;
        // Only the passing case has two documents. The cards must keep the order of the workflow:
        // the taking-over certificate first, then the client letter.
        if (testCase.documents == 2) {
            EXPECT_EQ(cards[0]->findChild<QLabel*>(QStringLiteral("defectsDocumentCaption"))->text(),
                      QStringLiteral("Completion / Handover Document"));
            EXPECT_EQ(cards[0]->findChild<QLabel*>(QStringLiteral("defectsDocumentType"))->text(), QStringLiteral("Taking-Over Certificate"));
            EXPECT_EQ(cards[1]->findChild<QLabel*>(QStringLiteral("defectsDocumentType"))->text(),
                      QStringLiteral("Client / Contract Administrator Letter"));
            EXPECT_EQ(cards[1]->findChild<QLabel*>(QStringLiteral("defectsDocumentFileName"))->text(), QStringLiteral("client-letter.pdf"));
            EXPECT_EQ(cards[1]->findChild<QPushButton*>(QStringLiteral("defectsViewPdf"))->text(), QStringLiteral("View PDF"));
        }
        saveScreenshot(dialog, QStringLiteral("dashboard_defects_workflow_dialog_") + QString::fromLatin1(testCase.name));
        if (testCase.passes) {
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            const std::optional<projects::DefectsWorkflowState> answer = editing.answer();
            ASSERT_TRUE(answer) << testCase.name;
            EXPECT_EQ(answer->stage, DefectsWorkflowStage::Completed);
            EXPECT_FALSE(answer->scheduledDate) << "a completed document keeps no date";
            // The documents come back unchanged and in order, so completing the project does not
            // lose its evidence.
            EXPECT_EQ(answer->handoverDocuments, workflow.handoverDocuments);
        } else {
            // The press lands on a disabled button and must do nothing. The dialog is then closed
            // with cancel, since the run needs an answer before the next case opens its own
            // dialog.
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(dialog->isVisible()) << testCase.name;
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            EXPECT_EQ(editing.answer(), std::nullopt) << testCase.name;
        }
        // Lets the closed dialog be cleared up, because the next case looks for one with the same
        // object name.
        QApplication::processEvents();
    }
}

// Saving after leaving a booked stage must not bring back either date: neither 12 June, which the
// workflow came with, nor 20 June, which was picked in the dialog.
TEST(DefectsWorkflowDialogStages, arrangingAMeetingAnswersNoDateEvenAfterOneWasPicked) {
    StatusDialogDesk desk;
    projects::DefectsWorkflowState workflow;
    workflow.stage = DefectsWorkflowStage::SnaggingArranged;
    workflow.scheduledDate = DateTime::fromDate(QDate(2026, 6, 12));
    StatusDialogRun<std::optional<projects::DefectsWorkflowState>> editing{
        editDefectsWorkflow(&desk.window, QStringLiteral("p"), workflow, 0)};
    auto* dialog = qobject_cast<DefectsWorkflowDialog*>(waitForDialog(&desk.window, "defectsWorkflowDialog"));
    ASSERT_NE(dialog, nullptr);
    // The pick happens while the stage still takes a date, so the change of stage that follows has
    // a fresh value to discard.
    pickStatusChangeDate(dialog, dialog->dateButton(), QDate(2026, 6, 20));
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Arrange meeting")));
    // Arrange meeting needs neither a date nor evidence, so the save button works at once.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    const std::optional<projects::DefectsWorkflowState> answer = editing.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->stage, DefectsWorkflowStage::ArrangeMeeting);
    EXPECT_FALSE(answer->scheduledDate);
}

} // namespace CORVANE_UNIT_ID
} // namespace
