// What a status change and a defects stage change ask for, record, allow and say.
#include "features/dashboard/domain/status_change/defects_workflow_change.h"
#include "features/dashboard/domain/status_change/project_status_change.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::projects::CompletionEvidenceType;
using corvane::projects::DefectsWorkflowStage;
using corvane::projects::ProjectCompletionEvidence;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// Documents built here differ only in their storage path, which is what the tests below use to
// tell them apart.
ProjectCompletionEvidence statusRuleDocument(const char* path) {
    ProjectCompletionEvidence document;
    document.type = CompletionEvidenceType::Handover;
    document.fileName = QStringLiteral("handover.pdf");
    document.storagePath = QString::fromLatin1(path);
    document.uploadedAt = *DateTime::parse(QStringLiteral("2026-03-01T10:00:00Z"));
    return document;
}

// Tries each pair of statuses, including a status with itself, so a newly added status is covered
// without a change here. Direction matters: going from Defects Period back to Active asks for
// nothing.
TEST(StatusChangeRules, onlyAnActiveProjectMovingIntoItsDefectsPeriodIsAskedForEvidence) {
    for (const ProjectStatus from : projects::allProjectStatuses()) {
        for (const ProjectStatus to : projects::allProjectStatuses()) {
            EXPECT_EQ(statusChangeAsksForEvidence(from, to), from == ProjectStatus::Active && to == ProjectStatus::DefectsPeriod)
                << projects::projectStatusLabel(from).toStdString() << " -> " << projects::projectStatusLabel(to).toStdString();
        }
    }
}

// The order of the labels is checked as well as the set, as it is the order in which the user sees
// them.
TEST(StatusChangeRules, theEvidenceDialogOffersTheSevenCompletionKindsAndTrimsTheReference) {
    const QList<CompletionEvidenceType> offered = offeredCompletionEvidenceTypes();
    QStringList labels;
    for (const CompletionEvidenceType type : offered) {
        labels.append(projects::completionEvidenceTypeLabel(type));
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Practical Completion Certificate"), QStringLiteral("Completion Certificate"),
                                   QStringLiteral("Taking-Over Certificate"), QStringLiteral("Handover Certificate"),
                                   QStringLiteral("Non-Completion Certificate"), QStringLiteral("Client / Contract Administrator Letter"),
                                   QStringLiteral("Other completion evidence")}));
    // Spaces at both ends go, while a reference made only of spaces and tabs becomes no reference
    // rather than an empty string.
    EXPECT_EQ(completionEvidenceReference(QStringLiteral("  PC-01 ")), QStringLiteral("PC-01"));
    EXPECT_EQ(completionEvidenceReference(QStringLiteral("   \t")), std::nullopt);
    EXPECT_EQ(completionEvidenceDateText(std::nullopt), QStringLiteral("Add document date (optional)"));
    // Day comes before month: 4 March 2026 reads 04/03/2026.
    EXPECT_EQ(completionEvidenceDateText(QDate(2026, 3, 4)), QStringLiteral("Document date: 04/03/2026"));
}

// The current day is passed in, so the fallback can be tested with a fixed date. Each step below
// adds a source that ranks above the one before it.
TEST(StatusChangeRules, theDatePickerOpensOnTheChosenDateThenTheHandoverDatesThenToday) {
    const QDate today(2026, 5, 1);
    projects::Project project;
    project.proposedHandoverDate = DateTime::fromDate(QDate(2026, 6, 30));
    // Only the proposed date is set, and it wins over the current day.
    EXPECT_EQ(completionEvidenceInitialDate(std::nullopt, project, today), QDate(2026, 6, 30));
    project.forecastHandoverDate = DateTime::fromDate(QDate(2026, 7, 15));
    // With both handover dates set the forecast wins: 15 July rather than 30 June.
    EXPECT_EQ(completionEvidenceInitialDate(std::nullopt, project, today), QDate(2026, 7, 15));
    // A date already chosen beats both, even though it lies before the current day.
    EXPECT_EQ(completionEvidenceInitialDate(QDate(2026, 2, 2), project, today), QDate(2026, 2, 2));
    // A missing project and a project without handover dates both end at the current day.
    EXPECT_EQ(completionEvidenceInitialDate(std::nullopt, std::nullopt, today), today);
    EXPECT_EQ(completionEvidenceInitialDate(std::nullopt, projects::Project{}, today), today);
}

