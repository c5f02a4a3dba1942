// The design record editor over a register, saving to the local backend.
#include "features/design/presentation/design_record_editor.h"

#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"

#include "backend/support/backend_fixture.h"
#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// A company project whose admin may approve design and whose editor may only edit it, with a
// dark window standing in for the register page.
struct EditorProject {
    // Declared first because the members below are created through it, in the order they stand
    // here.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(QStringLiteral("editor-admin"));
    TestUser editor = fixture.createUser(QStringLiteral("editor-member"));
    QString workspaceId = fixture.createWorkspace(admin, QStringLiteral("Editor Build"));
    QString projectId = fixture.createProject(workspaceId, QStringLiteral("Quay Street"));
    // A connection of its own for preparing and checking records. It stays signed in as the admin,
    // so a test can look at the stored state even when the editor's client has fewer rights or
    // reaches no backend.
    std::unique_ptr<backend::SupabaseClient> adminClient = corvane::testing::makeClient();
    // The client the editor itself uses, chosen by the constructor. The container holds only a raw
    // pointer to it, so it is declared earlier and outlives the container.
    std::unique_ptr<backend::SupabaseClient> client;
    ProviderContainer container;
    QWidget page;
    // The editor's answer. Empty means it has not closed yet, true that it saved, false that it
    // was cancelled. It is shared with the running task, which may write it after open() has
    // returned.
    std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();

    // Whose rights the editor's client carries. Unreachable affects that client alone; the fixture
    // and the admin's client still reach the backend.
    enum class Caller { Admin, Editor, Unreachable };

    explicit EditorProject(Caller caller = Caller::Admin) {
        const QString editorMember = fixture.addMember(workspaceId, editor, Json{{"company_role", "user"}});
        // The assignment lets the editor view and change this project's design, but gives no right
        // to approve.
        fixture.insert(QStringLiteral("project_assignments"),
                       Json{{"project_id", projectId.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                            {"member_id", editorMember.toStdString()}, {"user_id", editor.id.toStdString()},
                            {"can_view", true}, {"can_edit", true}});
        corvane::testing::callAs(*adminClient, admin.token);
        if (caller == Caller::Unreachable) {
            // Nothing listens on this port: the backend is down.
            backend::SupabaseClientOptions options;
            options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
            options.anonKey = QStringLiteral("anon");
            // Keeps the session in memory, so this client leaves nothing stored on the machine.
            options.sessionStorage = std::make_shared<MemorySecureStorage>();
            client = std::make_unique<backend::SupabaseClient>(options);
        } else {
            client = corvane::testing::makeClient();
            corvane::testing::callAs(*client, caller == Caller::Admin ? admin.token : editor.token);
        }
        // Has to precede open(), since the editor finds its client through the container.
        container.overrideWithValue(auth::supabaseProvider, client.get());
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(1000, 860);
        page.show();
    }

    // A record in memory only, with an id of its own, so that a test can find it again after
    // storing. Owner, status, version and the rest keep their defaults until the test sets them.
    DesignRecord record(DesignRecordKind kind, const QString& title) const {
        DesignRecord made;
        made.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        made.projectId = projectId;
        made.kind = kind;
        made.title = title;
        return made;
    }
    // Stores the record as the admin and gives it back as stored.
    DesignRecord store(const DesignRecord& made) const {
        // Reading the record back matters: the stored version comes with it, and a later save with
        // an old version is refused. If the record is not there, value() throws and the test
        // fails.
        const DesignRepository repository(*adminClient);
        corvane::testing::run(repository.save(made));
        return storedById(made.id).value();
    }
    // Searches the project's whole list, as these tests hold only a handful of records. An id that
    // is not found gives an empty optional.
    std::optional<DesignRecord> storedById(const QString& id) const {
        const DesignRepository repository(*adminClient);
        for (const DesignRecord& stored : corvane::testing::run(repository.records(projectId))) {
            if (stored.id == id) {
                return stored;
            }
        }
        return std::nullopt;
    }
    QList<DesignRecord> stored() const {
        const DesignRepository repository(*adminClient);
        return corvane::testing::run(repository.records(projectId));
    }

    // Opens the editor as the register does and waits for it.
    DesignRecordEditor* open(DesignRecordKind kind, std::optional<DesignRecord> existing, bool canApprove) {
        DesignRecordEditorInputs inputs;
        inputs.projectId = projectId;
        inputs.kind = kind;
        inputs.record = std::move(existing);
        inputs.canApprove = canApprove;
        // The lambda captures nothing on purpose: captures live in the lambda object, which is
        // gone once open() returns, while the task is still suspended. Parameters taken by value
        // are copied into the coroutine's frame. The container and the page are only referred to
        // and must outlive the task.
        auto opened = [](ProviderContainer& sources, DesignRecordEditorInputs given, QWidget* over,
                         std::shared_ptr<std::optional<bool>> answer) -> QCoro::Task<void> {
            *answer = co_await editDesignRecord(sources, std::move(given), over);
        };
        // Not awaited, because the task ends only when the editor closes, and the test has yet to
        // fill it in.
        fireAndForget(opened(container, std::move(inputs), &page, result));
        DesignRecordEditor* dialog = nullptr;
        // Should the editor not appear in time, the caller gets the last search result, possibly
        // null, and asserts on it.
        waitFor([&] {
            dialog = page.findChild<DesignRecordEditor*>();
            return dialog && dialog->isVisible();
        });
        return dialog;
    }
    QString shot(DesignRecordEditor* dialog, const QString& name) {
        // A pause of 150 ms in which events run, so that the picture shows the finished window.
        waitFor([] { return false; }, 150);
        return corvane::testing::saveScreenshot(dialog, name);
    }
};

// Each ASSERT in this helper ends the helper only; the calling test goes on. Clicking a disabled
// button is reported here, since Qt would otherwise drop the click silently.
void click(QAbstractButton* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // The delay runs before the press and the release, so a busy state set by the click can be
    // checked as soon as this returns.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center(), QApplication::doubleClickInterval() + 50);
}

// Replaces the text through key events, as typing does, so the field reports an edit by the user;
// setText would not emit textEdited. An empty text leaves the field cleared.
void retype(QLineEdit* input, const QString& text) {
    ASSERT_TRUE(input);
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClicks(input, text);
}

void choose(QComboBox* box, const QString& text) {
    ASSERT_TRUE(box);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // Setting the index in code does not emit activated, which Qt reserves for a choice made by
    // the user. It is therefore emitted by hand, after the index has changed, so that a handler
    // sees the new choice.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int index = 0; index < box->count(); ++index) {
        items << box->itemText(index);
    }
    return items;
}

