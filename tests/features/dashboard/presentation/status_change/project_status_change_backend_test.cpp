// Changing a project's status from the dashboard against the local backend, as the user does it:
// the status dialog, the completion evidence asked for on the way into the defects period, the
// PDF stored and recorded before the status, and the clean-up when the status is refused.
#include "features/dashboard/presentation/status_change/project_status_change.h"

#include "features/dashboard/presentation/status_change/completion_evidence_dialog.h"
#include "features/dashboard/presentation/status_change/project_status_dialog.h"
#include "status_change_company.h"
#include "features/actions/domain/qt_printers.h"
#include "status_change_test_helpers.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// The fault rule in the last test matches this path by prefix, so a request target that carries
// more text after it is still caught.
const char* const kStatusProcedure = "/rest/v1/rpc/update_project_status";
const char* const kStorage = "/storage/v1/";
const char* const kSettings = "/rest/v1/app_settings";

// Builds only the in-memory copy that a page would hand to the flow and writes nothing to the
// backend. The status passed here has to agree with the one given to company.project, because the
// flow is told the current status through this copy.
projects::Project statusChangeProject(const QString& id, const char* name, ProjectStatus status) {
    projects::Project project;
    project.id = id;
    project.projectName = QString::fromLatin1(name);
    project.status = status;
    return project;
}

// Gives null when what was found under that object name is not a ProjectStatusDialog, so a failed
// lookup shows up as a null pointer.
ProjectStatusDialog* statusChangeDialogOn(QWidget* window) {
    return qobject_cast<ProjectStatusDialog*>(shownStatusChangeDialog(window, "projectStatusDialog"));
}
CompletionEvidenceDialog* evidenceDialogOn(QWidget* window) {
    return qobject_cast<CompletionEvidenceDialog*>(shownStatusChangeDialog(window, "completionEvidenceDialog"));
}

// The text of a workflow with nothing set. It is what the row must hold after a refused change
// when the project had no row before: the row stays, with blank content.
QString statusChangeBlankDocument() {
    return json::dump(projects::DefectsWorkflowState().toJson());
}

// Runs three changes that must end without effect on one project and checks the backend once at
// the end, so a status request from any of the three would fail the final counts.
TEST(ProjectStatusChangeFlow, theSameStatusACancelOrAClosedPageChangeNothingAndSayNothing) {
    StatusChangeCompany company;
    const QString id = company.project("Quay Street", "Active");
    const projects::Project project = statusChangeProject(id, "Quay Street", ProjectStatus::Active);
    // The counter is reached through a pointer and keeps running, so its value is copied here for
    // the comparison at the end.
    const int commercialBefore = *company.commercialLoads;

    // The call is not awaited. It runs as far as the open dialog and hands control back, which
    // lets the test click in the dialog and then wait for the task to be ready.
    QCoro::Task<void> same = changeProjectStatus(*company.container, &company.window, project);
    ProjectStatusDialog* dialog = statusChangeDialogOn(&company.window);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->tile(ProjectStatus::Active), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return same.isReady(); }));

    QCoro::Task<void> cancelled = changeProjectStatus(*company.container, &company.window, project);
    dialog = statusChangeDialogOn(&company.window);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return cancelled.isReady(); }));

    // The page is a child of the window, but the dialog is looked up from the window. The dialog
    // therefore has to survive the deletion of the page that asked for it.
    auto* page = new QWidget(&company.window);
    QCoro::Task<void> closing = changeProjectStatus(*company.container, page, project);
    dialog = statusChangeDialogOn(&company.window);
    ASSERT_NE(dialog, nullptr);
    // Deleted while the flow is still waiting for an answer, so whatever runs after the click must
    // not touch the page.
    delete page;
    // On hold is a real change from Active. If no status request follows, it is the closed page
    // that stopped it and not an unchanged status.
    QTest::mouseClick(dialog->tile(ProjectStatus::OnHold), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closing.isReady(); }));

    EXPECT_EQ(company.status(id), QStringLiteral("Active"));
    EXPECT_EQ(company.requestsTo(kStatusProcedure), 0);
    EXPECT_EQ(snackBarText(&company.window), QString());
    EXPECT_EQ(*company.commercialLoads, commercialBefore);
}

