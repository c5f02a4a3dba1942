// Saving on a pipeline stage: a lead, a tender and its planning project's details, through a
// recording stand-in of the pre-construction records and through the company's real records, and
// what a failed attempt leaves for the next.
#include "project_form_fixture.h"

#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/projects/presentation/project_form_saving.h"

#include <QToolButton>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

using Field = ProjectFormField;

// Compared whole with the snack bar text, so a change of wording or punctuation in the form has to
// be made here too.
const QString kPipelineRetryMessage =
    QStringLiteral("Could not finish saving. Your entries are still here. Try again.");

// Each method finishes without suspending and with a fixed answer, so the order in calls is the
// order in which the form asked. The tests read the public fields directly once a save has ended.
struct RecordingPreconstruction final : PreconstructionRepository {
    // One label per recorded call, in order, including a tender call that goes on to throw.
    // findTenderIdForProject adds none, so a lookup does not disturb the expected lists.
    QStringList calls;
    std::vector<ManualLeadRequest> leads;
    std::vector<TenderFromLeadRequest> tenders;
    std::vector<std::pair<QString, Json>> tenderUpdates;
    std::vector<LeadActionJournalRequest> journal;
    // Handed back as the tender's planning project. It has to be set before the save; left alone,
    // the tender answers with an empty id.
    QString planningProjectId;
    // How many tender calls throw before one succeeds. With 1, the first call throws and leaves 0,
    // and the second returns "tender-1".
    int tenderFailuresLeft = 0;

    QCoro::Task<Json> createManualLead(ManualLeadRequest request) override {
        calls.append(QStringLiteral("lead"));
        leads.push_back(request);
        co_return Json{{"id", "lead-1"}};
    }
    QCoro::Task<Json> receiveTenderFromLead(TenderFromLeadRequest request) override {
        calls.append(QStringLiteral("tender"));
        // Recorded before the failure check, so a refused attempt still counts in both calls and
        // tenders.
        tenders.push_back(request);
        if (tenderFailuresLeft > 0) {
            --tenderFailuresLeft;
            throw std::runtime_error("tender insert refused");
        }
        co_return Json{{"id", "tender-1"}, {"planning_project_id", planningProjectId.toStdString()}};
    }
    QCoro::Task<std::optional<QString>> findTenderIdForProject(QString) override { co_return std::nullopt; }
    // The two optional arguments are unnamed and go unrecorded; a test can check only the tender
    // id and the values.
    QCoro::Task<void> updateTender(QString tenderId, Json values, std::optional<QString>,
                                   std::optional<QString>) override {
        calls.append(QStringLiteral("update tender"));
        tenderUpdates.emplace_back(tenderId, values);
        co_return;
    }
    QCoro::Task<LeadActionJournalEntry> addLeadActionJournalEntry(LeadActionJournalRequest request) override {
        calls.append(QStringLiteral("journal"));
        journal.push_back(request);
        // Only the id and the summary are filled in; the entry's other members keep their
        // defaults.
        LeadActionJournalEntry entry;
        entry.id = QStringLiteral("entry");
        entry.summary = request.summary;
        co_return entry;
    }
};

// Opens the form on a pipeline stage. Saving goes to the company's real records unless
// useRecordingRecords is called first.
struct PipelineCompany : FormCompany {
    std::shared_ptr<RecordingPreconstruction> records = std::make_shared<RecordingPreconstruction>();

    // Call this before openStage, which makes the saver from the container.
    void useRecordingRecords() {
        // The provider is given a pointer to the interface, but it shares ownership of the same
        // object, so the test goes on reading through records what the form wrote.
        container.overrideWithValue(preconstructionRepositoryProvider,
                                    std::shared_ptr<PreconstructionRepository>(records));
    }

    // Opens the form at the given stage and unfolds its sections, so that the tests can type into
    // fields in any of them.
    ProjectFormSheet& openStage(const QString& stage) {
        realSaver = projectFormSaver(container);
        ProjectFormSheet& form =
            openSettled({.workspaceId = workspaceId, .mobile = true, .creationStage = stage});
        for (QToolButton* head : form.findChildren<QToolButton*>(QStringLiteral("projectFormSectionTitle"))) {
            // A click toggles a checkable head, so one that is already open is left alone;
            // clicking it would fold the section away.
            if (head->isCheckable() && !head->isChecked()) {
                QTest::mouseClick(head, Qt::LeftButton);
            }
        }
        return form;
    }

    // The id of the owner's membership row in this workspace, not the user id: a lead names its
    // owner by membership.
    QString ownerMemberId() const {
        return fixture.sqlValue(QStringLiteral("SELECT id::text FROM workspace_members WHERE workspace_id = "
                                               "$1::uuid AND user_id = $2::uuid"),
                                {workspaceId, owner.id});
    }