// Follows a new record from the empty form to the database, including the choice of a date and the
// locked state while saving.
TEST(DesignRecordEditor, aNewRecordIsStoredUnderAFreshRandomId) {
    EditorProject project;
    QPointer<DesignRecordEditor> dialog = project.open(DesignRecordKind::Deliverable, std::nullopt, true);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New design deliverables"));
    EXPECT_EQ(dialog->width(), 650);
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("designEditorReviewNote")));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("designEditorLabel_title"))->text(),
              QStringLiteral("Design deliverables \u2014 title"));
    EXPECT_EQ(itemsOf(dialog->stageChoice()).first(), QStringLiteral("Not assigned"));
    // "Not assigned" and eight stages.
    EXPECT_EQ(dialog->stageChoice()->count(), 9);
    EXPECT_EQ(dialog->statusChoice()->currentText(), QStringLiteral("Open"));
    EXPECT_EQ(dialog->statusChoice()->count(), 8);
    EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("designEditorReviewerLine")));
    EXPECT_EQ(dialog->dateLabel()->text(), QStringLiteral("Required date / meeting date"));
    // The responsibilities are loaded after the editor opens, and the choice appears only once
    // they are there. The project holds no records yet, so the entry for no link is the only one.
    ASSERT_TRUE(waitFor([&] { return dialog->responsibilityChoice()->isVisible(); }));
    EXPECT_EQ(itemsOf(dialog->responsibilityChoice()), QStringList{QStringLiteral("No linked responsibility")});

    retype(dialog->textInput(QStringLiteral("title")), QStringLiteral("General arrangement drawings"));
    retype(dialog->textInput(QStringLiteral("reference")), QStringLiteral("GA-100"));
    choose(dialog->stageChoice(), QStringLiteral("3 - Spatial Coordination"));
    click(dialog->chooseDateButton());
    QDialog* picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The picker opens as a dialog of its own below the editor and is looked up again on each
        // round until it is visible.
        picker = dialog->findChild<QDialog*>(QStringLiteral("corvaneDatePicker"));
        return picker && picker->isVisible();
    }));
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    EXPECT_EQ(calendar->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    // The selection alone changes nothing in the editor; the date is taken over when the picker is
    // confirmed.
    calendar->setSelectedDate(QDate(2025, 3, 5));
    click(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")));
    // Day before month and no leading zeros: 5 March 2025 reads 5/3/2025.
    ASSERT_TRUE(waitFor([&] { return dialog->dateLabel()->text() == QStringLiteral("5/3/2025"); }));
    project.shot(dialog, QStringLiteral("design-editor-new"));

    click(dialog->saveButton());
    // Checked without a wait, while the save is still under way: every input tested here is
    // locked, so the entries cannot drift from what was sent.
    EXPECT_EQ(dialog->saveButton()->text(), QStringLiteral("Saving\u2026"));
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_FALSE(dialog->textInput(QStringLiteral("title"))->isEnabled());
    EXPECT_FALSE(dialog->notesInput()->isEnabled());
    EXPECT_FALSE(dialog->statusChoice()->isEnabled());
    EXPECT_FALSE(dialog->chooseDateButton()->isEnabled());
    // The answer is set only after the editor has finished, so the stored records can be read from
    // here on.
    ASSERT_TRUE(waitFor([&] { return project.result->has_value(); }));
    EXPECT_TRUE(project.result->value());
    const QList<DesignRecord> stored = project.stored();
    ASSERT_EQ(stored.size(), 1);
    // The test gave no id, so the editor made this one. The version read from the text shows that
    // it is a random UUID.
    EXPECT_EQ(QUuid::fromString(stored[0].id).version(), QUuid::Random);
    EXPECT_EQ(stored[0].title, QStringLiteral("General arrangement drawings"));
    EXPECT_EQ(stored[0].reference, QStringLiteral("GA-100"));
    EXPECT_EQ(stored[0].ribaStage, DesignStage::Coordination);
    EXPECT_EQ(stored[0].dueDate, QDate(2025, 3, 5));
    EXPECT_EQ(stored[0].status, DesignRecordStatus::Open);
}

TEST(DesignRecordEditor, anIssuedRecordStartsAgainAtOpenAndIsStoredSo) {
    EditorProject project;
    DesignRecord issued = project.record(DesignRecordKind::Coordinated, QStringLiteral("Coordinated services model"));
    // Person, evidence, reference and revision are all filled in, as the editor's review rules ask
    // of issued information.
    issued.owner = QStringLiteral("Ava Stone");
    issued.evidence = QStringLiteral("https://docs.example.test/model");
    issued.reference = QStringLiteral("M-01");
    issued.revision = QStringLiteral("C1");
    issued.status = DesignRecordStatus::Issued;
    // Replaced by the stored copy, so that the editor starts from the version the backend holds.
    issued = project.store(issued);
    QPointer<DesignRecordEditor> dialog = project.open(issued.kind, issued, true);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit design record"));
    const auto* note = dialog->findChild<QLabel*>(QStringLiteral("designEditorReviewNote"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), QStringLiteral("Changes require a fresh review. The previously approved revision stays in the history."));
    // The editor starts at Open although the record it was given is issued: an edit has to pass
    // review again.
    EXPECT_EQ(dialog->statusChoice()->currentText(), QStringLiteral("Open"));
    EXPECT_EQ(dialog->textInput(QStringLiteral("owner"))->text(), QStringLiteral("Ava Stone"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("designEditorLabel_notes"))->text(),
              QStringLiteral("Scope, responsibilities, dependencies and notes"));
    // The link to a responsibility is not offered for this kind, and the accessor gives null.
    EXPECT_FALSE(dialog->responsibilityChoice());
    project.shot(dialog, QStringLiteral("design-editor-issued"));
    // Saved without touching any field, so the new status can come only from the reset on opening.
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return project.result->has_value(); }));
    EXPECT_TRUE(project.result->value());
    EXPECT_EQ(project.storedById(issued.id)->status, DesignRecordStatus::Open);
}

