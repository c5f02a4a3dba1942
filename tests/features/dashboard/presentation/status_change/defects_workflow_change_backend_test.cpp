// Moving a project's defects stage on from the dashboard against the local backend, as the user
// does it: documents uploaded as they are added and removed again on cancel, the document saved
// before the project is completed, and a refused completion taken back without a trace.
#include "features/dashboard/presentation/status_change/defects_workflow_change.h"

#include "features/dashboard/presentation/status_change/completion_evidence_dialog.h"
#include "features/dashboard/presentation/status_change/defects_workflow_dialog.h"
#include "status_change_company.h"
#include "features/actions/domain/qt_printers.h"
#include "status_change_test_helpers.h"
#include "support/screenshot.h"

#include "features/projects/data/defects_workflow_storage.h"

#include <QFrame>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;
using corvane::projects::DefectsWorkflowStage;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// This path and the two below are beginnings of request targets, used both to pick the requests a
// fault applies to and to count or order those that were sent.
const char* const kDefectsStatusProcedure = "/rest/v1/rpc/update_project_status";
const char* const kDefectsStorage = "/storage/v1/";
const char* const kDefectsSettings = "/rest/v1/app_settings";

// The breakdown row of one project in its defects period, with the documents already on file.
struct DefectsDesk {
    StatusChangeCompany company;
    QString id;
    DashboardFeatureProjectRow row;
    // The widget the change is started from. It belongs to the company's window, and one test
    // deletes it to stand for a row that disappears while the dialog is open.
    QWidget* cell = nullptr;
    // Empty until open() starts a change. Being declared last, it is destroyed first, while the
    // company, the row and the container still exist.
    std::optional<QCoro::Task<void>> change;

    // Builds the same state twice, in the backend and in the row handed to the change, so that a
    // difference between them exists only where a test makes one.
    DefectsDesk(const char* name, DefectsWorkflowStage stage, int earlierDocuments) {
        id = company.project(name, "Defects Period");
        row.project.id = id;
        row.project.projectName = QString::fromLatin1(name);
        row.project.status = ProjectStatus::DefectsPeriod;
        row.defectsWorkflow.stage = stage;
        // Of the stages used here, only these two get a date, 12 June 2026, which later tests
        // expect to be kept or cleared.
        if (stage == DefectsWorkflowStage::MeetingScheduled || stage == DefectsWorkflowStage::SnaggingArranged) {
            row.defectsWorkflow.scheduledDate = DateTime::fromDate(QDate(2026, 6, 12));
        }
        for (int i = 0; i < earlierDocuments; ++i) {
            projects::ProjectCompletionEvidence document;
            document.type = projects::CompletionEvidenceType::Handover;
            document.fileName = QStringLiteral("earlier-%1.pdf").arg(i);
            // The file is really stored and its path taken from there, so tests can view it and
            // tell whether it was deleted.
            document.storagePath = company.storeFile(id, document.fileName);
            document.uploadedAt = *DateTime::parse(QStringLiteral("2026-03-01T10:00:00Z"));
            row.defectsWorkflow.handoverDocuments.append(document);
        }
        // A project at the first stage without documents gets no stored workflow, so stored() is
        // empty for it and must still be empty after a cancel.
        if (earlierDocuments > 0 || stage != DefectsWorkflowStage::ArrangeMeeting) {
            company.storeWorkflow(id, json::dump(row.defectsWorkflow.toJson()));
        }
        // The dashboard's feature summary has read the document on this device, as it does before
        // its breakdown lists the project.
        run(projects::loadDefectsWorkflowsJson(QStringList{id}));
        cell = new QWidget(&company.window);
        company.settle();
        // Cleared only once everything has settled, so the counts in the tests cover the change
        // alone and not the requests of this set-up.
        company.requests.clear();
    }