// Covers the moves that need only the status dialog. Planned to the defects period is among them:
// it must finish after one click, while the tests below that start from Active get the evidence
// dialog for the same target.
TEST(ProjectStatusChangeFlow, otherChangesSaveOnlyTheStatusThenReloadEveryPanelAndSaySo) {
    StatusChangeCompany company;
    const struct {
        const char* name;
        const char* stored;
        ProjectStatus from;
        ProjectStatus to;
        // The text expected in the backend, which need not match the enum name: OnHold is saved as
        // "On-Hold". The message shown to the user takes its wording from projectStatusLabel
        // instead.
        const char* saved;
    } cases[] = {
        {"Depot Refit", "Active", ProjectStatus::Active, ProjectStatus::OnHold, "On-Hold"},
        {"Mill Lofts", "Planned", ProjectStatus::Planned, ProjectStatus::DefectsPeriod, "Defects Period"},
        {"Harbour Offices", "Defects Period", ProjectStatus::DefectsPeriod, ProjectStatus::Completed, "Completed"},
    };
    for (const auto& testCase : cases) {
        const QString id = company.project(testCase.name, testCase.stored);
        if (testCase.to == ProjectStatus::Completed) {
            // Completing needs its evidence on file.
            projects::DefectsWorkflowState workflow;
            projects::ProjectCompletionEvidence document;
            document.type = projects::CompletionEvidenceType::Handover;
            document.fileName = QStringLiteral("handover.pdf");
            // The file is stored first so that the path written into the workflow row belongs to a
            // file that exists.
            document.storagePath = company.storeFile(id, document.fileName);
            document.uploadedAt = *DateTime::parse(QStringLiteral("2026-03-01T10:00:00Z"));
            workflow.handoverDocuments = {document};
            company.storeWorkflow(id, json::dump(workflow.toJson()));
        }
        // Kept in a variable so that the project is listened to until the end of the round, which
        // includes the wait for its new status below.
        const Subscription watched = company.container->listen(projects::projectProvider(id), nullptr);
        company.settle();
        // Taken after settle, so that loads started by the seeding and by the new listener are not
        // mistaken for the reload under test.
        const int commercialBefore = *company.commercialLoads;
        const int featureBefore = *company.featureLoads;
        // Read after the handover file was seeded. Only storage requests made by the change itself
        // can move the count.
        const int storageBefore = company.requestsTo(kStorage);

        QCoro::Task<void> changing =
            changeProjectStatus(*company.container, &company.window, statusChangeProject(id, testCase.name, testCase.from));
        ProjectStatusDialog* dialog = statusChangeDialogOn(&company.window);
        ASSERT_NE(dialog, nullptr) << testCase.name;
        QTest::mouseClick(dialog->tile(testCase.to), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return changing.isReady(); })) << testCase.name << ": no evidence is asked for";

        EXPECT_EQ(company.status(id), QString::fromLatin1(testCase.saved)) << testCase.name;
        EXPECT_EQ(snackBarText(&company.window),
                  QString::fromLatin1(testCase.name) + QStringLiteral(" moved to ") + projects::projectStatusLabel(testCase.to) +
                      QStringLiteral("."));
        EXPECT_EQ(company.requestsTo(kStorage), storageBefore) << testCase.name;
        // More than before is enough. The number of loads is left open, since one change may cause
        // several.
        EXPECT_GT(*company.commercialLoads, commercialBefore) << testCase.name;
        EXPECT_GT(*company.featureLoads, featureBefore) << testCase.name;
        // The saved status does not mean the providers have caught up, so both are read again
        // until they show it. An earlier value may still be there during a reload, which is why
        // the project must also not be busy.
        ASSERT_TRUE(waitFor([&] {
            const auto one = company.container->read(projects::projectProvider(id));
            const auto all = company.container->read(projects::projectsProvider);
            // The list may have no value yet, so that is tested before its iterators are taken. A
            // match needs both the id and the new status, as the old entry has the same id.
            const bool listed = all.valueIfAny() && std::any_of(all.valueIfAny()->begin(), all.valueIfAny()->end(), [&](const projects::Project& p) {
                return p.id == id && p.status == testCase.to;
            });
            // A completed project is not required to appear in the list; for that case the single
            // project alone decides.
            return !one.isBusy() && one.valueIfAny() && one.valueIfAny()->status == testCase.to &&
                   (listed || testCase.to == ProjectStatus::Completed);
        })) << testCase.name << ": the project and the list load again";
    }
}