TEST(DesignRecordEditor, withoutTheApproveRightNoReviewStatusIsOffered) {
    // The caller's rights and the canApprove flag passed to open() go together here: a member who
    // may edit but not approve.
    EditorProject project(EditorProject::Caller::Editor);
    DesignRecord approved = project.record(DesignRecordKind::Meeting, QStringLiteral("Design team meeting 4"));
    approved.owner = QStringLiteral("Ava Stone");
    approved.evidence = QStringLiteral("Minutes 4");
    approved.status = DesignRecordStatus::Approved;
    // Stored by the admin, as the editor has no right to approve.
    approved = project.store(approved);
    QPointer<DesignRecordEditor> dialog = project.open(approved.kind, approved, false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(itemsOf(dialog->statusChoice()), (QStringList{"Open", "In review", "Revise", "Complete", "N/A"}));
    // Approved is not among the choices. The form starts at Open instead of showing an empty
    // choice.
    EXPECT_EQ(dialog->statusChoice()->currentText(), QStringLiteral("Open"));
    const auto* line = dialog->findChild<QLabel*>(QStringLiteral("designEditorReviewerLine"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), QStringLiteral("Only an authorised reviewer can approve or issue information."));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("designEditorLabel_notes"))->text(),
              QStringLiteral("Minutes and decisions \u2014 track follow-up tasks in Project actions"));
    click(dialog->cancelButton());
    ASSERT_TRUE(waitFor([&] { return project.result->has_value(); }));
    // Cancelling still gives an answer, but a false one, which is distinct from the empty state of
    // an open editor.
    EXPECT_FALSE(project.result->value());
}

