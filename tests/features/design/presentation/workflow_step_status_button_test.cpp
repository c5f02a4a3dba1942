// The workflow step status button as a user works it, against the local backend: the status it
// reads, its menu, the dialog of a chosen status, the save that reloads every view of the tender,
// and the failures that keep what the user typed.
#include "features/design/presentation/workflow_step_status_button.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "core/theme/corvane_theme.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Runs the status button against the local backend, with a signed-in owner and one tender that
// already carries exception notes. StatusBoard creates the data, the client and the window, while
// the helpers open the popup menu, pick an entry and fill in the dialog with mouse and key events.
// The tests compare the texts on screen with the keys stored in workflow_exceptions and check that
// other buttons of the same tender follow a save. Results arrive asynchronously, so they are
// polled for with waitFor before they are read.
const QString kIsvLabel = QStringLiteral("Initial Site Visit (ISV)");

// Member order matters. Initialisers run from top to bottom, so the owner, the workspace and the
// tender can each use the one before. Destruction runs the other way: the window and its buttons
// go first, then the container, and then the client whose plain pointer the container was given.
struct StatusBoard {
    BackendFixture fixture;
    TestUser owner = fixture.createUser(QStringLiteral("status-owner"));
    QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Status Co"));
    // The tender starts with a bare isv note, which the button reads as N/A, and with a second key
    // that a save of the isv step must leave alone.
    QString tenderId = json::textOr(json::member(
        fixture.insert(QStringLiteral("intelligence_tenders"),
                       Json{{"workspace_id", workspaceId.toStdString()},
                            {"tender_name", "Riverside"},
                            {"workflow_exceptions", Json{{"isv", "Client supplied"}, {"bid_decision_pack", "kept"}}}}),
        "id"));
    std::unique_ptr<backend::SupabaseClient> client;
    ProviderContainer container;
    QWidget window;
    QVBoxLayout* column = new QVBoxLayout(&window);

    StatusBoard() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, owner.token);
        container.overrideWithValue(auth::supabaseProvider, client.get());
        window.resize(640, 360);
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
    }

    // The window owns the button, and the column shows buttons in the order they were added. Add
    // them before show, which puts a stretch at the end.
    WorkflowStepStatusButton* add(const QString& tender, const QString& step, const QString& label, bool compact) {
        auto* button = new WorkflowStepStatusButton(container, tender, step, label, compact, &window);
        column->addWidget(button);
        return button;
    }
    // Call once, after the last add: the stretch takes the spare height below the buttons, so they
    // are not spread over the window.
    void show() {
        column->addStretch(1);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Asks the database and not the button, so a test sees what was really saved. The ->> operator
    // gives the value as plain text without JSON quotes.
    QString stored(const char* key) const {
        return fixture.sqlValue(QStringLiteral("SELECT workflow_exceptions ->> $2 FROM intelligence_tenders WHERE id = $1::uuid"),
                                {tenderId, QString::fromLatin1(key)});
    }
};

// Polls for up to two seconds, because the menu may open after the click has returned. The result
// is null when no menu appears, so callers assert it first.
QMenu* openMenuOf(WorkflowStepStatusButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = nullptr;
    waitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    }, 2000);
    return menu;
}

QStringList entries(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    return texts;
}

// Clicks the middle of the entry's rectangle instead of triggering the action, so the menu itself
// handles the choice as it does for a user. A text that is not found is recorded as a failure, but
// the calling test goes on.
void choose(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
}

// The cast gives null for a missing dialog and for one of another type, so callers assert the
// result.
WorkflowStepStatusDialog* openDialog(QWidget* window) {
    return qobject_cast<WorkflowStepStatusDialog*>(corvane::testing::waitForDialog(window, "workflowStepStatusDialog"));
}

// Key clicks insert at the cursor, so the old note is selected and deleted first; otherwise the
// new text would be mixed with the prefilled one.
void typeNote(WorkflowStepStatusDialog* dialog, const QString& text) {
    QPlainTextEdit* note = dialog->noteField();
    note->selectAll();
    QTest::keyClick(note, Qt::Key_Delete);
    QTest::keyClicks(note, text);
}