    // The task runs at once up to the dialog and waits there for the answer. It is kept in
    // `change` so that finished() can tell when the whole flow has ended, and not just the dialog.
    // Gives null if no dialog of the right type appears.
    DefectsWorkflowDialog* open() {
        change.emplace(changeDefectsWorkflow(*company.container, cell, row));
        return qobject_cast<DefectsWorkflowDialog*>(shownStatusChangeDialog(&company.window, "defectsWorkflowDialog"));
    }
    // False if nothing was opened or the flow takes longer than 20 seconds. Tests wait for this
    // before reading the backend, because saving and taking back go on after the dialog has been
    // answered.
    bool finished() {
        return waitFor([&] { return change && change->isReady(); }, 20000);
    }
    // "Add document", a PDF chosen and uploaded; waits until the upload has ended.
    bool addDocument(DefectsWorkflowDialog* dialog, const QString& fileName) {
        const int before = int(dialog->documents().size());
        QTest::mouseClick(dialog->addDocumentButton(), Qt::LeftButton);
        auto* evidence = qobject_cast<CompletionEvidenceDialog*>(shownStatusChangeDialog(dialog, "completionEvidenceDialog"));
        if (!evidence) {
            return false;
        }
        // The choice is prepared before the click, because the click is what asks for a file.
        company.chooseFile(fileName);
        QTest::mouseClick(evidence->fileButton(), Qt::LeftButton);
        if (!waitFor([&] { return evidence->uploadButton()->isEnabled(); })) {
            return false;
        }
        QTest::mouseClick(evidence->uploadButton(), Qt::LeftButton);
        // "Not uploading" is also true before the upload has begun, so a new document or a message
        // is required too. A failed upload therefore returns true as well, and the caller has to
        // look at the documents or the message.
        return waitFor([&] { return !dialog->isUploading() && (dialog->documents().size() > before || !snackBarText(dialog).isEmpty()); });
    }
    // Empty when the project has no stored workflow. Otherwise the whole document is parsed, so
    // comparing it with an earlier copy covers stage, date and documents together.
    std::optional<projects::DefectsWorkflowState> stored() const {
        const std::optional<Json> value = company.workflowRow(id);
        if (!value) {
            return std::nullopt;
        }
        return projects::DefectsWorkflowState::fromJson(*value);
    }
};

TEST(DefectsWorkflowChangeFlow, eachDocumentIsUploadedAsItIsAddedAndCancelRemovesOnlyThoseAndSavesNothing) {
    DefectsDesk desk("Harbour Offices", DefectsWorkflowStage::SnaggingArranged, 1);
    const QString earlierPath = desk.row.defectsWorkflow.handoverDocuments.front().storagePath;
    const std::optional<projects::DefectsWorkflowState> before = desk.stored();
    DefectsWorkflowDialog* dialog = desk.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->documentCards().size(), 1);
    EXPECT_FALSE(dialog->emptyLine()->isVisible());

    ASSERT_TRUE(desk.addDocument(dialog, QStringLiteral("Taking over.pdf")));
    ASSERT_TRUE(desk.addDocument(dialog, QStringLiteral("Client letter.pdf")));
    ASSERT_EQ(dialog->documentCards().size(), 3);
    EXPECT_EQ(dialog->documents()[1].fileName, QStringLiteral("Taking over.pdf"));
    // addDocument() chooses no type, so this is the one the evidence dialog starts with. The
    // earlier document comes first in the list, which puts the added ones at 1 and 2.
    EXPECT_EQ(dialog->documents()[2].type, projects::CompletionEvidenceType::PracticalCompletion);
    // Two and not three: the earlier document is listed but was not uploaded here. This list
    // separates what a cancel may delete from what it must leave.
    EXPECT_EQ(dialog->uploadedPaths().size(), 2);
    EXPECT_EQ(desk.company.storedFiles(desk.id).size(), 3) << "each document is stored the moment it is added";
    for (const QString& path : dialog->uploadedPaths()) {
        EXPECT_TRUE(path.startsWith(desk.id + QStringLiteral("/completion-evidence/"))) << path.toStdString();
    }
    EXPECT_TRUE(dialog->addDocumentButton()->isEnabled());

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(desk.finished());
    // The files are back to the one that was there before the dialog opened, and the workflow was
    // never written in between.
    EXPECT_EQ(desk.company.storedFiles(desk.id), QStringList{earlierPath});
    EXPECT_EQ(desk.stored(), before);
    EXPECT_EQ(desk.company.requestsTo(kDefectsSettings, true), 0);
    EXPECT_EQ(snackBarText(&desk.company.window), QString());
}