    // Clicks save; what the form (or, once closed, the window) then says.
    QString saveAndReadMessage() {
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        // Waits for the message and for the end of saving, so that a following save is not clicked
        // while this one still runs. If the time runs out, whatever text is there is returned and
        // the caller's comparison fails.
        waitFor([&] { return !snackBarText(&window).isEmpty() && !sheet->controller().isSaving(); }, 15000);
        const QString said = snackBarText(&window);
        // The bars are removed once read; a leftover one would satisfy the wait of the next save
        // at once and return the old message. findChildren gives a separate list, so deleting
        // inside the loop does not disturb it.
        for (auto* bar : window.findChildren<QWidget*>(QStringLiteral("snackBar"))) {
            delete bar;
        }
        return said;
    }
};

// The lead comes first because the tender carries its id, and the tender precedes its update for
// the same reason. The two journal entries close the sequence.
TEST(ProjectPipelineSaving, tenderSubmittedWritesTheLeadTenderPlanningDetailsAndJournal) {
    PipelineCompany company;
    const Project planning = company.project(QStringLiteral("Barn planning"));
    company.records->planningProjectId = planning.id;
    company.useRecordingRecords();
    company.openStage(QStringLiteral("Tender Submitted"));
    // The spaces around these entries are deliberate: "  Barn conversion " has to arrive as "Barn
    // conversion", and the other padded fields likewise.
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("  Barn conversion "));
    QTest::keyClicks(company.box(Field::ClientName), QStringLiteral(" Hill Farm "));
    QTest::keyClicks(company.box(Field::ClientContactName), QStringLiteral(" Ann Hill "));
    QTest::keyClicks(company.box(Field::JobNumber), QStringLiteral(" J-42 "));
    QTest::keyClicks(company.box(Field::NextAction), QStringLiteral(" Call back "));
    QTest::keyClicks(company.box(Field::Sector), QStringLiteral("Residential"));
    company.pick(ProjectFormDate::FollowUp, QDate(2026, 3, 2));
    company.pick(ProjectFormDate::LastContact, QDate(2026, 2, 20));

    EXPECT_EQ(
        company.saveAndReadMessage(),
        QStringLiteral("Project added to desktop as Tender Submitted. Its lead and contact details have been "
                       "retained."));
    EXPECT_FALSE(company.sheet->isVisible());
    const RecordingPreconstruction& records = *company.records;
    // The list comparison holds both order and number, so a repeated or additional call fails
    // here.
    EXPECT_EQ(records.calls,
              (QStringList{QStringLiteral("lead"), QStringLiteral("tender"), QStringLiteral("update tender"),
                           QStringLiteral("journal"), QStringLiteral("journal")}));
    ASSERT_EQ(records.leads.size(), 1u);
    const ManualLeadRequest& lead = records.leads.front();
    EXPECT_EQ(lead.name, QStringLiteral("Barn conversion"));
    EXPECT_EQ(lead.clientName, QStringLiteral("Hill Farm"));
    EXPECT_EQ(lead.nextAction, QStringLiteral("Call back"));
    EXPECT_EQ(lead.ownerMemberId, company.ownerMemberId());
    EXPECT_EQ(lead.workspaceId, company.workspaceId);
    EXPECT_EQ(lead.sector, QStringLiteral("Residential"));
    // No value was entered in the form, and the lead and the tender both get 0 for it.
    EXPECT_EQ(lead.estimatedValue, 0);
    // The typed " J-42 " reaches the lead trimmed, as a labelled line in its notes.
    EXPECT_EQ(lead.notes, QStringLiteral("Job Number: J-42"));
    ASSERT_EQ(records.tenders.size(), 1u);
    EXPECT_EQ(records.tenders.front().leadId, QStringLiteral("lead-1"));
    EXPECT_EQ(records.tenders.front().tenderName, QStringLiteral("Barn conversion"));
    EXPECT_EQ(records.tenders.front().tenderValue, 0);
    // Set on a first attempt as well, not only when a save is tried again.
    EXPECT_TRUE(records.tenders.front().reuseExisting);
    ASSERT_EQ(records.tenderUpdates.size(), 1u);
    EXPECT_EQ(records.tenderUpdates.front().first, QStringLiteral("tender-1"));
    // The whole object is compared, so a further key in the update would fail as much as a wrong
    // value.
    EXPECT_EQ(records.tenderUpdates.front().second, (Json{{"status", "submitted"}, {"progress", 1.0}}));
    // The next action and the last contact become separate entries: the first looks ahead with a
    // due date, the second records a past contact and has none. The size is asserted because both
    // are indexed below.
    ASSERT_EQ(records.journal.size(), 2u);
    EXPECT_FALSE(records.journal[0].contacted);
    EXPECT_EQ(records.journal[0].summary, QStringLiteral("Call back"));
    // Only the date is compared; the time of day the form attaches is left open.
    EXPECT_EQ(records.journal[0].followUpDueAt->date(), QDate(2026, 3, 2));
    EXPECT_TRUE(records.journal[1].contacted);
    EXPECT_EQ(records.journal[1].summary, QStringLiteral("Client contact recorded during project setup."));
    EXPECT_EQ(records.journal[1].contactName, std::optional<QString>(QStringLiteral("Ann Hill")));
    EXPECT_EQ(records.journal[1].recordedAt->date(), QDate(2026, 2, 20));
    EXPECT_FALSE(records.journal[1].followUpDueAt.has_value());
    // The planning project took the job number; its setup details hold the sector.
    EXPECT_EQ(company.column(planning.id, QStringLiteral("job_number")), QStringLiteral("J-42"));
}