// Two runs on the same project. The first is cancelled in the evidence dialog and leaves the
// status at Active, so the same project copy is still right for the second.
TEST(ProjectStatusChangeFlow, intoTheDefectsPeriodCancelLeavesTheStatusAndGoingOnWithoutADocumentWritesNothingElse) {
    StatusChangeCompany company;
    const QString id = company.project("Quay Street", "Active");
    const projects::Project project = statusChangeProject(id, "Quay Street", ProjectStatus::Active);

    QCoro::Task<void> cancelled = changeProjectStatus(*company.container, &company.window, project);
    QTest::mouseClick(statusChangeDialogOn(&company.window)->tile(ProjectStatus::DefectsPeriod), Qt::LeftButton);
    CompletionEvidenceDialog* evidence = evidenceDialogOn(&company.window);
    ASSERT_NE(evidence, nullptr);
    pressBesideStatusChangeCard(evidence);
    // Lets pending events run, so that a dialog about to close because of the press would be gone
    // before the visibility check.
    QApplication::processEvents();
    ASSERT_TRUE(evidence->isVisible()) << "a press beside the evidence dialog does not abandon the change";
    QTest::mouseClick(evidence->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return cancelled.isReady(); }));
    EXPECT_EQ(company.status(id), QStringLiteral("Active"));
    EXPECT_EQ(snackBarText(&company.window), QString());

    QCoro::Task<void> without = changeProjectStatus(*company.container, &company.window, project);
    QTest::mouseClick(statusChangeDialogOn(&company.window)->tile(ProjectStatus::DefectsPeriod), Qt::LeftButton);
    evidence = evidenceDialogOn(&company.window);
    ASSERT_NE(evidence, nullptr);
    // A field has focus only in an active window. Without this step and the wait after it, the
    // focus checks below would say nothing about the flow.
    evidence->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(evidence));
    evidence->referenceField()->setFocus();
    // The reference is typed and then given up by going on without a document. The missing
    // workflow row at the end shows that it was not saved.
    QTest::keyClicks(evidence->referenceField(), QStringLiteral("PC-1"));
    // Proves that the focus was inside the dialog before it closed; otherwise the last check, that
    // no widget has focus, could pass without anything having been released.
    ASSERT_TRUE(evidence->referenceField()->hasFocus());
    QTest::mouseClick(evidence->continueWithoutDocumentButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return without.isReady(); }));
    EXPECT_EQ(company.status(id), QStringLiteral("Defects Period"));
    EXPECT_EQ(snackBarText(&company.window), QStringLiteral("Quay Street moved to Defects Period."));
    EXPECT_EQ(company.requestsTo(kStorage), 0);
    EXPECT_EQ(company.requestsTo(kSettings, true), 0);
    EXPECT_EQ(company.workflowRow(id), std::nullopt);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