TEST(DefectsWorkflowChangeFlow, aFailedUploadListsNothingAndAnUploadEndingAfterCancelIsDeletedAtOnce) {
    DefectsDesk desk("Mill Lofts", DefectsWorkflowStage::ArrangeMeeting, 0);
    DefectsWorkflowDialog* dialog = desk.open();
    ASSERT_NE(dialog, nullptr);
    // Only uploads fail, and only from here on, so the dialog itself opened normally.
    desk.company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isStorage() && request.method == "POST" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    // True although the upload fails, since the helper only waits for its end; the checks below
    // show that nothing was listed.
    ASSERT_TRUE(desk.addDocument(dialog, QStringLiteral("handover.pdf")));
    EXPECT_EQ(snackBarText(dialog), QStringLiteral("The document could not be uploaded."));
    EXPECT_TRUE(dialog->documents().isEmpty());
    EXPECT_TRUE(dialog->emptyLine()->isVisible());
    EXPECT_TRUE(dialog->addDocumentButton()->isEnabled());

    // A slow upload: the spinner shows, one upload at a time, and cancelling meanwhile closes the
    // dialog; the file that lands afterwards does not stay.
    desk.company.proxy.setDelay(1500);
    desk.company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isStorage() && request.method == "POST" ? FaultProxy::Fault::Delay : FaultProxy::Fault::None;
    });
    QTest::mouseClick(dialog->addDocumentButton(), Qt::LeftButton);
    auto* evidence = qobject_cast<CompletionEvidenceDialog*>(shownStatusChangeDialog(dialog, "completionEvidenceDialog"));
    ASSERT_NE(evidence, nullptr);
    desk.company.chooseFile(QStringLiteral("late.pdf"));
    QTest::mouseClick(evidence->fileButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return evidence->uploadButton()->isEnabled(); }));
    QTest::mouseClick(evidence->uploadButton(), Qt::LeftButton);
    // The cancel has to fall inside the upload, so the test goes on only once it is known to be
    // running.
    ASSERT_TRUE(waitFor([&] { return dialog->isUploading(); }));
    EXPECT_FALSE(dialog->addDocumentButton()->isEnabled());
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("defectsUploadSpinner"))->isVisible());
    saveScreenshot(dialog, QStringLiteral("dashboard_defects_workflow_dialog_uploading"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(desk.finished());
    // Three requests stand for the failed upload, the late one and its removal. The storage is
    // also empty before the late file lands, so checking for that alone could pass too early.
    ASSERT_TRUE(waitFor([&] { return desk.company.requestsTo(kDefectsStorage, true) >= 3; }));
    ASSERT_TRUE(waitFor([&] { return desk.company.storedFiles(desk.id).isEmpty(); }));
    EXPECT_EQ(desk.stored(), std::nullopt);
}

TEST(DefectsWorkflowChangeFlow, viewPdfShowsTheStoredBytesAndAMissingFileSaysItCouldNotBeOpened) {
    DefectsDesk desk("Quay Street", DefectsWorkflowStage::SnaggingArranged, 1);
    // A copy of the real document whose path leads to no file. It is added to the row only, before
    // open(), because the dialog takes its documents from that row.
    projects::ProjectCompletionEvidence missing = desk.row.defectsWorkflow.handoverDocuments.front();
    missing.fileName = QStringLiteral("gone.pdf");
    missing.storagePath = desk.id + QStringLiteral("/completion-evidence/1-gone.pdf");
    desk.row.defectsWorkflow.handoverDocuments.append(missing);
    // Receives the PDFs the app would show, so the test can compare their bytes. The scope puts it
    // in place for the rest of the test.
    const auto host = std::make_shared<StatusChangePreviewHost>();
    const PdfOutputPreviewScope preview(host);
    DefectsWorkflowDialog* dialog = desk.open();
    ASSERT_NE(dialog, nullptr);
    const QList<QFrame*> cards = dialog->documentCards();
    ASSERT_EQ(cards.size(), 2);
    QTest::mouseClick(cards[0]->findChild<QPushButton*>(QStringLiteral("defectsViewPdf")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return host->shown.size() == 1; }));
    EXPECT_EQ(host->shown.front(), kStatusChangePdf);
    QTest::mouseClick(cards[1]->findChild<QPushButton*>(QStringLiteral("defectsViewPdf")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !snackBarText(dialog).isEmpty(); }));
    EXPECT_EQ(snackBarText(dialog), QStringLiteral("The completion document could not be opened. Check the connection and try again."));
    // Still one: the missing file ends in a message and never reaches the preview.
    EXPECT_EQ(host->shown.size(), 1);
    // Answers the dialog so that the flow can end before the desk is taken down.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(desk.finished());
}