QPushButton* saveButton(WorkflowStepStatusDialog* dialog) {
    return dialog->findChild<QPushButton*>(QStringLiteral("workflowStepStatusSave"));
}

// Two of the three buttons share the isv step, one labelled and one compact. The save goes through
// the compact one, and the labelled one has to follow.
TEST(WorkflowStepStatusButton, reopeningABareNoteSavesTheStepAndEveryViewOfTheTenderRereads) {
    StatusBoard board;
    WorkflowStepStatusButton* unset = board.add(board.tenderId, QStringLiteral("tender_documents"), QStringLiteral("Tender documents"), false);
    WorkflowStepStatusButton* labelled = board.add(board.tenderId, QStringLiteral("isv"), kIsvLabel, false);
    WorkflowStepStatusButton* compact = board.add(board.tenderId, QStringLiteral("isv"), kIsvLabel, true);
    board.show();

    // The tender holds a note under isv but no step:isv:status key, and that combination reads as
    // N/A.
    ASSERT_TRUE(waitFor([&] { return labelled->statusText() == QStringLiteral("N/A"); }));
    EXPECT_EQ(unset->text(), QStringLiteral("Set status"));
    EXPECT_EQ(labelled->text(), QStringLiteral("N/A"));
    EXPECT_TRUE(compact->text().isEmpty());
    EXPECT_EQ(compact->toolTip(), QStringLiteral("Initial Site Visit (ISV) status"));

    QMenu* menu = openMenuOf(compact);
    ASSERT_TRUE(menu);
    EXPECT_EQ(entries(menu), (QStringList{QStringLiteral("Mark completed"), QStringLiteral("Not applicable (N/A)"), QStringLiteral("Reopen")}));
    // The step reads N/A, yet no entry is ticked, as no status has been stored for it so far.
    for (QAction* action : menu->actions()) {
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
    }
    corvane::testing::saveScreenshotWithPopup(&board.window, menu, QStringLiteral("workflow-step-status-menu"));
    choose(menu, QStringLiteral("Reopen"));

    WorkflowStepStatusDialog* dialog = openDialog(&board.window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QStringLiteral("To complete \u2014 Initial Site Visit (ISV)"));
    EXPECT_EQ(dialog->noteField()->toPlainText(), QStringLiteral("Client supplied"));
    // The prefilled "Client supplied" is 15 characters long, counted against the limit of 4000.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("workflowStepStatusCounter"))->text(), QStringLiteral("15/4000"));
    corvane::testing::saveScreenshotOver(&board.window, dialog, QStringLiteral("workflow-step-status-dialog"));

    // A click outside leaves it open.
    QTest::mouseClick(&board.window, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog->isVisible());

    // The dialog may be deleted as it closes. The QPointer then turns null, so the wait below does
    // not touch a dead object.
    QPointer<WorkflowStepStatusDialog> open(dialog);
    typeNote(dialog, QStringLiteral("   "));
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !open || !open->isVisible(); }));
    // Reopening writes the status and the note under the step: keys. The three typed spaces end up
    // as an empty note, while the older isv text and the unrelated key stay as they were.
    EXPECT_EQ(board.stored("step:isv:status"), QStringLiteral("open"));
    EXPECT_EQ(board.stored("step:isv:note"), QString());
    EXPECT_EQ(board.stored("bid_decision_pack"), QStringLiteral("kept"));
    EXPECT_EQ(board.stored("isv"), QStringLiteral("Client supplied"));
    // This button had no part in the save, so its text can change only by reading the tender
    // again.
    ASSERT_TRUE(waitFor([&] { return labelled->statusText() == QStringLiteral("To complete"); }));
    EXPECT_EQ(labelled->text(), QStringLiteral("To complete"));
    EXPECT_EQ(unset->text(), QStringLiteral("Set status"));

    // Marking the untouched step completed with a note; its next dialog starts from that note.
    menu = openMenuOf(unset);
    ASSERT_TRUE(menu);
    choose(menu, QStringLiteral("Mark completed"));
    dialog = openDialog(&board.window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QStringLiteral("Completed \u2014 Tender documents"));
    EXPECT_TRUE(dialog->noteField()->toPlainText().isEmpty());
    open = dialog;
    typeNote(dialog, QStringLiteral("  https://files.example/tender-pack  "));
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return unset->statusText() == QStringLiteral("Completed"); }));
    // The spaces typed at both ends are gone from the stored note.
    EXPECT_EQ(board.stored("step:tender_documents:note"), QStringLiteral("https://files.example/tender-pack"));
    // The closed dialog has to be gone before the next one opens, or the search by name could find
    // the old one.
    ASSERT_TRUE(waitFor([&] { return !open; }));
    menu = openMenuOf(unset);
    ASSERT_TRUE(menu);
    choose(menu, QStringLiteral("Not applicable (N/A)"));
    dialog = openDialog(&board.window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QStringLiteral("N/A \u2014 Tender documents"));
    EXPECT_EQ(dialog->noteField()->toPlainText(), QStringLiteral("https://files.example/tender-pack"));
    open = dialog;
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("workflowStepStatusCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !open; }));
    // Cancelling the N/A dialog writes nothing, so the completed status saved before is still
    // there.
    EXPECT_EQ(board.stored("step:tender_documents:status"), QStringLiteral("completed"));
}