TEST(DesignRecordEditor, aStatusOutsideTheKindsChoicesShowsNothingAndIsKept) {
    EditorProject project;
    DesignRecord team = project.record(DesignRecordKind::Team, QStringLiteral("Appoint the fire engineer"));
    // A status that exists but is not offered for team records. Unlike approved or issued, it is
    // not reset to Open.
    team.status = DesignRecordStatus::InReview;
    team = project.store(team);
    QPointer<DesignRecordEditor> dialog = project.open(team.kind, team, true);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(itemsOf(dialog->statusChoice()), (QStringList{"Open", "Complete", "N/A"}));
    // No entry is selected, so the form does not pretend that the record has one of the three
    // offered statuses.
    EXPECT_EQ(dialog->statusChoice()->currentIndex(), -1);
    // Another field is changed and the status left alone; the save must not turn the empty choice
    // into a status.
    retype(dialog->textInput(QStringLiteral("package")), QStringLiteral("Fire"));
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return project.result->has_value(); }));
    const DesignRecord stored = project.storedById(team.id).value();
    EXPECT_EQ(stored.status, DesignRecordStatus::InReview);
    EXPECT_EQ(stored.package, QStringLiteral("Fire"));
}

// Refusals found by the editor itself. The message is there as soon as the click returns, so no
// wait is needed, and the entries stay for the next attempt, each of which builds on the one
// before.
TEST(DesignRecordEditor, theReviewRulesRefuseASaveWithTheirMessage) {
    EditorProject project;
    DesignRecord stored = project.store(project.record(DesignRecordKind::Deliverable, QStringLiteral("Structural calculations")));
    QPointer<DesignRecordEditor> dialog = project.open(stored.kind, stored, true);
    ASSERT_TRUE(dialog);
    choose(dialog->statusChoice(), QStringLiteral("Approved"));
    // Evidence is given but no responsible person, so one of the two requirements for approval is
    // still open.
    retype(dialog->textInput(QStringLiteral("evidence")), QStringLiteral("Calc pack rev B"));
    click(dialog->saveButton());
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Approval or issue requires a responsible person and an evidence reference."));

    retype(dialog->textInput(QStringLiteral("owner")), QStringLiteral("Lee Park"));
    // Person and evidence are now complete and the reference is filled; only the revision is
    // missing, which moves the refusal on to the rule for issued information.
    retype(dialog->textInput(QStringLiteral("reference")), QStringLiteral("SC-01"));
    choose(dialog->statusChoice(), QStringLiteral("Issued for construction"));
    click(dialog->saveButton());
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Issued information requires a document reference and revision."));
    // The revision is still missing, yet the message is about the title: the title is checked
    // before the review rules.
    retype(dialog->textInput(QStringLiteral("title")), QString());
    click(dialog->saveButton());
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Enter a title."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->textInput(QStringLiteral("owner"))->text(), QStringLiteral("Lee Park"));
    // Saving raises the version, so an equal version shows that none of the three attempts reached
    // the register.
    EXPECT_EQ(project.storedById(stored.id)->version, stored.version) << "nothing was sent";
}