// Follows a selection through its two steps: completionEvidenceRecord joins it with its storage
// path and time, then withCompletionEvidence returns a workflow with that record added.
TEST(StatusChangeRules, theEvidenceIsAppendedLastWithItsUploadTimeAndTheStageAndDateStay) {
    projects::DefectsWorkflowState workflow;
    workflow.stage = DefectsWorkflowStage::MeetingScheduled;
    workflow.scheduledDate = DateTime::fromDate(QDate(2026, 4, 9));
    workflow.handoverDocuments = {statusRuleDocument("p/completion-evidence/1-old.pdf")};
    CompletionEvidenceSelection selection;
    selection.type = CompletionEvidenceType::TakingOver;
    selection.fileName = QStringLiteral("Taking over.pdf");
    selection.bytes = QByteArrayLiteral("%PDF-1.4");
    // Differs from the upload day, 1 May, so a record that mixed up the document's date and its
    // upload time would fail.
    selection.certificateDate = QDate(2026, 4, 30);
    const DateTime now = *DateTime::parse(QStringLiteral("2026-05-01T09:30:00Z"));
    const ProjectCompletionEvidence record = completionEvidenceRecord(selection, QStringLiteral("p/completion-evidence/2-new.pdf"), now);
    // The result is a new value and the input stays as it was, which lets the checks below compare
    // the two.
    const projects::DefectsWorkflowState updated = withCompletionEvidence(workflow, record, now);
    ASSERT_EQ(updated.handoverDocuments.size(), 2);
    EXPECT_EQ(updated.handoverDocuments.front(), workflow.handoverDocuments.front());
    const ProjectCompletionEvidence& added = updated.handoverDocuments.back();
    EXPECT_EQ(added.type, CompletionEvidenceType::TakingOver);
    EXPECT_EQ(added.fileName, QStringLiteral("Taking over.pdf"));
    EXPECT_EQ(added.storagePath, QStringLiteral("p/completion-evidence/2-new.pdf"));
    EXPECT_EQ(added.uploadedAt, now);
    EXPECT_EQ(added.certificateDate->date(), QDate(2026, 4, 30));
    // The selection had no reference, and the record must keep it absent rather than store an
    // empty one.
    EXPECT_EQ(added.reference, std::nullopt);
    // The workflow's own update time moves with the added document, though neither its stage nor
    // its date changed.
    EXPECT_EQ(updated.updatedAt, now);
    EXPECT_EQ(updated.stage, DefectsWorkflowStage::MeetingScheduled);
    EXPECT_EQ(updated.scheduledDate, workflow.scheduledDate);
    EXPECT_EQ(projectStatusChangedMessage(QStringLiteral("Quay Street"), ProjectStatus::DefectsPeriod),
              QStringLiteral("Quay Street moved to Defects Period."));
    EXPECT_EQ(projectStatusFailureMessage(QStringLiteral("Offline")), QStringLiteral("Project status could not be updated. Offline"));
}

// Checks the notice and the save rule side by side, so the text a user reads and the gate behind
// it cannot drift apart.
TEST(DefectsStageRules, theCompletedNoticeReadsAndGatesAsTheSnagsAndDocumentsAllow) {
    const struct {
        const char* name;
        int documents;
        int snags;
        bool passes;
        const char* text;
    } cases[] = {
        {"cleared with evidence", 1, 0, true,
         "Close-out checks passed. Saving will move the project to Completed with its evidence retained."},
        {"cleared without evidence", 0, 0, false, "Add completion or handover evidence before completing the project."},
        {"one snag reads singular", 2, 1, false, "1 defect still requires sign-off. Close them before completing the project."},
        {"two snags read plural", 0, 2, false, "2 defects still require sign-off. Close them before completing the project."},
    };
    // The last case has neither evidence nor a clear snag list, and the text speaks of the snags:
    // open defects are reported before missing documents.
    for (const auto& testCase : cases) {
        QList<ProjectCompletionEvidence> documents;
        for (int i = 0; i < testCase.documents; ++i) {
            // The same document may repeat, since only the number of documents counts for the
            // notice.
            documents.append(statusRuleDocument("p/completion-evidence/1-a.pdf"));
        }
        const auto notice = defectsCompletionNotice(DefectsWorkflowStage::Completed, testCase.documents, testCase.snags);
        ASSERT_TRUE(notice) << testCase.name;
        EXPECT_EQ(notice->passes, testCase.passes) << testCase.name;
        EXPECT_EQ(notice->text, QString::fromLatin1(testCase.text)) << testCase.name;
        // No date is passed, which shows that Completed can be saved without one.
        EXPECT_EQ(canSaveDefectsStage(DefectsWorkflowStage::Completed, std::nullopt, documents, testCase.snags),
                  testCase.passes)
            << testCase.name;
    }
    for (const DefectsWorkflowStage stage : {DefectsWorkflowStage::ArrangeMeeting, DefectsWorkflowStage::MeetingScheduled,
                                             DefectsWorkflowStage::SnaggingArranged}) {
        // Neither missing evidence nor three open snags matters before the Completed stage, so
        // there is no notice at all.
        EXPECT_FALSE(defectsCompletionNotice(stage, 0, 3));
    }
}