// Goes through the whole upload for three starting rows: none, one with a document, and one whose
// fields have the wrong types.
TEST(ProjectStatusChangeFlow, aChosenPdfIsStoredRecordedLastWithItsUploadTimeAndOnlyThenTheStatusSaved) {
    StatusChangeCompany company;
    const struct {
        const char* name;
        // The workflow text stored before, none for no row.
        std::optional<QString> earlier;
        // How many documents can be read from the earlier text. The saved row must hold one more,
        // so the booked meeting ends with two and the other cases with one.
        int earlierDocuments;
        // The stage must come through the upload unchanged: "meeting_scheduled" stays. A row with
        // a number as its stage and a string as its documents counts as blank and gives
        // "arrange_meeting".
        const char* stage;
    } cases[] = {
        {"no document yet", std::nullopt, 0, "arrange_meeting"},
        {"a booked meeting with one document",
         QStringLiteral(R"({"stage":"meeting_scheduled","scheduledDate":"2026-06-12T00:00:00.000","updatedAt":null,)"
                        R"("handoverDocuments":[{"type":"client_letter","fileName":"letter.pdf","storagePath":"x/completion-evidence/1-letter.pdf",)"
                        R"("uploadedAt":"2026-02-01T09:00:00.000Z","certificateDate":null,"reference":null}]})"),
         1, "meeting_scheduled"},
        {"an unreadable document", QStringLiteral(R"({"stage": 7, "handoverDocuments": "none"})"), 0, "arrange_meeting"},
    };
    for (const auto& testCase : cases) {
        const QString id = company.project("Harbour Offices", "Active");
        if (testCase.earlier) {
            company.storeWorkflow(id, *testCase.earlier);
        }
        // One second early, so that the comparisons below still hold if a stored time loses its
        // fraction of a second.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const int firstRequest = int(company.requests.size());
        QCoro::Task<void> changing =
            changeProjectStatus(*company.container, &company.window, statusChangeProject(id, "Harbour Offices", ProjectStatus::Active));
        QTest::mouseClick(statusChangeDialogOn(&company.window)->tile(ProjectStatus::DefectsPeriod), Qt::LeftButton);
        CompletionEvidenceDialog* evidence = evidenceDialogOn(&company.window);
        ASSERT_NE(evidence, nullptr) << testCase.name;
        EXPECT_FALSE(evidence->uploadButton()->isEnabled());
        // The answer to the file choice is set up before the button is pressed, because the press
        // is what asks for it.
        company.chooseFile(QStringLiteral("PC Cert (final).pdf"));
        QTest::mouseClick(evidence->fileButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return evidence->uploadButton()->isEnabled(); })) << testCase.name;
        ASSERT_TRUE(pickStatusChangeEntry(evidence->typeField(), QStringLiteral("Completion Certificate")));
        // Typed with blanks at both ends; the saved reference must be "PC-9" without them.
        QTest::keyClicks(evidence->referenceField(), QStringLiteral("  PC-9 "));
        pickStatusChangeDate(evidence, evidence->dateButton(), QDate(2026, 4, 30));
        QTest::mouseClick(evidence->uploadButton(), Qt::LeftButton);
        // Given a longer limit than the other waits, since the upload, the workflow row and the
        // status are written one after another.
        ASSERT_TRUE(waitFor([&] { return changing.isReady(); }, 20000)) << testCase.name;

        EXPECT_EQ(snackBarText(&company.window), QStringLiteral("Harbour Offices moved to Defects Period.")) << testCase.name;
        EXPECT_EQ(company.status(id), QStringLiteral("Defects Period")) << testCase.name;
        const QStringList stored = company.storedFiles(id);
        ASSERT_EQ(stored.size(), 1) << testCase.name;
        // The stored name keeps letters, digits and the extension and turns other runs into one
        // dash: " (" becomes "-" and ")" becomes "-", so "PC Cert (final).pdf" ends as
        // "PC-Cert-final-.pdf" after the sixteen digits.
        const QRegularExpression form(QStringLiteral("^%1/completion-evidence/\\d{16}-PC-Cert-final-\\.pdf$").arg(id));
        EXPECT_TRUE(form.match(stored.front()).hasMatch()) << stored.front().toStdString();

        const std::optional<Json> row = company.workflowRow(id);
        ASSERT_TRUE(row) << testCase.name;
        const projects::DefectsWorkflowState saved = projects::DefectsWorkflowState::fromJson(*row);
        EXPECT_EQ(projects::defectsWorkflowStageStoredText(saved.stage), QString::fromLatin1(testCase.stage)) << testCase.name;
        ASSERT_EQ(saved.handoverDocuments.size(), testCase.earlierDocuments + 1) << testCase.name;
        // The new document goes at the end, behind those already there.
        const projects::ProjectCompletionEvidence& added = saved.handoverDocuments.back();
        EXPECT_EQ(added.storagePath, stored.front());
        // The record keeps the name as the user chose it; only the storage path has the cleaned
        // form.
        EXPECT_EQ(added.fileName, QStringLiteral("PC Cert (final).pdf"));
        EXPECT_EQ(added.type, projects::CompletionEvidenceType::Completion);
        EXPECT_EQ(added.reference, QStringLiteral("PC-9"));
        ASSERT_TRUE(added.certificateDate);
        EXPECT_EQ(added.certificateDate->date(), QDate(2026, 4, 30));
        EXPECT_GE(added.uploadedAt.toQDateTime(), before);
        ASSERT_TRUE(saved.updatedAt) << testCase.name;
        EXPECT_GE(saved.updatedAt->toQDateTime(), before);

        // Upload, then the document, then the status.
        const int upload = company.firstRequestTo(kStorage, true);
        // These are positions in the request log, so a smaller number means an earlier request.
        const int document = company.firstRequestTo(kSettings, true);
        const int status = company.firstRequestTo(kStatusProcedure);
        EXPECT_GE(upload, firstRequest);
        EXPECT_LT(upload, document) << testCase.name;
        EXPECT_LT(document, status) << testCase.name;
        // The log is emptied between rounds. Otherwise the search for the first request would find
        // the upload of the round before.
        company.requests.clear();
    }
}

