// The suggested design checklist opened over a project's register, against the local backend.
#include "features/design/presentation/design_checklist_dialog.h"

#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"
#include "features/design/domain/design_management_templates.h"

#include "backend/support/backend_fixture.h"
#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// A project of a company whose editor may change its design and whose plain member may not, with
// a window standing in for the register page.
struct ChecklistProject {
    // Members are initialised in the order they are declared, so the fixture must stay first: the
    // users, the workspace and the project below are all created through it.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(QStringLiteral("checklist-admin"));
    TestUser editor = fixture.createUser(QStringLiteral("checklist-editor"));
    TestUser viewer = fixture.createUser(QStringLiteral("checklist-viewer"));
    QString workspaceId = fixture.createWorkspace(admin, QStringLiteral("Checklist Build"));
    QString projectId = fixture.createProject(workspaceId, QStringLiteral("Mill Lane"));
    // The container is handed only a raw pointer to this client. Declared before the container and
    // the page, the client is destroyed after both of them.
    std::unique_ptr<backend::SupabaseClient> client;
    ProviderContainer container;
    QWidget page;

    // Both users join the workspace with the same company role; only the editor also gets an
    // assignment with can_edit on the project. That row is the whole difference between the two
    // callers, and asEditor picks whose token the dialog's client carries.
    explicit ChecklistProject(bool asEditor) {
        const QString editorMember = fixture.addMember(workspaceId, editor, Json{{"company_role", "user"}});
        fixture.addMember(workspaceId, viewer, Json{{"company_role", "user"}});
        fixture.insert(QStringLiteral("project_assignments"),
                       Json{{"project_id", projectId.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                            {"member_id", editorMember.toStdString()}, {"user_id", editor.id.toStdString()},
                            {"can_view", true}, {"can_edit", true}});
        client = corvane::testing::makeClient();
        corvane::testing::callAs(*client, asEditor ? editor.token : viewer.token);
        // Must be set before the checklist is opened, as the dialog reaches the backend through
        // this container.
        container.overrideWithValue(auth::supabaseProvider, client.get());
        page.resize(900, 760);
        page.show();
    }

    // Writes with the client under test and so with its user's rights; it is of use only in a
    // project opened as the editor.
    void store(const QList<DesignRecord>& records) const {
        const DesignRepository repository(*client);
        corvane::testing::run(repository.addResponsibilities(records));
    }

    // Opens the checklist as the register page does and waits for its dialog.
    SuggestedDesignChecklistDialog* open() {
        // Started without waiting for its end, because the test has to go on and work the dialog
        // that this task shows.
        fireAndForget(showSuggestedDesignChecklist(container, projectId, &page));
        SuggestedDesignChecklistDialog* dialog = nullptr;
        // The result of the wait is not checked here. If the dialog does not come up in time, the
        // caller gets what the last search found, possibly null, and so asserts on it.
        waitFor([&] {
            dialog = page.findChild<SuggestedDesignChecklistDialog*>();
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // Record ids in the order they were first stored. A history row without a previous snapshot
    // marks a creation, so later updates of a record do not list it twice. The query goes through
    // the fixture and not the client, which keeps it independent of the user under test.
    QStringList storedInOrder() const {
        QStringList ids;
        for (const Json& row : fixture.sql(QStringLiteral("SELECT record_id FROM public.project_design_history"
                                                          " WHERE project_id = $1::uuid AND previous IS NULL ORDER BY id"),
                                           {projectId})) {
            ids << json::textOr(row["record_id"]);
        }
        return ids;
    }
};

// Clicks apart by more than the double-click interval, as a person ticks one box after another;
// a check box on its box.
void click(QWidget* widget) {
    // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
    // next line.
    ASSERT_TRUE(widget);
    ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
    // A check box stretched across a wide row reacts only on its indicator and label, so its
    // centre may lie outside the part that takes clicks. Eight pixels from the left edge hits the
    // indicator.
    const QPoint at = qobject_cast<QCheckBox*>(widget) ? QPoint(8, widget->height() / 2) : widget->rect().center();
    // The delay is spent before the press and the release, not after them, so the caller sees the
    // widgets as the click left them.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
}

TEST(SuggestedDesignChecklist, offersWhatIsMissingAndAddsTheTicksInTheOrderTicked) {
    ChecklistProject project(true);
    const QList<DesignRecord> checklist = designManagementTemplates(project.projectId);
    // Stores the five items at positions 30 to 34. The whole checklist has 72, so 72 - 5 = 67
    // remain to be offered.
    project.store(checklist.mid(30, 5));
    // Taken before the dialog adds anything, so that the final comparison covers both the old ids
    // and the new ones.
    const QStringList before = project.storedInOrder();

    // A QPointer turns null when the dialog is deleted, which lets the wait for closing look at it
    // without touching a dead object.
    QPointer<SuggestedDesignChecklistDialog> dialog = project.open();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->itemBoxes().size(), 67);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Suggested design management checklist"));
    EXPECT_EQ(dialog->width(), 650);
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("0 of 67 selected"));
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    EXPECT_FALSE(dialog->clearButton()->isEnabled());
    // findChildren follows the order in which the labels were added, so first and last stand for
    // the top and the bottom of the list.
    const QList<QLabel*> headings = dialog->findChildren<QLabel*>(QStringLiteral("checklistStageHeading"));
    ASSERT_FALSE(headings.isEmpty());
    EXPECT_EQ(headings.first()->text(), QStringLiteral("RIBA Stage 0 - Strategic Definition"));
    EXPECT_EQ(headings.last()->text(), QStringLiteral("Procurement reviews \u2014 agree stage"));
    const QList<QLabel*> types = dialog->findChildren<QLabel*>(QStringLiteral("checklistItemType"));
    EXPECT_EQ(types.first()->text(), QStringLiteral("Deliverable"));
    EXPECT_EQ(types.last()->text(), QStringLiteral("Post-submission clarifications"));

    click(dialog->selectAllButton());
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("67 of 67 selected"));
    EXPECT_FALSE(dialog->selectAllButton()->isEnabled());
    // Clearing also empties the order of ticks, so the three clicks below start from nothing.
    click(dialog->clearButton());
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("0 of 67 selected"));