// Two rules meet here: canSaveDefectsStage refuses a booked stage without a date, and
// defectsWorkflowResult drops the date for the other stages.
TEST(DefectsStageRules, theBookedStagesNeedADateAndOnlyTheyKeepIt) {
    const QDate date(2026, 6, 12);
    EXPECT_FALSE(canSaveDefectsStage(DefectsWorkflowStage::MeetingScheduled, std::nullopt, {}, 4));
    EXPECT_FALSE(canSaveDefectsStage(DefectsWorkflowStage::SnaggingArranged, std::nullopt, {}, 0));
    // Four open snags do not hold back a booked stage, as they gate completion alone.
    EXPECT_TRUE(canSaveDefectsStage(DefectsWorkflowStage::SnaggingArranged, date, {}, 4));
    EXPECT_TRUE(canSaveDefectsStage(DefectsWorkflowStage::ArrangeMeeting, std::nullopt, {}, 4));
    EXPECT_EQ(defectsScheduledDateText(std::nullopt), QStringLiteral("Select scheduled date"));
    EXPECT_EQ(defectsScheduledDateText(date), QStringLiteral("12/06/2026"));

    const DateTime now = *DateTime::parse(QStringLiteral("2026-05-01T09:30:00Z"));
    const QList<ProjectCompletionEvidence> documents{statusRuleDocument("p/completion-evidence/1-a.pdf"),
                                                     statusRuleDocument("p/completion-evidence/2-b.pdf")};
    // The same date is offered to each stage, so whether it survives depends on the stage alone.
    // Checking against defectsStageTakesDate keeps the dialog's question and the stored result in
    // step.
    for (const DefectsWorkflowStage stage : projects::allDefectsWorkflowStages()) {
        const projects::DefectsWorkflowState result = defectsWorkflowResult(stage, date, documents, now);
        EXPECT_EQ(result.stage, stage);
        EXPECT_EQ(result.scheduledDate.has_value(), defectsStageTakesDate(stage));
        EXPECT_EQ(result.updatedAt, now);
        EXPECT_EQ(result.handoverDocuments, documents);
    }
    // Only a booked stage names its date; the project's name is passed but not used in this
    // message.
    EXPECT_EQ(defectsWorkflowChangedMessage(defectsWorkflowResult(DefectsWorkflowStage::MeetingScheduled, date, {}, now),
                                            QStringLiteral("Quay")),
              QStringLiteral("Defects stage updated to Meeting scheduled for 12/06/2026."));
    // Completion has its own wording, which names the project instead of the stage.
    EXPECT_EQ(defectsWorkflowChangedMessage(defectsWorkflowResult(DefectsWorkflowStage::Completed, date, documents, now),
                                            QStringLiteral("Quay")),
              QStringLiteral("Quay completed and removed from the Defects section."));
}

// These paths name the documents that a dialog run added on top of what was there before, so a
// caller can tell new files from old ones.
TEST(DefectsStageRules, theAddedPathsAreTheResultsNewDocumentsInItsOrder) {
    projects::DefectsWorkflowState previous;
    previous.handoverDocuments = {statusRuleDocument("p/a.pdf"), statusRuleDocument("p/b.pdf")};
    // Starts as a copy, so the first check covers a result without additions and must give an
    // empty list.
    projects::DefectsWorkflowState result = previous;
    EXPECT_TRUE(addedHandoverPaths(previous, result).isEmpty());
    // d is added before c on purpose: a result sorted by path would give c first and fail.
    result.handoverDocuments.append(statusRuleDocument("p/d.pdf"));
    result.handoverDocuments.append(statusRuleDocument("p/c.pdf"));
    EXPECT_EQ(addedHandoverPaths(previous, result), (QStringList{QStringLiteral("p/d.pdf"), QStringLiteral("p/c.pdf")}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