// The two buttons fail at different steps. The preview tender can be read, so its dialog opens and
// the save is refused; the unknown tender fails at the read, so no dialog opens at all.
TEST(WorkflowStepStatusButton, aRefusedSaveKeepsTheTypedNoteAndAFailedReadOpensNoDialog) {
    StatusBoard board;
    // A demonstration tender reads an empty map without asking; the backend knows no such tender.
    WorkflowStepStatusButton* preview = board.add(QStringLiteral("preview-riverside-clinic"), QStringLiteral("isv"), kIsvLabel, false);
    WorkflowStepStatusButton* missing =
        board.add(QStringLiteral("00000000-0000-4000-8000-000000000000"), QStringLiteral("isv"), kIsvLabel, false);
    board.show();
    EXPECT_EQ(preview->text(), QStringLiteral("Set status"));

    QMenu* menu = openMenuOf(preview);
    ASSERT_TRUE(menu);
    choose(menu, QStringLiteral("Mark completed"));
    WorkflowStepStatusDialog* dialog = openDialog(&board.window);
    ASSERT_TRUE(dialog);
    typeNote(dialog, QStringLiteral("Walked the site on Monday"));
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    // Checked straight after the click, with no wait in between: while the save runs, the button
    // and the note are disabled, so the note cannot change under it and it cannot be sent twice.
    EXPECT_EQ(saveButton(dialog)->text(), QStringLiteral("Saving\u2026"));
    EXPECT_FALSE(saveButton(dialog)->isEnabled());
    EXPECT_FALSE(dialog->noteField()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !dialog->errorText().isEmpty(); }));
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Could not save. Check your access and connection, then retry."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->noteField()->toPlainText(), QStringLiteral("Walked the site on Monday"));
    EXPECT_TRUE(dialog->noteField()->isEnabled());
    EXPECT_EQ(saveButton(dialog)->text(), QStringLiteral("Save status"));
    corvane::testing::saveScreenshotOver(&board.window, dialog, QStringLiteral("workflow-step-status-dialog-error"));

    // The note stops at 4000 characters.
    dialog->noteField()->setPlainText(QString(4010, QLatin1Char('x')));
    EXPECT_EQ(dialog->noteField()->toPlainText().size(), 4000);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("workflowStepStatusCounter"))->text(), QStringLiteral("4000/4000"));
    dialog->reject();
    // Wait until the first dialog is gone, because the check at the end looks for a status dialog
    // anywhere in the window.
    ASSERT_TRUE(waitFor([&] { return !board.window.findChild<WorkflowStepStatusDialog*>(); }));

    menu = openMenuOf(missing);
    ASSERT_TRUE(menu);
    choose(menu, QStringLiteral("Reopen"));
    ASSERT_TRUE(waitFor([&] { return !corvane::testing::snackBarText(&board.window).isEmpty(); }));
    EXPECT_EQ(corvane::testing::snackBarText(&board.window), QStringLiteral("Could not load the current status. Please retry."));
    EXPECT_FALSE(board.window.findChild<WorkflowStepStatusDialog*>());
    EXPECT_EQ(missing->text(), QStringLiteral("Set status"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