    // Ticked c, a, b: stored in that order.
    const QList<QCheckBox*> boxes = dialog->itemBoxes();
    // An order unlike that on screen: storing by position would give 0, 1, 2 and fail the
    // comparison below.
    for (int index : {2, 0, 1}) {
        click(boxes[index]);
    }
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("3 of 67 selected"));
    corvane::testing::saveScreenshotOver(&project.page, dialog, QStringLiteral("design-checklist-items"));
    // Works out the offered items from the same five stored records, so that offered[i] is the
    // item behind boxes[i].
    const QList<DesignRecord> offered = missingDesignChecklistItems(project.projectId, checklist.mid(30, 5));
    click(dialog->addButton());
    ASSERT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }));
    // Five earlier ids followed by three new ones, eight in all.
    const QStringList expected = before + QStringList{offered[2].id, offered[0].id, offered[1].id};
    EXPECT_EQ(project.storedInOrder(), expected);
}

TEST(SuggestedDesignChecklist, offersNothingOnceEveryItemIsThere) {
    ChecklistProject project(true);
    project.store(designManagementTemplates(project.projectId));
    QPointer<SuggestedDesignChecklistDialog> dialog = project.open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->itemBoxes().isEmpty());
    const QLabel* empty = dialog->findChild<QLabel*>(QStringLiteral("suggestedDesignChecklistEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), QStringLiteral("All suggested items have already been added."));
    // With nothing to offer there is no select-all button at all, while the add button exists but
    // stays disabled.
    EXPECT_FALSE(dialog->selectAllButton());
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    corvane::testing::saveScreenshotOver(&project.page, dialog, QStringLiteral("design-checklist-nothing-to-offer"));
    click(dialog->cancelButton());
    EXPECT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }));
}

TEST(SuggestedDesignChecklist, aRefusedStoreShowsTheErrorAndKeepsTheTicks) {
    // Opened as the member without an assignment: the dialog still opens and offers the list, and
    // only the store is refused. Nothing was stored before, so all 72 items are offered.
    ChecklistProject project(false);
    QPointer<SuggestedDesignChecklistDialog> dialog = project.open();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->itemBoxes().size(), 72);
    click(dialog->itemBoxes()[4]);
    click(dialog->itemBoxes()[1]);
    // The checks that follow must come before any further wait. The click returns as soon as it is
    // handled, while the answer can arrive only once events are processed again.
    click(dialog->addButton());
    // While the store runs nothing can be changed or cancelled.
    EXPECT_EQ(dialog->addButton()->text(), QStringLiteral("Adding\u2026"));
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_FALSE(dialog->selectAllButton()->isEnabled());
    EXPECT_FALSE(dialog->itemBoxes()[0]->isEnabled());
    ASSERT_TRUE(waitFor([&] { return dialog && dialog->errorLabel()->isVisible(); }));
    // After the refusal the boxes are usable again, with the same ticks, so the user can retry
    // without choosing anew.
    EXPECT_TRUE(dialog->itemBoxes()[0]->isEnabled());
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("Could not add responsibilities. Please try again."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->itemBoxes()[4]->isChecked());
    EXPECT_TRUE(dialog->itemBoxes()[1]->isChecked());
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("2 of 72 selected"));
    EXPECT_TRUE(dialog->addButton()->isEnabled());
    EXPECT_EQ(dialog->addButton()->text(), QStringLiteral("Add selected"));
    // Read straight from the database: neither of the two ticked items was stored.
    EXPECT_TRUE(project.storedInOrder().isEmpty());
    corvane::testing::saveScreenshotOver(&project.page, dialog, QStringLiteral("design-checklist-store-failed"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