// Covers a link in three states: kept when its target is gone, replaced by another responsibility,
// and removed.
TEST(DesignRecordEditor, aDeliverableKeepsALinkToARemovedResponsibilityAndLinksBringTheirOwner) {
    EditorProject project;
    DesignRecord architect = project.record(DesignRecordKind::Team, QStringLiteral("Architect appointment"));
    architect.owner = QStringLiteral("Ava Stone");
    project.store(architect);
    DesignRecord engineer = project.record(DesignRecordKind::Team, QStringLiteral("Structural engineer appointment"));
    project.store(engineer);
    DesignRecord drawings = project.record(DesignRecordKind::Deliverable, QStringLiteral("Foundation drawings"));
    // No record has this id. The title kept beside it is all the editor has to name the lost
    // responsibility.
    drawings.responsibilityId = QStringLiteral("responsibility-since-deleted");
    drawings.responsibilityTitle = QStringLiteral("Geotechnical appointment");
    drawings = project.store(drawings);
    // The register already holds the records when the editor opens.
    Subscription held = project.container.listen(designRecordsProvider(project.projectId), nullptr);
    ASSERT_TRUE(waitFor([&] { return project.container.read(designRecordsProvider(project.projectId)).hasData(); }));

    QPointer<DesignRecordEditor> dialog = project.open(drawings.kind, drawings, true);
    ASSERT_TRUE(dialog);
    QComboBox* link = dialog->responsibilityChoice();
    // Four entries: no link, the removed one and the two team records. The deliverable being
    // edited is not offered as a responsibility.
    ASSERT_TRUE(waitFor([&] { return link->isVisible() && link->count() == 4; }));
    // Responsibilities in the order the records source gives them: newest first.
    EXPECT_EQ(itemsOf(link), (QStringList{"No linked responsibility", "Removed: Geotechnical appointment",
                                          "Structural engineer appointment", "Architect appointment"}));
    // The removed link is the current choice, so the form shows what the record holds rather than
    // "No linked responsibility".
    EXPECT_EQ(link->currentIndex(), 1);
    project.shot(dialog, QStringLiteral("design-editor-removed-link"));
    // Only an unrelated field changes; the save must carry the link's id and title along
    // untouched.
    retype(dialog->textInput(QStringLiteral("package")), QStringLiteral("Piling"));
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return project.result->has_value(); }));
    DesignRecord saved = project.storedById(drawings.id).value();
    EXPECT_EQ(saved.responsibilityId, QStringLiteral("responsibility-since-deleted"));
    EXPECT_EQ(saved.responsibilityTitle, QStringLiteral("Geotechnical appointment"));

    // Linking a responsibility while the owner holds only spaces takes the responsibility's owner.
    project.result->reset();
    // Opened with the copy read after the first save, whose version is current; the older one
    // would be refused as a conflict.
    dialog = project.open(saved.kind, saved, true);
    ASSERT_TRUE(dialog);
    link = dialog->responsibilityChoice();
    ASSERT_TRUE(waitFor([&] { return link->isVisible() && link->count() == 4; }));
    // Three spaces count as no owner, so the architect's owner may be filled in.
    retype(dialog->textInput(QStringLiteral("owner")), QStringLiteral("   "));
    choose(link, QStringLiteral("Architect appointment"));
    EXPECT_EQ(dialog->textInput(QStringLiteral("owner"))->text(), QStringLiteral("Ava Stone"));
    // Four entries become three, as the removed one leaves the list.
    EXPECT_EQ(itemsOf(link).size(), 3) << "the removed link is no longer offered once another is chosen";
    // A typed owner is never replaced.
    retype(dialog->textInput(QStringLiteral("owner")), QStringLiteral("Kit Moss"));
    choose(link, QStringLiteral("Structural engineer appointment"));
    EXPECT_EQ(dialog->textInput(QStringLiteral("owner"))->text(), QStringLiteral("Kit Moss"));
    // Unlinking clears both the id and the title, but leaves the owner alone.
    choose(link, QStringLiteral("No linked responsibility"));
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return project.result->has_value(); }));
    saved = project.storedById(drawings.id).value();
    EXPECT_FALSE(saved.responsibilityId.has_value());
    EXPECT_TRUE(saved.responsibilityTitle.isEmpty());
    EXPECT_EQ(saved.owner, QStringLiteral("Kit Moss"));
}