TEST(DefectsWorkflowChangeFlow, aBookedMeetingIsSavedWithItsDateAndTheStageIsNamedInTheMessage) {
    DefectsDesk desk("Harbour Offices", DefectsWorkflowStage::ArrangeMeeting, 0);
    const int featureBefore = *desk.company.featureLoads;
    DefectsWorkflowDialog* dialog = desk.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Meeting scheduled")));
    pickStatusChangeDate(dialog, dialog->dateButton(), QDate(2026, 7, 9));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(desk.finished());
    // The date is written day first, so 9 July 2026 reads 09/07/2026.
    EXPECT_EQ(snackBarText(&desk.company.window), QStringLiteral("Defects stage updated to Meeting scheduled for 09/07/2026."));
    const std::optional<projects::DefectsWorkflowState> saved = desk.stored();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->stage, DefectsWorkflowStage::MeetingScheduled);
    EXPECT_EQ(saved->scheduledDate->date(), QDate(2026, 7, 9));
    EXPECT_TRUE(saved->updatedAt);
    EXPECT_EQ(desk.company.status(desk.id), QStringLiteral("Defects Period"));
    // A move between stages stays within the defects period, so the project's status is neither
    // changed nor asked to change.
    EXPECT_EQ(desk.company.requestsTo(kDefectsStatusProcedure), 0);
    // The dashboard's feature data must load again after the save, or the breakdown would go on
    // showing the old stage.
    EXPECT_GT(*desk.company.featureLoads, featureBefore);
}

TEST(DefectsWorkflowChangeFlow, completingSavesTheDocumentFirstThenCompletesTheProjectAndNamesIt) {
    DefectsDesk desk("Depot Refit", DefectsWorkflowStage::SnaggingArranged, 1);
    DefectsWorkflowDialog* dialog = desk.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(desk.addDocument(dialog, QStringLiteral("Completion.pdf")));
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Completed")));
    ASSERT_TRUE(dialog->saveButton()->isEnabled());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(desk.finished());
    EXPECT_EQ(snackBarText(&desk.company.window), QStringLiteral("Depot Refit completed and removed from the Defects section."));
    EXPECT_EQ(desk.company.status(desk.id), QStringLiteral("Completed"));
    const std::optional<projects::DefectsWorkflowState> saved = desk.stored();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->stage, DefectsWorkflowStage::Completed);
    // The desk began with 12 June as its date; completing drops it, as a finished stage has
    // nothing scheduled.
    EXPECT_FALSE(saved->scheduledDate);
    ASSERT_EQ(saved->handoverDocuments.size(), 2);
    // The added document goes after the earlier one, which must come through the save unchanged in
    // every field.
    EXPECT_EQ(saved->handoverDocuments.front(), desk.row.defectsWorkflow.handoverDocuments.front());
    EXPECT_EQ(desk.company.storedFiles(desk.id).size(), 2);
    // Compares the places of the two first requests. The document has to be written before the
    // status is asked for.
    EXPECT_LT(desk.company.firstRequestTo(kDefectsSettings, true), desk.company.firstRequestTo(kDefectsStatusProcedure));
}

TEST(DefectsWorkflowChangeFlow, aRefusedCompletionTakesBackTheAddedFileAndDocumentOrNothingWhenNoneWasAdded) {
    for (const bool addsDocument : {true, false}) {
        DefectsDesk desk("Harbour Offices", DefectsWorkflowStage::SnaggingArranged, 1);
        // The breakdown still counts no snag; the backend knows of one raised since.
        desk.company.addSnag(desk.id);
        const std::optional<projects::DefectsWorkflowState> before = desk.stored();
        const QStringList filesBefore = desk.company.storedFiles(desk.id);
        DefectsWorkflowDialog* dialog = desk.open();
        ASSERT_NE(dialog, nullptr);
        if (addsDocument) {
            ASSERT_TRUE(desk.addDocument(dialog, QStringLiteral("Completion.pdf")));
        }
        ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Completed")));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(desk.finished());
        EXPECT_EQ(snackBarText(&desk.company.window),
                  QStringLiteral("This project cannot be completed yet: 1 snag is not signed off by the client."))
            << addsDocument;
        // With a document added, the file was stored and then deleted again; without one, nothing
        // was touched. Both ways end with the single earlier file.
        EXPECT_EQ(desk.company.storedFiles(desk.id), filesBefore) << addsDocument;
        EXPECT_EQ(desk.stored(), before) << addsDocument;
        EXPECT_EQ(desk.company.status(desk.id), QStringLiteral("Defects Period"));
        if (!addsDocument) {
            EXPECT_EQ(desk.company.requestsTo(kDefectsStorage, true), 0) << "nothing to delete";
            EXPECT_EQ(desk.company.requestsTo(kDefectsSettings, true), 1) << "only the refused save, nothing saved back";
        }
    }
}