// The upload and the workflow row succeed and only the status fails, so there is something to undo
// in both places.
TEST(ProjectStatusChangeFlow, aRefusedStatusRemovesTheStoredPdfAndPutsTheEarlierDocumentBackWithNothingReloaded) {
    StatusChangeCompany company;
    // Has its own updatedAt, which must come back too. The time stamped when the document was
    // recorded may not remain after the undo.
    const QString earlierText =
        QStringLiteral(R"({"stage":"snagging_arranged","scheduledDate":"2026-06-12T00:00:00.000","updatedAt":"2026-05-01T09:00:00.000Z",)"
                       R"("handoverDocuments":[]})");
    const struct {
        const char* name;
        std::optional<QString> earlier;
        QString restored;
    } cases[] = {
        {"an earlier document", earlierText, earlierText},
        {"no document before", std::nullopt, statusChangeBlankDocument()},
    };
    // Refuses the status procedure alone and lets all other requests pass, including those that
    // remove the file and write the earlier row back.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.target.startsWith(kStatusProcedure) ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    for (const auto& testCase : cases) {
        const QString id = company.project("Quay Street", "Active");
        if (testCase.earlier) {
            company.storeWorkflow(id, *testCase.earlier);
        }
        company.settle();
        const int commercialBefore = *company.commercialLoads;
        const int featureBefore = *company.featureLoads;
        QCoro::Task<void> changing =
            changeProjectStatus(*company.container, &company.window, statusChangeProject(id, "Quay Street", ProjectStatus::Active));
        QTest::mouseClick(statusChangeDialogOn(&company.window)->tile(ProjectStatus::DefectsPeriod), Qt::LeftButton);
        CompletionEvidenceDialog* evidence = evidenceDialogOn(&company.window);
        ASSERT_NE(evidence, nullptr);
        // Type, date and reference are left as the dialog offers them; a chosen file is enough to
        // enable the upload.
        company.chooseFile(QStringLiteral("handover.pdf"));
        QTest::mouseClick(evidence->fileButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return evidence->uploadButton()->isEnabled(); }));
        QTest::mouseClick(evidence->uploadButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return changing.isReady(); }, 20000)) << testCase.name;

        // The user sees a fixed sentence followed by the backend's own message and codes.
        EXPECT_EQ(snackBarText(&company.window),
                  QStringLiteral("Project status could not be updated. new row violates check constraint (code: 23514, statusCode: 400)"))
            << testCase.name;
        EXPECT_EQ(company.status(id), QStringLiteral("Active"));
        EXPECT_EQ(company.storedFiles(id), QStringList()) << testCase.name << ": the upload is gone";
        const std::optional<Json> row = company.workflowRow(id);
        // A row must exist even in the case that started without one, where it now holds the blank
        // workflow.
        ASSERT_TRUE(row) << testCase.name;
        // Both sides are parsed before comparing, so key order and spacing make no difference but
        // each value does.
        EXPECT_EQ(nlohmann::json::parse(json::dump(*row).toStdString()), nlohmann::json::parse(testCase.restored.toStdString())) << testCase.name;
        // Equal counts are required here, unlike after a saved change: a refused status must not
        // start a reload.
        EXPECT_EQ(*company.commercialLoads, commercialBefore) << testCase.name;
        EXPECT_EQ(*company.featureLoads, featureBefore) << testCase.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