// The form has to remember the lead it created before the tender failed. The second save starts
// again at the tender, which gives one lead and two tender calls over both attempts.
TEST(ProjectPipelineSaving, aRetryAfterAFailedTenderWritesNoSecondLead) {
    PipelineCompany company;
    company.records->tenderFailuresLeft = 1;
    company.useRecordingRecords();
    company.openStage(QStringLiteral("Tendering"));
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Depot"));
    EXPECT_EQ(company.saveAndReadMessage(), kPipelineRetryMessage);
    EXPECT_TRUE(company.sheet->isVisible());
    // Without an enabled button the second click would do nothing and no retry could happen.
    EXPECT_TRUE(company.sheet->saveButton()->isEnabled());
    EXPECT_EQ(company.box(Field::Name)->text(), QStringLiteral("Depot"));

    EXPECT_EQ(company.saveAndReadMessage(),
              QStringLiteral("Project added to desktop as Tendering. Its lead and contact details have been "
                             "retained."));
    EXPECT_EQ(company.records->calls,
              (QStringList{QStringLiteral("lead"), QStringLiteral("tender"), QStringLiteral("tender")}));
}

// useRecordingRecords is not called here, so the save runs through the real repository and the
// result is read back with SQL.
TEST(ProjectPipelineSaving, aSubmittedTenderReachesTheCompanysRecordsWithItsPlanningProjectAndJournal) {
    PipelineCompany company;
    company.openStage(QStringLiteral("Tender Submitted"));
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Mill refit"));
    QTest::keyClicks(company.box(Field::ClientName), QStringLiteral("Mill Trust"));
    QTest::keyClicks(company.box(Field::ClientContactName), QStringLiteral("Ann Hill"));
    QTest::keyClicks(company.box(Field::JobNumber), QStringLiteral("J-77"));
    QTest::keyClicks(company.box(Field::NextAction), QStringLiteral("Chase the decision"));
    company.pick(ProjectFormDate::FollowUp, QDate(2026, 3, 2));
    company.pick(ProjectFormDate::LastContact, QDate(2026, 2, 20));
    EXPECT_EQ(
        company.saveAndReadMessage(),
        QStringLiteral("Project added to desktop as Tender Submitted. Its lead and contact details have been retained."));

    const QString ws = company.workspaceId;
    // Joins the fields of all three rows into one text. A null in any of them makes the whole text
    // null, and a missing tender or planning project gives no row, so either fails the comparison.
    // The opportunity's stage stays "tendering" while its tender is "submitted", and next_action
    // holds the summary of the contact, the entry written last.
    EXPECT_EQ(company.fixture.sqlValue(
                  QStringLiteral("SELECT o.stage || '/' || o.canonical_name || '/' || o.next_action || '/' || t.status || '/' || "
                                 "t.progress || '/' || p.project_visibility || '/' || p.project_name || '/' || p.job_number "
                                 "FROM intelligence_opportunities o JOIN intelligence_tenders t ON t.opportunity_id = o.id "
                                 "JOIN projects p ON p.id = t.planning_project_id WHERE o.workspace_id = $1::uuid"),
                  {ws}),
              QStringLiteral("tendering/Mill refit/Client contact recorded during project setup./submitted/1/"
                             "tender_workspace/Mill refit/J-77"));
    // Sorted by created_at, not by order of writing: the contact is written after the next action,
    // as the recorded calls above show, yet is expected first here.
    const Json journal = company.fixture.sql(
        QStringLiteral("SELECT activity_type, summary FROM intelligence_pursuit_activities WHERE workspace_id = $1::uuid "
                       "ORDER BY created_at"),
        {ws});
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(json::textOr(journal[0]["activity_type"]), QStringLiteral("contact"));
    // Only the beginning is compared, because a marker with further contact details follows the
    // summary on its own line.
    EXPECT_TRUE(json::textOr(journal[0]["summary"]).startsWith(QStringLiteral("Client contact recorded during project setup.\n[[corvane-contact:")));
    EXPECT_EQ(json::textOr(journal[1]["summary"]), QStringLiteral("Chase the decision"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