TEST(DefectsWorkflowChangeFlow, aStatusRefusedAfterTheCompletedDocumentWasSavedPutsThePreviousDocumentBack) {
    DefectsDesk desk("Quay Street", DefectsWorkflowStage::SnaggingArranged, 1);
    const std::optional<projects::DefectsWorkflowState> before = desk.stored();
    // Lets the save of the document pass and refuses only the status, so the completed stage is
    // really stored for a moment and has to be replaced by the earlier one.
    desk.company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.target.startsWith(kDefectsStatusProcedure) ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    DefectsWorkflowDialog* dialog = desk.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Completed")));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(desk.finished());
    // The refusal's own text is shown without a sentence around it, unlike the general message for
    // a lost connection in the next test.
    EXPECT_EQ(snackBarText(&desk.company.window), QStringLiteral("new row violates check constraint"));
    EXPECT_EQ(desk.company.status(desk.id), QStringLiteral("Defects Period"));
    // Equal in every part, so the stage and the date of 12 June are back along with the documents.
    EXPECT_EQ(desk.stored(), before) << "the project stays in the defects list with its earlier stage";
    EXPECT_EQ(desk.company.storedFiles(desk.id).size(), 1) << "earlier documents are never removed";
}

TEST(DefectsWorkflowChangeFlow, aConnectionFailureSaysSoAndARowGoneWhenTheDialogAnswersLeavesNoFileBehind) {
    {
        // In a block of its own, so this desk with its window and company is gone before the
        // second one is made.
        DefectsDesk desk("Mill Lofts", DefectsWorkflowStage::ArrangeMeeting, 0);
        // Reads of the settings and the upload still work. The file is therefore stored by the
        // time the save fails, and the flow has to delete it.
        desk.company.proxy.setRule([](const FaultProxy::Request& request) {
            return request.target.startsWith(kDefectsSettings) && request.method != "GET" ? FaultProxy::Fault::Unavailable
                                                                                          : FaultProxy::Fault::None;
        });
        DefectsWorkflowDialog* dialog = desk.open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(desk.addDocument(dialog, QStringLiteral("handover.pdf")));
        ASSERT_TRUE(pickStatusChangeEntry(dialog->stageField(), QStringLiteral("Completed")));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(desk.finished());
        EXPECT_EQ(snackBarText(&desk.company.window),
                  QStringLiteral("The defects stage could not be updated. Check the connection and try again."));
        EXPECT_EQ(desk.company.storedFiles(desk.id), QStringList());
        EXPECT_EQ(desk.company.status(desk.id), QStringLiteral("Defects Period"));
    }
    DefectsDesk desk("Depot Refit", DefectsWorkflowStage::ArrangeMeeting, 0);
    DefectsWorkflowDialog* dialog = desk.open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(desk.addDocument(dialog, QStringLiteral("handover.pdf")));
    ASSERT_EQ(desk.company.storedFiles(desk.id).size(), 1);
    // The dialog hangs in the window and not in this cell, so it stays open and can still be
    // answered. Qt also takes the cell out of the window's children, so it is not deleted twice.
    delete desk.cell;
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(desk.finished());
    // With the row gone, a pressed save counts for nothing: the uploaded file is removed, no
    // workflow is written and no message is shown.
    ASSERT_TRUE(waitFor([&] { return desk.company.storedFiles(desk.id).isEmpty(); }));
    EXPECT_EQ(desk.stored(), std::nullopt);
    EXPECT_EQ(desk.company.requestsTo(kDefectsSettings, true), 0);
    EXPECT_EQ(snackBarText(&desk.company.window), QString());
}

} // namespace CORVANE_UNIT_ID
} // namespace