// The editor holds a copy of the record from before someone else's change, and its save must not
// overwrite that change.
TEST(DesignRecordEditor, aVersionConflictShowsItsOwnTextAndKeepsTheEntries) {
    EditorProject project;
    const DesignRecord stored = project.store(project.record(DesignRecordKind::Brief, QStringLiteral("Client brief")));
    QPointer<DesignRecordEditor> dialog = project.open(stored.kind, stored, true);
    ASSERT_TRUE(dialog);
    // Someone else saves the record meanwhile.
    DesignRecord other = stored;
    // Saved from the same starting version as the editor's copy. The stored version moves on, and
    // the copy in the open editor is out of date.
    other.notes = QStringLiteral("Changed elsewhere");
    project.store(other);
    retype(dialog->textInput(QStringLiteral("package")), QStringLiteral("Architecture"));
    click(dialog->saveButton());
    // This refusal comes from the backend, so it has to be waited for, unlike the editor's own
    // checks.
    ASSERT_TRUE(waitFor([&] { return dialog->errorLabel()->isVisible(); }));
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("This record changed or access was removed. Reload before editing."));
    EXPECT_EQ(dialog->textInput(QStringLiteral("package"))->text(), QStringLiteral("Architecture"));
    EXPECT_EQ(dialog->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(dialog->isVisible());
    // No answer yet: a refused save does not close the editor.
    EXPECT_FALSE(project.result->has_value());
    // The package typed in the editor did not reach the stored record.
    EXPECT_EQ(project.storedById(stored.id)->package, QString());
}

TEST(DesignRecordEditor, aSaveTheBackendNeverGetsShowsTheFixedTextAndKeepsTheLink) {
    EditorProject project(EditorProject::Caller::Unreachable);
    // Exists in memory only. The version of 2 makes it look like a record saved before, though no
    // backend has seen it.
    DesignRecord drawings = project.record(DesignRecordKind::Deliverable, QStringLiteral("Drainage layout"));
    drawings.responsibilityId = QStringLiteral("team-1");
    drawings.responsibilityTitle = QStringLiteral("Civil engineer appointment");
    drawings.version = 2;
    QPointer<DesignRecordEditor> dialog = project.open(drawings.kind, drawings, true);
    ASSERT_TRUE(dialog);
    const auto* failed = dialog->findChild<QLabel*>(QStringLiteral("designEditorResponsibilitiesFailed"));
    // A longer limit than usual, since the failure shows only once the attempt to reach the
    // backend has been given up.
    ASSERT_TRUE(waitFor([&] { return failed->isVisible(); }, 20000));
    EXPECT_EQ(failed->text(), QStringLiteral("Responsibilities could not be loaded. Existing links will be kept."));
    // The choice exists but is hidden. With no list loaded it could not show the current link, and
    // a message stands in its place.
    EXPECT_FALSE(dialog->responsibilityChoice()->isVisible());
    retype(dialog->textInput(QStringLiteral("revision")), QStringLiteral("P3"));
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return dialog->errorLabel()->isVisible(); }, 20000));
    EXPECT_EQ(dialog->errorLabel()->text(),
              QStringLiteral("Save failed. Check your connection and access, then retry. Your entries are still here."));
    EXPECT_EQ(dialog->textInput(QStringLiteral("revision"))->text(), QStringLiteral("P3"));
    // Read from the controller because the hidden choice cannot show it: the link is still the one
    // the record came with, so a retry would send it unchanged.
    EXPECT_EQ(dialog->controller()->responsibilityId, QStringLiteral("team-1"));
    // The form is unlocked again, and the same entries can be sent once more.
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
